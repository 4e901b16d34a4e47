#pragma once

#include "plan_text.h"

#include <QList>

namespace velarin {

// How much a plan gives a day, when it is not given a number of days.
struct DailyAmount {
    enum class Unit { Part, HalfPart, HizbQuarter, Page, Range };

    Unit unit = Unit::Part;
    int count = 1;

    friend bool operator==(const DailyAmount &, const DailyAmount &) = default;
};

// Cuts the verses of a plan into the days' portions. Every portion but the plan's last ends
// where a range of the app ends, so that a reader never stops inside one; together the portions
// hold each verse of the plan once, in order.
class PortionSplitter {
public:
    explicit PortionSplitter(const PlanText &text) : m_text(text) {}

    // Into `days` portions of about the same characters (fewer when the plan has fewer ranges).
    QList<VerseSpan> intoDays(VerseSpan plan, int days) const;
    // Each portion ending at the range end nearest the next mushaf division (or after the next
    // `count` ranges) a day's amount on; a division inside a range too long for it is passed.
    QList<VerseSpan> byAmount(VerseSpan plan, DailyAmount amount) const;

private:
    QList<VerseSpan> endingAt(VerseSpan plan, const QList<int> &lastVerses) const;
    QList<int> divisionEnds(VerseSpan plan, DailyAmount amount) const;

    const PlanText &m_text;
};

} // namespace velarin
