/*
 * Checks PlanSchedule and PlanCalendar on plans over the whole text. Most plans come from make()
 * as 30 days starting on firstDay. readDays records them range by range as the reading place
 * would, and progress() is then asked about a given date. The cases cover where progress stands,
 * partly read days, catching up after missed days, a clock set back, pausing, finishing, and the
 * moment a local day changes in several time zones.
 */
#include "features/enterpretations/data/plans/plan_calendar.h"
#include "features/enterpretations/data/plans/plan_schedule.h"
#include "support/whole_plan_text.h"

#include <QTest>

using namespace velarin;

namespace {

const VerseSpan wholeText{0, PlanText::verseCount - 1};
const QDate firstDay(2026, 3, 1);

// Day numbers are 1-based like plan days: day(1) is firstDay and day(7) is six days later.
QDate day(int n) {
    return firstDay.addDays(n - 1);
}

// A new schedule is built for each call, yet record and progress on separate schedules still
// agree, so all reading state must live in the ReadingPlan.
PlanSchedule schedule() {
    return PlanSchedule(wholePlanText());
}

ReadingPlan thirtyDays() {
    return schedule().make(QStringLiteral("p"), QStringLiteral("khatmah"), wholeText, firstDay, 30);
}

// Reads the first `days` days of the plan, each on the day given, range by range as the reading
// place reports them.
void readDays(ReadingPlan &plan, int days, QDate on) {
    for (int i = 0; i < days; ++i) {
        // rangesWithin splits a day's portion into the ranges the reader moves through.
        for (const VerseSpan &range : wholePlanText().rangesWithin(plan.days[i].portion))
            schedule().record(plan, range, on);
    }
}

} // namespace

class TestPlanSchedule : public QObject {
    Q_OBJECT
private slots:
    void progressFollowsTheReading_data();
    void progressFollowsTheReading();
    void aDayIsReadOnlyWhenEachOfItsRangesIs();
    void missedDaysSpreadAgainOrMoveTheEnd_data();
    void missedDaysSpreadAgainOrMoveTheEnd();
    void aClockMovedBackUnreadsNothing();
    void aPausedPlanResumesWhereItStood();
    void theLastDayFinishesThePlan();
    void theDayChangesAtLocalMidnight_data();
    void theDayChangesAtLocalMidnight();
};

void TestPlanSchedule::progressFollowsTheReading_data() {
    QTest::addColumn<int>("daysRead");
    QTest::addColumn<int>("today"); // day of the plan
    QTest::addColumn<int>("shownDay");
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<bool>("dayDone");

    QTest::newRow("first day, nothing read") << 0 << 1 << 1 << 0 << false;
    QTest::newRow("first day read") << 1 << 1 << 1 << 0 << true;
    QTest::newRow("read ahead by 2 days") << 3 << 1 << 1 << 2 << true;
    QTest::newRow("read ahead, the next day") << 3 << 2 << 2 << 1 << true;
    QTest::newRow("on time on day 5") << 4 << 5 << 5 << 0 << false;
    // With 2 days read on day 5, days 3 and 4 lie before today unread: the shown day is 3 and
    // daysAhead is −2.
    QTest::newRow("behind by 2 days") << 2 << 5 << 3 << -2 << false;
    QTest::newRow("past the last day") << 28 << 32 << 29 << -3 << false;
}

void TestPlanSchedule::progressFollowsTheReading() {
    QFETCH(int, daysRead);
    QFETCH(int, today);
    QFETCH(int, shownDay);
    QFETCH(int, daysAhead);
    QFETCH(bool, dayDone);
    ReadingPlan plan = thirtyDays();
    readDays(plan, daysRead, firstDay);

    const PlanProgress progress = schedule().progress(plan, day(today));

    // progress.day is a 0-based index, while shownDay in the table is 1-based.
    QCOMPARE(progress.day, shownDay - 1);
    QCOMPARE(progress.portion, plan.days[shownDay - 1].portion);
    QCOMPARE(progress.daysAhead, daysAhead);
    QCOMPARE(progress.dayRead == 1.0, dayDone);
    // Days differ in size, so planRead is only compared to within 0.02 of daysRead / 30.
    QVERIFY(qAbs(progress.planRead - daysRead / 30.0) < 0.02);
    // With no partly read day, reading resumes at the first verse of the shown portion.
    QCOMPARE(progress.resumeVerse, progress.portion.first);
}

void TestPlanSchedule::aDayIsReadOnlyWhenEachOfItsRangesIs() {
    ReadingPlan plan = thirtyDays();
    const QList<VerseSpan> ranges = wholePlanText().rangesWithin(plan.days[0].portion);
    // More than three ranges leaves the day partly read when one range is left out.
    QVERIFY(ranges.size() > 3);
    // All but the second range: where the reader stopped is the range left out.
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        if (i != 1)
            QVERIFY(schedule().record(plan, ranges[i], firstDay));
    }
    PlanProgress progress = schedule().progress(plan, firstDay);
    // readOn stays invalid until every range of the day has been recorded.
    QVERIFY(!plan.days[0].readOn.isValid());
    QVERIFY(progress.dayRead > 0.5 && progress.dayRead < 1);
    QCOMPARE(progress.resumeVerse, ranges[1].first);
    // record returns false when the range was already recorded.
    QVERIFY(!schedule().record(plan, ranges[0], firstDay)); // nothing new

    // Marked read by hand: the whole portion at once.
    QVERIFY(schedule().record(plan, plan.days[0].portion, firstDay));
    progress = schedule().progress(plan, firstDay);
    QCOMPARE(plan.days[0].readOn, firstDay);
    QCOMPARE(progress.dayRead, 1.0);
}

void TestPlanSchedule::missedDaysSpreadAgainOrMoveTheEnd_data() {
    QTest::addColumn<bool>("keepEnd");
    QTest::newRow("keep the end date") << true;
    QTest::newRow("keep the daily amount") << false;
}

void TestPlanSchedule::missedDaysSpreadAgainOrMoveTheEnd() {
    QFETCH(bool, keepEnd);
    ReadingPlan plan = thirtyDays();
    // Three days are read, all on day 2. On day 7 the plan days 4 to 6 lie before today unread, so
    // daysAhead is −3.
    readDays(plan, 3, day(2));
    const QList<PlanDay> before = plan.days;
    const QDate today = day(7); // days 4 to 6 missed
    QCOMPARE(schedule().progress(plan, today).daysAhead, -3);

    if (keepEnd)
        schedule().spreadAgain(plan, today);
    else
        schedule().moveEnd(plan, today);

    const PlanProgress progress = schedule().progress(plan, today);
    QCOMPARE(progress.daysAhead, 0);
    // Index 3 is plan day 4, the first day left unread.
    QCOMPARE(progress.day, 3);
    QCOMPARE(progress.portion.first, before[3].portion.first);
    // The days read stay as they were.
    QCOMPARE(plan.days.mid(0, 3), before.mid(0, 3));
    QCOMPARE(plan.days[3].date, today);
    QCOMPARE(plan.days.back().portion.last, wholeText.last);
    if (keepEnd) {
        QCOMPARE(plan.endDate(), before.back().date);
        // The end stays on the date of the old day 30. Day 4 now falls on day(7), so day(7) to
        // day(30) gives 24 days after the 3 already read.
        QCOMPARE(plan.days.size(), 3 + 24);
        // Fewer days hold the same remaining text, so each portion grows.
        QVERIFY(plan.days[3].portion.last > before[3].portion.last);
    } else {
        // All 30 portions are kept, and from day 4 on every day moves 3 dates later.
        QCOMPARE(plan.endDate(), before.back().date.addDays(3));
        QCOMPARE(plan.days.size(), 30);
        QCOMPARE(plan.days[3].portion, before[3].portion);
    }
    for (qsizetype i = 1; i < plan.days.size(); ++i) {
        QCOMPARE(plan.days[i].portion.first, plan.days[i - 1].portion.last + 1);
        // Day 3 keeps its old date, day(3), while day 4 moves to day(7), a gap of 4; every other
        // pair of days is 1 day apart.
        QCOMPARE(plan.days[i - 1].date.daysTo(plan.days[i].date), i == 3 ? 4 : 1);
    }
}

void TestPlanSchedule::aClockMovedBackUnreadsNothing() {
    ReadingPlan plan = thirtyDays();
    readDays(plan, 2, day(2));
    // The clock goes back a day: both days stay read, and day 1 is the reader's day again.
    const PlanProgress progress = schedule().progress(plan, day(1));
    QCOMPARE(plan.days[1].readOn, day(2));
    QCOMPARE(progress.daysAhead, 1);
    QCOMPARE(progress.day, 0);
    QCOMPARE(progress.dayRead, 1.0);
    // Recording day 1 again adds nothing, so record returns false and keeps the date it was first
    // read.
    QVERIFY(!schedule().record(plan, plan.days[0].portion, day(1)));
    QCOMPARE(plan.read.readOn(plan.days[1].portion.first), day(2));
}

void TestPlanSchedule::aPausedPlanResumesWhereItStood() {
    ReadingPlan plan = thirtyDays();
    readDays(plan, 1, day(1));
    // Day 1 is read, the plan is paused on day 2 and resumed on day 12. Plan day 2 is then due
    // with daysAhead 0, so the paused days count as missed for nothing.
    schedule().pause(plan, day(2));
    QVERIFY(plan.isPaused());
    schedule().resume(plan, day(12));
    QVERIFY(!plan.isPaused());
    const PlanProgress progress = schedule().progress(plan, day(12));
    QCOMPARE(progress.day, 1);
    QCOMPARE(progress.daysAhead, 0);
    QCOMPARE(plan.days[0].date, day(1));
}

void TestPlanSchedule::theLastDayFinishesThePlan() {
    ReadingPlan plan = schedule().make(QStringLiteral("p"), QStringLiteral("short"),
                                       {PlanText::indexOf({112, 1}), wholeText.last}, day(1), 3);
    QCOMPARE(plan.days.size(), 3);
    readDays(plan, 2, day(1));
    QVERIFY(!plan.isFinished());
    // Reading the first 3 days again on day(4) records days 1 and 2 a second time. Nothing is new,
    // so their readOn stays day(1).
    readDays(plan, 3, day(4));
    QCOMPARE(plan.finishedOn, day(4));
    const PlanProgress progress = schedule().progress(plan, day(5));
    // A finished plan reports day −1.
    QCOMPARE(progress.day, -1);
    QCOMPARE(progress.planRead, 1.0);
    // The history stays.
    QCOMPARE(plan.days[0].readOn, day(1));
    QCOMPARE(plan.days[2].readOn, day(4));
}

void TestPlanSchedule::theDayChangesAtLocalMidnight_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant"); // in UTC
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDateTime>("nextChange"); // in UTC

    const auto utc = [](int month, int dayOfMonth, int hour, int minute) {
        return QDateTime(QDate(2026, month, dayOfMonth), QTime(hour, minute), Qt::UTC);
    };
    // Berlin in winter is an hour ahead of UTC, so its midnight is 23:00 UTC.
    QTest::newRow("Berlin, a minute before midnight")
        << QByteArray("Europe/Berlin") << utc(1, 10, 22, 59) << QDate(2026, 1, 10)
        << utc(1, 10, 23, 0);
    QTest::newRow("Berlin, at midnight") << QByteArray("Europe/Berlin") << utc(1, 10, 23, 0)
                                         << QDate(2026, 1, 11) << utc(1, 11, 23, 0);
    // Clocks go forward at 02:00 on 29 March: that day has 23 hours.
    QTest::newRow("Berlin, the night clocks go forward")
        << QByteArray("Europe/Berlin") << utc(3, 28, 23, 30) << QDate(2026, 3, 29)
        << utc(3, 29, 22, 0);
    // The clocks went back that night, so the next midnight falls on winter time again, at 23:00
    // UTC.
    QTest::newRow("Berlin, the night clocks go back")
        << QByteArray("Europe/Berlin") << utc(10, 24, 23, 0) << QDate(2026, 10, 25)
        << utc(10, 25, 23, 0);
    // New York in summer is four hours behind UTC, so 00:30 UTC is still the evening of 31 May,
    // and midnight comes at 04:00 UTC.
    QTest::newRow("UTC midnight is still the evening in New York")
        << QByteArray("America/New_York") << utc(6, 1, 0, 30) << QDate(2026, 5, 31)
        << utc(6, 1, 4, 0);
    // Clocks skip midnight itself: the day begins at 01:00.
    QTest::newRow("Santiago, the night clocks skip midnight")
        << QByteArray("America/Santiago") << utc(9, 6, 2, 0) << QDate(2026, 9, 5)
        << utc(9, 6, 4, 0);
}

void TestPlanSchedule::theDayChangesAtLocalMidnight() {
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(QDate, day);
    QFETCH(QDateTime, nextChange);
    const PlanCalendar calendar{QTimeZone(zone)};
    QVERIFY(calendar.zone.isValid());

    QCOMPARE(calendar.dayOf(instant), day);
    const QDateTime change = calendar.nextDayChange(instant);
    QCOMPARE(change.toUTC(), nextChange);
    // The change must be the first instant of the new day: one second earlier still belongs to the
    // old day.
    QCOMPARE(calendar.dayOf(change), day.addDays(1));
    QCOMPARE(calendar.dayOf(change.addSecs(-1)), day);
}

QTEST_GUILESS_MAIN(TestPlanSchedule)
#include "tst_plan_schedule.moc"
