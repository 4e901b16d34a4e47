/*
 * Turns a plan's verse span into daily portions. intoDays and byAmount each only choose a list of
 * last verses, every one of them a range end. endingAt then turns that list into consecutive
 * portions and closes with a portion that runs to the end of the plan. intoDays balances
 * characters with a running total per range, while divisionEnds follows the mushaf division tables
 * or counts whole ranges.
 */
#include "portion_splitter.h"

#include "features/enterpretations/presentation/constants/mushaf_divisions.h"

#include <algorithm>
#include <span>

namespace velarin {
namespace {

// The first verse of each division, with the verse count after the last.
std::span<const int> divisionStarts(DailyAmount::Unit unit) {
    // Half parts use the hizb-quarter table with a stride of 4. Range has no table, and
    // divisionEnds handles it before calling this.
    switch (unit) {
    case DailyAmount::Unit::Part:
        return partStarts;
    case DailyAmount::Unit::HalfPart:
    case DailyAmount::Unit::HizbQuarter:
        return hizbQuarterStarts;
    case DailyAmount::Unit::Page:
        return pageStarts;
    case DailyAmount::Unit::Range:
        break;
    }
    return {};
}

// Quarters of a hizb in the unit.
int quartersPer(DailyAmount::Unit unit) {
    return unit == DailyAmount::Unit::HalfPart ? 4 : 1;
}

} // namespace

QList<VerseSpan> PortionSplitter::intoDays(VerseSpan plan, int days) const {
    const QList<VerseSpan> ranges = m_text.rangesWithin(plan);
    const int count = int(ranges.size());
    // There are no more days than ranges, because each day must end at a range end, so 30 days
    // over 12 ranges gives 12 days. An empty plan still gets 1 day.
    days = std::clamp(days, 1, std::max(1, count));
    // The characters up to and including each range.
    std::vector<qint64> upTo(count);
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
        upTo[i] = total += m_text.characters(ranges[i]);

    QList<int> lastVerses;
    int previous = -1;
    for (int day = 1; day < days; ++day) {
        // The running total at which day `day` should end: a total of 1000 over 4 days puts day 1
        // at 250 and day 2 at 500.
        const double target = double(total) * day / days;
        // The range end nearest the target, leaving a range for each day still to come.
        const int lowest = previous + 1;
        // highest leaves one range for each day still to come, and lowest stops two days from
        // ending at the same range.
        const int highest = count - 1 - (days - day);
        auto after = std::lower_bound(upTo.begin() + lowest, upTo.begin() + highest + 1, target);
        int chosen = int(after - upTo.begin());
        // Steps back one range when the earlier end is at least as close, or when the search ran
        // past highest. Totals of 200 and 300 with a target of 250 tie, so range 0 ends the day.
        if (chosen > highest ||
            (chosen > lowest && target - upTo[chosen - 1] <= upTo[chosen] - target))
            chosen = std::max(lowest, chosen - 1);
        lastVerses.append(ranges[chosen].last);
        previous = chosen;
    }
    return endingAt(plan, lastVerses);
}

QList<VerseSpan> PortionSplitter::byAmount(VerseSpan plan, DailyAmount amount) const {
    return endingAt(plan, divisionEnds(plan, amount));
}

QList<int> PortionSplitter::divisionEnds(VerseSpan plan, DailyAmount amount) const {
    const QList<VerseSpan> ranges = m_text.rangesWithin(plan);
    // A count below 1 is taken as 1.
    const int step = std::max(1, amount.count);
    QList<int> result;
    if (amount.unit == DailyAmount::Unit::Range) {
        // Every step-th range ends a day. A step of 2 over 5 ranges ends days at ranges 1 and 3,
        // and the fifth range goes to the closing portion.
        for (qsizetype i = step - 1; i < ranges.size(); i += step)
            result.append(ranges[i].last);
        return result;
    }
    const std::span<const int> starts = divisionStarts(amount.unit);
    // The stride counts entries of the table, so 2 half parts are 8 hizb quarters.
    const int stride = step * quartersPer(amount.unit);
    // The division the plan begins in.
    const int begins = int(std::ranges::upper_bound(starts, plan.first) - starts.begin()) - 1;
    for (int next = begins + stride; next < int(starts.size()); next += stride) {
        // The range end nearest the division's start (the verse before it ends a day).
        const int boundary = starts[next] - 1;
        // The first range that ends at or after the boundary. When there is none, the boundary
        // lies past the plan and no more days are cut.
        auto range = std::ranges::lower_bound(ranges, boundary, {}, &VerseSpan::last);
        if (range == ranges.end())
            break;
        // The earlier end is taken only when it is strictly closer, so a tie goes to the later
        // end.
        if (range != ranges.begin() && boundary - std::prev(range)->last < range->last - boundary)
            --range;
        result.append(range->last);
    }
    return result;
}

QList<VerseSpan> PortionSplitter::endingAt(VerseSpan plan, const QList<int> &lastVerses) const {
    QList<VerseSpan> portions;
    int first = plan.first;
    for (const int last : lastVerses) {
        // Skips an end already passed, as when two divisions fall nearest the same range end. It
        // also skips any end at or past the plan's last verse, which the closing portion covers.
        if (last < first || last >= plan.last)
            continue;
        portions.append({first, last});
        first = last + 1;
    }
    // An empty plan, whose last verse comes before its first, yields no portions.
    if (first <= plan.last)
        portions.append({first, plan.last});
    return portions;
}

} // namespace velarin
