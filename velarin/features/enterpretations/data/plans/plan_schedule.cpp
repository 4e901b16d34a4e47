/*
 * Builds and reshapes reading plans. make and changeLength cut verses into daily portions through
 * PortionSplitter and lay them on consecutive dates. record marks reading in the plan's ReadVerses
 * and stamps each day whose portion becomes complete, and progress measures both against the
 * PlanText's character counts. Each reshaping step changes only the days from the first unread one
 * on. The schedule holds a reference to the PlanText, which must outlive it.
 */
#include "plan_schedule.h"

#include <algorithm>

namespace velarin {

ReadingPlan PlanSchedule::make(QString id, QString name, VerseSpan verses, QDate start,
                               const PlanLength &length) const {
    ReadingPlan plan;
    plan.id = std::move(id);
    plan.name = std::move(name);
    plan.verses = verses;
    plan.startedOn = start;
    // Only a daily amount is stored as the plan's amount. For a day count or an end date,
    // plan.amount is left as constructed.
    if (const DailyAmount *amount = std::get_if<DailyAmount>(&length))
        plan.amount = *amount;
    const QList<VerseSpan> cut = portions(verses, start, length);
    // For a daily amount dayCount is left as constructed, because the number of days then follows
    // from the text.
    if (!std::holds_alternative<DailyAmount>(length))
        plan.dayCount = int(cut.size());
    // A fresh plan has read nothing yet, so all the portions are laid out as days starting at
    // `start`.
    replaceOpenDays(plan, cut, start);
    return plan;
}

QList<VerseSpan> PlanSchedule::portions(VerseSpan verses, QDate start,
                                        const PlanLength &length) const {
    const PortionSplitter splitter(m_text);
    if (const DailyAmount *amount = std::get_if<DailyAmount>(&length))
        return splitter.byAmount(verses, *amount);
    // An end date counts both ends, so a start on the 1st and a last day on the 3rd gives 2 + 1 =
    // 3 days. A last day before the start gives zero or fewer, which std::max raises to one day.
    const int days = std::holds_alternative<int>(length)
                         ? std::get<int>(length)
                         : int(start.daysTo(std::get<QDate>(length))) + 1;
    return splitter.intoDays(verses, std::max(1, days));
}

PlanProgress PlanSchedule::progress(const ReadingPlan &plan, QDate today) const {
    PlanProgress result;
    const qint64 planCharacters = m_text.characters(plan.verses);
    // This is the share of the plan's characters read, from 0 to 1. An empty span gives 0 instead
    // of dividing by zero.
    result.planRead = planCharacters > 0
                          ? double(plan.read.readCharacters(plan.verses, m_text)) / planCharacters
                          : 0;
    const qsizetype open = firstOpenDay(plan);
    // When every day is read, the result keeps day -1 and daysAhead 0, and only planRead is set.
    if (open == plan.days.size())
        return result;
    qsizetype shown = open;
    const QDate due = plan.days[open].date;
    if (due > today) {
        // Ahead: today's own day is read; days not begun yet are not ahead of anything.
        const auto todays = std::ranges::find(plan.days, today, &PlanDay::date);
        // When no day is dated today, for example when today falls before the plan starts, shown
        // stays on the open day and daysAhead stays 0. Suppose the open day is due on the 10th,
        // today is the 7th, and the day dated the 7th is read: daysAhead is 3 - 1 = 2, because
        // today's own day only counts as on time.
        if (todays != plan.days.end()) {
            shown = todays - plan.days.begin();
            result.daysAhead = int(today.daysTo(due)) - 1;
        }
    } else {
        // A day due today gives 0, and a day due on the 5th with today the 8th gives -3.
        result.daysAhead = -int(due.daysTo(today));
    }
    result.day = int(shown);
    result.portion = plan.days[shown].portion;
    const int unread = plan.read.firstUnread(result.portion);
    // firstUnread returns last + 1 once every verse is read, and that is mapped back to the start
    // of the portion.
    result.resumeVerse = unread > result.portion.last ? result.portion.first : unread;
    const qint64 portionCharacters = m_text.characters(result.portion);
    result.dayRead = double(plan.read.readCharacters(result.portion, m_text)) /
                     std::max<qint64>(1, portionCharacters);
    return result;
}

bool PlanSchedule::record(ReadingPlan &plan, VerseSpan verses, QDate on) const {
    // The span is clamped to the plan so that reading outside it does not count. A span wholly
    // outside ends with last before first and is refused.
    verses.first = std::max(verses.first, plan.verses.first);
    verses.last = std::min(verses.last, plan.verses.last);
    // add() returns false when every verse was already read, and then no day is stamped.
    if (verses.last < verses.first || !plan.read.add(verses, on))
        return false;
    bool allRead = true;
    for (PlanDay &day : plan.days) {
        // Days already stamped keep their date. A day that is newly complete is stamped with `on`,
        // not with the date its last verse was read.
        if (!day.readOn.isValid())
            day.readOn = plan.read.completedOn(day.portion).isValid() ? on : QDate();
        allRead = allRead && day.readOn.isValid();
    }
    // finishedOn is set once, and later reading does not move it.
    if (allRead && !plan.finishedOn.isValid())
        plan.finishedOn = on;
    return true;
}

qsizetype PlanSchedule::firstOpenDay(const ReadingPlan &plan) {
    const auto open =
        std::ranges::find_if(plan.days, [](const PlanDay &day) { return !day.readOn.isValid(); });
    return open - plan.days.begin();
}

void PlanSchedule::spreadAgain(ReadingPlan &plan, QDate today) const {
    const qsizetype open = firstOpenDay(plan);
    if (open == plan.days.size())
        return;
    // The last day never moves earlier. If the plan ends on the 10th and today is the 12th, the
    // remainder is cut to end today, which is 1 day, so all of it falls on today.
    const QDate last = std::max(plan.endDate(), today);
    changeLength(plan, last, today);
}

void PlanSchedule::moveEnd(ReadingPlan &plan, QDate today) const {
    const qsizetype open = firstOpenDay(plan);
    if (open == plan.days.size())
        return;
    // The shift is the distance from the first open day's date to today. An open day on the 3rd
    // with today the 6th moves every open day 3 days on, and an open day dated after today moves
    // them back.
    shiftOpenDays(plan, int(plan.days[open].date.daysTo(today)));
}

void PlanSchedule::changeLength(ReadingPlan &plan, const PlanLength &length, QDate today) const {
    const qsizetype open = firstOpenDay(plan);
    if (open == plan.days.size())
        return;
    // What is left starts at the first open day's portion, not at the first unread verse, and runs
    // to the end of the plan.
    const VerseSpan left{plan.days[open].portion.first, plan.verses.last};
    if (const DailyAmount *amount = std::get_if<DailyAmount>(&length)) {
        // Switching to an amount clears dayCount. Switching to days or a date keeps the old
        // amount.
        plan.amount = *amount;
        plan.dayCount = 0;
    }
    const QList<VerseSpan> cut = portions(left, today, length);
    if (!std::holds_alternative<DailyAmount>(length))
        plan.dayCount = int(open + cut.size());
    replaceOpenDays(plan, cut, today);
}

void PlanSchedule::pause(ReadingPlan &plan, QDate today) const {
    // Pausing a plan that is already paused keeps the first pause date.
    if (!plan.isPaused())
        plan.pausedOn = today;
}

void PlanSchedule::resume(ReadingPlan &plan, QDate today) const {
    if (!plan.isPaused())
        return;
    // A today before the pause date would give a negative distance, which is raised to no shift.
    shiftOpenDays(plan, int(std::max<qint64>(0, plan.pausedOn.daysTo(today))));
    plan.pausedOn = QDate();
}

void PlanSchedule::replaceOpenDays(ReadingPlan &plan, const QList<VerseSpan> &portions,
                                   QDate from) const {
    // Keeps only the days before the first open one, then appends the new portions on consecutive
    // dates from `from`. A portion whose verses are all read already is born marked with their
    // completion date.
    plan.days.resize(firstOpenDay(plan));
    QDate date = from;
    for (const VerseSpan &portion : portions) {
        plan.days.append({date, portion, plan.read.completedOn(portion)});
        date = date.addDays(1);
    }
}

void PlanSchedule::shiftOpenDays(ReadingPlan &plan, int days) {
    for (PlanDay &day : plan.days) {
        if (!day.readOn.isValid())
            day.date = day.date.addDays(days);
    }
}

} // namespace velarin
