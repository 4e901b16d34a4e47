/*
 * Tracks, for each verse of the whole text, the calendar day it was first read in one QDate slot,
 * which stays null while the verse is unread. The queries scan the slots of a span. runs()
 * compresses the slots into same-day stretches for storage, and reading_plan rebuilds them through
 * add().
 */
#include "read_verses.h"

#include <algorithm>

namespace velarin {

bool ReadVerses::add(VerseSpan verses, QDate on) {
    // The span is clamped to the text so it cannot index past the slots. A span wholly outside
    // leaves last below first and adds nothing.
    verses.first = std::max(verses.first, 0);
    verses.last = std::min(verses.last, PlanText::verseCount - 1);
    bool added = false;
    for (int verse = verses.first; verse <= verses.last; ++verse) {
        // Verses read already keep their first day, so adding the same span a second time returns
        // false.
        if (m_readOn[verse].isValid())
            continue;
        m_readOn[verse] = on;
        added = true;
    }
    return added;
}

int ReadVerses::firstUnread(VerseSpan span) const {
    int verse = span.first;
    while (verse <= span.last && isRead(verse))
        ++verse;
    // With verses 5..7 all read, this returns 8.
    return verse;
}

qint64 ReadVerses::readCharacters(VerseSpan span, const PlanText &text) const {
    qint64 total = 0;
    for (int verse = span.first; verse <= span.last; ++verse) {
        if (isRead(verse))
            total += text.characters(verse);
    }
    return total;
}

QDate ReadVerses::completedOn(VerseSpan span) const {
    QDate last;
    for (int verse = span.first; verse <= span.last; ++verse) {
        if (!isRead(verse))
            return {};
        last = std::max(last, m_readOn[verse]);
    }
    // An empty span returns a null date.
    return last;
}

QList<ReadVerses::Run> ReadVerses::runs() const {
    QList<Run> result;
    for (int verse = 0; verse < PlanText::verseCount; ++verse) {
        const QDate on = m_readOn[verse];
        if (!on.isValid())
            continue;
        // The last run is extended only by the very next verse read on the same day. Verses 3 and
        // 4 read on one day and verse 5 read on another give two runs.
        if (!result.isEmpty() && result.back().on == on && result.back().verses.last == verse - 1)
            result.back().verses.last = verse;
        else
            result.append({{verse, verse}, on});
    }
    return result;
}

} // namespace velarin
