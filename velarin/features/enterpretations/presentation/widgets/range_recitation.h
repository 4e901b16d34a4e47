#pragma once

#include "features/enterpretations/presentation/states/audio_player_state.h"

namespace velarin {

// What the verses panel of one range shows of the one recitation player. Each panel has its own
// highlighted verse, which changes only when the player moves within the panel's range, so a
// moving highlight re-lays out one panel.
class RangeRecitation {
public:
    // The verse a panel of `rangeId` marks: the player's current verse, playing or not, while the
    // player holds that range; else 0, no verse.
    static qint64 highlightedVerseOf(const AudioPlayerState &player, qint64 rangeId);
    // Whether the panel offers to stop: the player is playing that range.
    static bool isReciting(const AudioPlayerState &player, qint64 rangeId);
};

} // namespace velarin
