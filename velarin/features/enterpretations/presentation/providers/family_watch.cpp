#include "family_watch.h"

#include "core/providers/app_providers.h"
#include "core/providers/provider_container.h"

#include <cmath>

namespace velarin {
namespace {

// The entry for `key`, or none for the empty key (a view not yet bound).
template <class Key, class Holder>
std::shared_ptr<QObject> entryFor(const FamilyProvider<Key, Holder> &family, const Key &key) {
    if (key == Key())
        return nullptr;
    return AppProviders::container().watch(family, key);
}

} // namespace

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
    hold(entryFor(chapterProvider, m_key));
    emit keyChanged();
}

void RangeWatch::setRangeId(double rangeId) {
    const qint64 key = std::llround(rangeId);
    if (key == m_key)
        return;
    m_key = key;
    hold(entryFor(rangeProvider, m_key));
    emit keyChanged();
}

void SearchWatch::setQuery(const QString &query) {
    if (query == m_key)
        return;
    m_key = query;
    hold(entryFor(searchProvider, m_key));
    emit keyChanged();
}

void VersesWatch::setRangeId(double rangeId) {
    const qint64 key = std::llround(rangeId);
    if (key == m_key)
        return;
    m_key = key;
    hold(entryFor(versesProvider, m_key));
    emit keyChanged();
}

void RangeReporterWatch::setRangeId(double rangeId) {
    const qint64 key = std::llround(rangeId);
    if (key == m_key)
        return;
    m_key = key;
    hold(entryFor(rangeReporterProvider, m_key));
    emit keyChanged();
}

} // namespace velarin
