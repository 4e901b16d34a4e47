// Measures the reading plans' work on each change of the reading place and each day change.
//
//   ./build-release/bench/plan_benchmark
//
// Lines (medians of 200 runs):
// - `plan_today_ms`: today's portion and the day's and the plan's progress worked out for a
//   365-day plan over the whole text with a year of history: the reader has read, range by
//   range, on 360 of the 365 days;
// - `plan_record_ms`: one range the reader has had on screen recorded in that plan;
// - `plan_make_ms`: a 365-day plan cut from the whole text.

#include "features/enterpretations/data/plans/plan_schedule.h"
#include "support/whole_plan_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace velarin;

namespace {

constexpr int runs = 200;
const QDate firstDay(2026, 1, 1);

double medianMs(const std::function<void()> &work) {
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::ranges::sort(times);
    return times[runs / 2];
}

// A year of reading: each day's ranges read on their day, but for five missed days.
ReadingPlan yearOfHistory(const PlanSchedule &schedule, const PlanText &text) {
    ReadingPlan plan = schedule.make(QStringLiteral("year"), QStringLiteral("year"),
                                     {0, PlanText::verseCount - 1}, firstDay, 365);
    for (int day = 0; day < 360; ++day) {
        for (const VerseSpan &range : text.rangesWithin(plan.days[day].portion))
            schedule.record(plan, range, plan.days[day].date);
    }
    return plan;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const PlanText &text = wholePlanText();
    const PlanSchedule schedule(text);
    const ReadingPlan plan = yearOfHistory(schedule, text);
    const QDate today = firstDay.addDays(364);

    PlanProgress progress;
    const double todayMs = medianMs([&] { progress = schedule.progress(plan, today); });
    if (progress.day != 360 || progress.daysAhead != -4)
        qFatal("unexpected progress: day %d, %d days ahead", progress.day, progress.daysAhead);

    const VerseSpan next = text.rangesWithin(plan.days[360].portion).first();
    const double recordMs = medianMs([&] {
        ReadingPlan changed = plan;
        schedule.record(changed, next, today);
    });
    const double copyMs = medianMs([&] { ReadingPlan changed = plan; });

    const double makeMs = medianMs([&] {
        schedule.make(QStringLiteral("new"), QStringLiteral("new"), {0, PlanText::verseCount - 1},
                      today, 365);
    });

    std::printf("plan_today_ms: %.3f ms\n", todayMs);
    std::printf("plan_record_ms: %.3f ms\n", std::max(0.0, recordMs - copyMs));
    std::printf("plan_make_ms: %.3f ms\n", makeMs);
    return 0;
}
