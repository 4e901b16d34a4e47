#include "recitation_steps.h"

#include "features/enterpretations/presentation/constants/chapter_metadata.h"

#include <cmath>

namespace velarin {
namespace {

constexpr qint64 lastChapter = qint64(chapterMetadata.size());

bool allows(int repeat, int hearings) {
    return repeat == 0 || hearings < repeat;
}

} // namespace

qint64 RecitationSteps::verseCountOf(qint64 chapterNumber) {
    if (chapterNumber < 1 || chapterNumber > lastChapter)
        return 0;
    return chapterMetadata[chapterNumber - 1].verseCount;
}

std::optional<RecitationStep> RecitationSteps::verseAfter(qint64 chapterNumber,
                                                          qint64 verseNumber) {
    if (verseNumber < verseCountOf(chapterNumber))
        return RecitationStep{RecitationStep::Kind::OtherRange, chapterNumber, verseNumber + 1};
    if (chapterNumber >= 1 && chapterNumber < lastChapter)
        return RecitationStep{RecitationStep::Kind::OtherRange, chapterNumber + 1, 1};
    return std::nullopt;
}

std::optional<RecitationStep> RecitationSteps::verseBefore(qint64 chapterNumber,
                                                           qint64 verseNumber) {
    if (verseNumber > 1 && verseNumber <= verseCountOf(chapterNumber))
        return RecitationStep{RecitationStep::Kind::OtherRange, chapterNumber, verseNumber - 1};
    if (chapterNumber > 1 && chapterNumber <= lastChapter)
        return RecitationStep{RecitationStep::Kind::OtherRange, chapterNumber - 1,
                              verseCountOf(chapterNumber - 1)};
    return std::nullopt;
}

std::optional<RecitationStep> RecitationSteps::afterHearing(const RecitationPosition &position,
                                                            const RecitationRules &rules) {
    const qint64 chapter = position.chapterNumber;
    if (allows(rules.verseRepeat, position.verseHearings))
        return RecitationStep{RecitationStep::Kind::SameVerse, chapter, position.verseNumber};
    if (position.verseNumber < position.rangeLastVerse)
        return RecitationStep{RecitationStep::Kind::InRange, chapter, position.verseNumber + 1};
    if (allows(rules.rangeRepeat, position.rangeHearings))
        return RecitationStep{RecitationStep::Kind::RangeAgain, chapter, position.rangeFirstVerse};
    if (rules.continuous)
        return verseAfter(chapter, position.verseNumber);
    return std::nullopt;
}

std::optional<RecitationStep> RecitationSteps::next(const RecitationPosition &position,
                                                    bool continuous) {
    if (position.verseNumber < position.rangeLastVerse)
        return RecitationStep{RecitationStep::Kind::InRange, position.chapterNumber,
                              position.verseNumber + 1};
    return continuous ? verseAfter(position.chapterNumber, position.verseNumber) : std::nullopt;
}

std::optional<RecitationStep> RecitationSteps::previous(const RecitationPosition &position,
                                                        bool continuous) {
    if (position.verseNumber > position.rangeFirstVerse)
        return RecitationStep{RecitationStep::Kind::InRange, position.chapterNumber,
                              position.verseNumber - 1};
    return continuous ? verseBefore(position.chapterNumber, position.verseNumber) : std::nullopt;
}

qint64 RecitationSteps::pauseAfterHearing(const RecitationPosition &position,
                                          const RecitationRules &rules, qint64 verseMilliseconds) {
    if (rules.repeatPause <= 0 || verseMilliseconds <= 0 || !afterHearing(position, rules))
        return 0;
    return std::llround(rules.repeatPause * double(verseMilliseconds));
}

} // namespace velarin
