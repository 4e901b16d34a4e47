#pragma once

#include "features/enterpretations/presentation/constants/chapter_metadata.h"

#include <QList>

#include <functional>
#include <vector>

namespace velarin {

// The verses' first and last index in the whole text (counted from 0), both included.
struct VerseSpan {
    int first = 0;
    int last = -1;

    int verseCount() const { return last - first + 1; }
    bool contains(int index) const { return first <= index && index <= last; }
    friend bool operator==(const VerseSpan &, const VerseSpan &) = default;
};

// The whole text as a reading plan measures it: how many characters each verse has and where
// the ranges of the app end. Verses are counted over the whole text from 0, in reading order.
class PlanText {
public:
    static constexpr int verseCount = 6236;

    // A range of the app by chapter and verses, as the content database draws it.
    struct RangeVerses {
        int chapter;
        int firstVerse;
        int lastVerse;
    };

    PlanText() = default;
    // The ranges in any order; characters(chapter, verse) gives a verse's length. Verses that no
    // range holds end a range of their own, so that every verse belongs to one.
    PlanText(const QList<RangeVerses> &ranges, const std::function<int(int, int)> &characters);

    bool isEmpty() const { return m_rangeLastVerses.empty(); }
    int characters(int verse) const { return m_characters[verse]; }
    // Of the verses of the span.
    qint64 characters(VerseSpan span) const;
    // Whether a range of the app ends with the verse.
    bool endsRange(int verse) const;
    // The ranges inside the span, the first and last cut to it.
    QList<VerseSpan> rangesWithin(VerseSpan span) const;
    // The range that holds the verse.
    VerseSpan rangeOf(int verse) const;

    // 0 for 1:1; -1 for a verse the text does not have.
    static int indexOf(VersePosition position);
    static VersePosition positionOf(int index);

private:
    std::vector<int> m_characters;
    // m_prefix[i] is the characters of the verses before verse i.
    std::vector<qint64> m_prefix;
    // Ascending.
    std::vector<int> m_rangeLastVerses;
};

} // namespace velarin
