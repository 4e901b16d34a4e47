/*
 * Measures the whole text for reading plans: the characters of each verse with prefix sums for
 * span totals, and a sorted list of the verses that end a range of the app. Construction walks
 * every verse through positionOf to ask the callback for its length, and then collects the range
 * ends. rangeOf, rangesWithin and endsRange all search that sorted list, while indexOf and
 * positionOf map between chapter:verse and the flat index through chapterMetadata.
 */
#include "plan_text.h"

#include <algorithm>

namespace velarin {

PlanText::PlanText(const QList<RangeVerses> &ranges, const std::function<int(int, int)> &characters)
    : m_characters(verseCount, 0), m_prefix(verseCount + 1, 0) {
    for (int verse = 0; verse < verseCount; ++verse) {
        const VersePosition position = positionOf(verse);
        // At least 1, so that every verse has some weight and no span that holds verses totals 0.
        m_characters[verse] = std::max(1, characters(position.chapter, position.verse));
        // With prefix sums a span total takes two lookups. Verses of 3, 5 and 2 characters give
        // prefixes 0, 3, 8, 10.
        m_prefix[verse + 1] = m_prefix[verse] + m_characters[verse];
    }
    for (const RangeVerses &range : ranges) {
        // A range whose last verse is not in the text adds no end.
        const int last = indexOf({range.chapter, range.lastVerse});
        if (last >= 0)
            m_rangeLastVerses.push_back(last);
        // The verse before a range ends whatever comes before it, even where no range holds it.
        const int first = indexOf({range.chapter, range.firstVerse});
        if (first > 0)
            m_rangeLastVerses.push_back(first - 1);
    }
    // The text's final verse always ends a range, so lower_bound in rangeOf finds an end for every
    // verse of the text.
    m_rangeLastVerses.push_back(verseCount - 1);
    std::ranges::sort(m_rangeLastVerses);
    // Ranges that share an end, or a range that starts right after another ends, push the same
    // verse twice, so repeats are removed.
    const auto [from, to] = std::ranges::unique(m_rangeLastVerses);
    m_rangeLastVerses.erase(from, to);
}

qint64 PlanText::characters(VerseSpan span) const {
    if (span.last < span.first)
        return 0;
    // With prefixes 0, 3, 8, 10, the span 1..2 gives 10 - 3 = 7.
    return m_prefix[span.last + 1] - m_prefix[span.first];
}

bool PlanText::endsRange(int verse) const {
    return std::ranges::binary_search(m_rangeLastVerses, verse);
}

VerseSpan PlanText::rangeOf(int verse) const {
    const auto end = std::ranges::lower_bound(m_rangeLastVerses, verse);
    // With ends 4 and 9, verse 5 finds 9 and the end before it is 4, so its range is 5..9. Verse 9
    // also gives 5..9.
    const int first = end == m_rangeLastVerses.begin() ? 0 : *std::prev(end) + 1;
    return {first, *end};
}

QList<VerseSpan> PlanText::rangesWithin(VerseSpan span) const {
    QList<VerseSpan> result;
    auto end = std::ranges::lower_bound(m_rangeLastVerses, span.first);
    // The span 3..12 with ends 4, 9 and 15 gives 3..4, 5..9 and 10..12.
    for (int first = span.first; first <= span.last && end != m_rangeLastVerses.end(); ++end) {
        result.append({first, std::min(*end, span.last)});
        first = *end + 1;
    }
    return result;
}

int PlanText::indexOf(VersePosition position) {
    // Chapters count from 1. A chapter's row gives its verse count and the flat index of its first
    // verse.
    if (position.chapter < 1 || position.chapter > int(chapterMetadata.size()))
        return -1;
    const ChapterMetadataRow &row = chapterMetadata[position.chapter - 1];
    if (position.verse < 1 || position.verse > row.verseCount)
        return -1;
    return row.firstVerseIndex + position.verse - 1;
}

VersePosition PlanText::positionOf(int index) {
    // Finds the last row whose first index is at or below `index`. With rows starting at 0, 7 and
    // 20, index 10 lands on the row at 7, which is chapter 2, verse 4.
    const auto after =
        std::ranges::upper_bound(chapterMetadata, index, {}, &ChapterMetadataRow::firstVerseIndex);
    const auto row = std::prev(after);
    return {int(row - chapterMetadata.begin()) + 1, index - row->firstVerseIndex + 1};
}

} // namespace velarin
