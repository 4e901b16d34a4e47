#include "range_recitation.h"

#include "app_providers.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"

#include <cmath>

namespace velarin {

RangeRecitation::RangeRecitation(QObject *parent)
    : QObject(parent), m_player(AppProviders::container().read(audioPlayerProvider)) {
    connect(&m_player, &AudioPlayerProvider::stateChanged, this, &RangeRecitation::follow);
}

qint64 RangeRecitation::highlightedVerseOf(const AudioPlayerState &player, qint64 rangeId) {
    return player.rangeId == rangeId ? player.currentVerseNumber : 0;
}

bool RangeRecitation::isReciting(const AudioPlayerState &player, qint64 rangeId) {
    return player.isPlaying && player.rangeId == rangeId;
}

void RangeRecitation::setRangeId(double rangeId) {
    const qint64 id = std::llround(rangeId);
    if (id == m_rangeId)
        return;
    m_rangeId = id;
    emit rangeIdChanged();
    follow();
}

void RangeRecitation::toggle() {
    if (isReciting(m_player.state(), m_rangeId))
        m_player.pauseRange();
    else
        m_player.playRange(m_rangeId);
}

void RangeRecitation::follow() {
    const qint64 highlighted = highlightedVerseOf(m_player.state(), m_rangeId);
    const bool reciting = isReciting(m_player.state(), m_rangeId);
    if (highlighted != m_highlightedVerse) {
        m_highlightedVerse = highlighted;
        emit highlightedVerseChanged();
    }
    if (reciting != m_reciting) {
        m_reciting = reciting;
        emit recitingChanged();
    }
}

} // namespace velarin
