#include "audio_player_state.h"

namespace velarin {

AudioPlayerState AudioPlayerState::copyWith(const Changes &changes) const {
    AudioPlayerState copy;
    copy.rangeId = changes.rangeId ? changes.rangeId : rangeId;
    copy.loading = changes.loading.value_or(loading);
    copy.verses = changes.verses.value_or(verses);
    copy.chapterNumber = changes.chapterNumber.value_or(chapterNumber);
    copy.currentVerseNumber = changes.currentVerseNumber.value_or(currentVerseNumber);
    copy.isPlaying = changes.isPlaying.value_or(isPlaying);
    return copy;
}

bool AudioPlayerState::operator==(const AudioPlayerState &other) const {
    return rangeId == other.rangeId && loading == other.loading && verses == other.verses &&
           chapterNumber == other.chapterNumber && currentVerseNumber == other.currentVerseNumber &&
           isPlaying == other.isPlaying;
}

} // namespace velarin
