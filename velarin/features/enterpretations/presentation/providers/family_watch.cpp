#include "family_watch.h"

#include <cmath>

namespace velarin {

void FamilyWatch::hold(std::shared_ptr<QObject> holder) {
    if (m_holder)
        disconnect(m_holder.get(), nullptr, this, nullptr);
    m_holder = std::move(holder);
    if (m_holder)
        connect(m_holder.get(), SIGNAL(stateChanged()), this, SIGNAL(stateChanged()));
    emit holderChanged();
    emit stateChanged();
}

void ChapterWatch::setChapterNumber(double chapterNumber) {
    const qint64 key = std::llround(chapterNumber);
    if (key == m_key)
        return;
    m_key = key;
    if (m_complete)
        holdKey();
    emit keyChanged();
}

void RangeWatch::setRangeId(double rangeId) {
    if (rebind(m_key, qint64(std::llround(rangeId)), rangeProvider))
        emit keyChanged();
}

void SearchWatch::setQuery(const QString &query) {
    if (rebind(m_key, query, searchProvider))
        emit keyChanged();
}

void VersesWatch::setRangeId(double rangeId) {
    if (rebind(m_key, qint64(std::llround(rangeId)), versesProvider))
        emit keyChanged();
}

void RangeReporterWatch::setRangeId(double rangeId) {
    if (rebind(m_key, qint64(std::llround(rangeId)), rangeReporterProvider))
        emit keyChanged();
}

} // namespace velarin
