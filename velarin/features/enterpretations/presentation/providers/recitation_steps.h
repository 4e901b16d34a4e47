#pragma once

#include <QtGlobal>

#include <optional>

namespace velarin {

// Where a recitation is: the verse heard, the range it belongs to, and how often that verse and
// that range have been heard so far in this turn (the current hearing included).
struct RecitationPosition {
    qint64 chapterNumber = 0;
    qint64 verseNumber = 0;
    qint64 rangeFirstVerse = 0;
    qint64 rangeLastVerse = 0;
    int verseHearings = 1;
    int rangeHearings = 1;
};

struct RecitationRules {
    bool continuous = false;
    int verseRepeat = 1; // 0: without end
    int rangeRepeat = 1; // 0: without end
    // The silence after each verse heard, as a multiple of the verse's length: 0 for none.
    double repeatPause = 0;
};

// A verse to go to and whether it starts a new hearing of the range it is in.
struct RecitationStep {
    enum class Kind { SameVerse, InRange, RangeAgain, OtherRange };
    Kind kind;
    qint64 chapterNumber;
    qint64 verseNumber;
    bool operator==(const RecitationStep &) const = default;
};

// The order a recitation goes in. Past a range's last verse it goes on into the verse after it,
// in the next chapter after a chapter's last verse, and ends after the last verse of the Quran.
class RecitationSteps {
public:
    // What plays once the current verse has been heard through; nothing at the end.
    static std::optional<RecitationStep> afterHearing(const RecitationPosition &position,
                                                      const RecitationRules &rules);
    // The silence after the verse heard, `verseMilliseconds` long, before what follows it (the
    // same verse again too); none when nothing follows.
    static qint64 pauseAfterHearing(const RecitationPosition &position,
                                    const RecitationRules &rules, qint64 verseMilliseconds);
    // Where the listener's "next" and "previous" lead: the neighbouring verse within the range,
    // and beyond it only when playing on is chosen.
    static std::optional<RecitationStep> next(const RecitationPosition &position, bool continuous);
    static std::optional<RecitationStep> previous(const RecitationPosition &position,
                                                  bool continuous);
    // How many verses a chapter has; 0 for a number that is no chapter.
    static qint64 verseCountOf(qint64 chapterNumber);
    // The verse after / before one, across chapters.
    static std::optional<RecitationStep> verseAfter(qint64 chapterNumber, qint64 verseNumber);
    static std::optional<RecitationStep> verseBefore(qint64 chapterNumber, qint64 verseNumber);
};

} // namespace velarin
