#pragma once

#include "reading_plan.h"

#include <variant>

namespace velarin {

// How long a plan runs: a number of days, up to a last day, or an amount a day.
using PlanLength = std::variant<int, QDate, DailyAmount>;

// Where a plan stands on a calendar day.
struct PlanProgress {
    // The day of the plan to read now, by its index in the plan's days: the first day not read
    // yet, or today's when the reader is ahead. -1 once every day is read.
    int day = -1;
    VerseSpan portion;
    // The first verse of the portion not read yet; its first verse when all are read.
    int resumeVerse = 0;
    // Of the characters of the portion and of the plan.
    double dayRead = 0;
    double planRead = 0;
    // Days the reading is ahead of the plan's calendar; negative when it is behind.
    int daysAhead = 0;
};

// The day-by-day schedule of reading plans: making one, where it stands, the reading that fills
// it, and what becomes of the days the reader missed.
class PlanSchedule {
public:
    explicit PlanSchedule(const PlanText &text) : m_text(text) {}

    ReadingPlan make(QString id, QString name, VerseSpan verses, QDate start,
                     const PlanLength &length) const;
    PlanProgress progress(const ReadingPlan &plan, QDate today) const;

    // Notes the verses read on a day (those outside the plan are left out); a day all of whose
    // verses are now read is marked with that day, as is the plan once all are. Returns whether
    // anything new was read.
    bool record(ReadingPlan &plan, VerseSpan verses, QDate on) const;

    // Missed days, keeping the last day: what is left is spread again from today.
    void spreadAgain(ReadingPlan &plan, QDate today) const;
    // Missed days, keeping each day's amount: the days left move on so that the first is today.
    void moveEnd(ReadingPlan &plan, QDate today) const;
    // What is left is cut anew from today by another length; the days read stay as they were.
    void changeLength(ReadingPlan &plan, const PlanLength &length, QDate today) const;
    void pause(ReadingPlan &plan, QDate today) const;
    // The days left move on by the days the plan was paused.
    void resume(ReadingPlan &plan, QDate today) const;

private:
    QList<VerseSpan> portions(VerseSpan verses, QDate start, const PlanLength &length) const;
    // The first day not read yet; the day count once all are.
    static qsizetype firstOpenDay(const ReadingPlan &plan);
    void replaceOpenDays(ReadingPlan &plan, const QList<VerseSpan> &portions, QDate from) const;
    static void shiftOpenDays(ReadingPlan &plan, int days);

    const PlanText &m_text;
};

} // namespace velarin
