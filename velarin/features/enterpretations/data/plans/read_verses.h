#pragma once

#include "plan_text.h"

#include <QDate>
#include <QList>

#include <vector>

namespace velarin {

// Which verses of the text a plan's reader has read, and the calendar day each was first read.
// A verse once read stays read, whatever the clock says later.
class ReadVerses {
public:
    // Verses read on one day, next to each other.
    struct Run {
        VerseSpan verses;
        QDate on;
        friend bool operator==(const Run &, const Run &) = default;
    };

    ReadVerses() : m_readOn(PlanText::verseCount) {}

    // Verses read before keep their earlier day. Returns whether a verse was read anew.
    bool add(VerseSpan verses, QDate on);
    bool isRead(int verse) const { return m_readOn[verse].isValid(); }
    QDate readOn(int verse) const { return m_readOn[verse]; }
    // The first verse of the span not read yet; past the span when all are.
    int firstUnread(VerseSpan span) const;
    qint64 readCharacters(VerseSpan span, const PlanText &text) const;
    // The last day a verse of the span was read; null unless every verse of it is read.
    QDate completedOn(VerseSpan span) const;

    // Each run as long as the days allow, in text order: the stored form.
    QList<Run> runs() const;

private:
    std::vector<QDate> m_readOn;
};

} // namespace velarin
