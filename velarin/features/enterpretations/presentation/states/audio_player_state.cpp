#include "audio_player_state.h"

#include "features/enterpretations/presentation/constants/chapter_metadata.h"
#include "features/enterpretations/presentation/constants/range_label.h"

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

QString AudioPlayerState::verseLabel() const {
    if (!active() || chapterNumber < 1)
        return {};
    if (currentVerseNumber < 1)
        return rangeLabel(int(chapterNumber), 0, 0).section(QLatin1Char(' '), 0, 1);
    return rangeLabel(int(chapterNumber), int(currentVerseNumber), 0);
}

QString AudioPlayerState::arabicChapterName() const {
    if (!active() || chapterNumber < 1 || chapterNumber > qint64(chapterMetadata.size()))
        return {};
    return chapterMetadata[chapterNumber - 1].arabicName.toString();
}

bool AudioPlayerState::operator==(const AudioPlayerState &other) const {
    return rangeId == other.rangeId && loading == other.loading && verses == other.verses &&
           chapterNumber == other.chapterNumber && currentVerseNumber == other.currentVerseNumber &&
           isPlaying == other.isPlaying;
}

} // namespace velarin
