/*
 * Derives, from the one shared player state, what a single range's verses panel highlights and
 * whether it offers to stop.
 */
#include "range_recitation.h"

namespace velarin {

qint64 RangeRecitation::highlightedVerseOf(const AudioPlayerState &player, qint64 rangeId) {
    return player.rangeId == rangeId ? player.currentVerseNumber : 0;
}

bool RangeRecitation::isReciting(const AudioPlayerState &player, qint64 rangeId) {
    return player.isPlaying && player.rangeId == rangeId;
}

} // namespace velarin
