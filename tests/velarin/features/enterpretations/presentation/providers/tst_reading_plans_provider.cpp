/*
 * Tests ReadingPlans over a ReadingPlanStore kept in a temporary folder. Time comes from a clock
 * that returns m_now, with a Berlin calendar, and opening a verse only records the position in
 * m_opened. init runs before every test and resets the folder, the clock and that record. The
 * tests move m_now and call refreshDay to start new days. They feed places read, check labels,
 * progress and pace, and rebuild the plans from the same file to check what was stored.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/presentation/providers/reading_plans_provider.h"
#include "support/whole_plan_text.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velarin;

namespace {

// Every date in these tests is Berlin local time, so day boundaries fall at Berlin midnight.
const QTimeZone berlin("Europe/Berlin");

// All times are in 2026; minute defaults to 0.
QDateTime inBerlin(int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin);
}

} // namespace

// The plans as the views see them, on a clock the test moves: Berlin, around the night its
// clocks go forward (29 March 2026).
class TestReadingPlansProvider : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};
    // The clock lambda returns this value each time the plans ask, so assigning to it moves time.
    QDateTime m_now;
    // Each openToday call appends the position it would open here.
    QList<VersePosition> m_opened;

    // Every call builds a new store on the same JSON file and loads it first, so a second call
    // after a flush reads back what the first wrote.
    std::unique_ptr<ReadingPlans> makePlans() {
        auto store = std::make_unique<ReadingPlanStore>(
            m_folder.filePath(QStringLiteral("reading_plans.json")), m_fileWorker);
        store->load();
        auto plans = std::make_unique<ReadingPlans>(
            std::move(store), [this](VersePosition at) { m_opened.append(at); },
            PlanClock{[this] { return m_now; }, PlanCalendar{berlin}});
        plans->setText(wholePlanText());
        return plans;
    }

    // Each range of today's portion is at the top of the chapter for a moment.
    static void readTodaysRanges(ReadingPlans &plans) {
        for (const VerseSpan &range : wholePlanText().rangesWithin(todaysPortion(plans))) {
            const VersePosition first = PlanText::positionOf(range.first);
            const VersePosition last = PlanText::positionOf(range.last);
            plans.notePlaceRead(
                {ReadingPlace::Page::Chapter, first.chapter, first.verse, last.verse});
        }
    }

    // From the label, "今日：第1章 第1节 至 第2章 第141节".
    static VerseSpan todaysPortion(const ReadingPlans &plans) {
        // Static so the pattern is compiled once. It reads both ends of the portion from
        // todayLabel.
        static const QRegularExpression verses(
            QStringLiteral("第(\\d+)章 第(\\d+)节 至 第(\\d+)章 第(\\d+)节"));
        const QRegularExpressionMatch match = verses.match(plans.todayLabel());
        // A label without a portion gives an empty span rather than failing.
        if (!match.hasMatch())
            return {};
        return {PlanText::indexOf({match.captured(1).toInt(), match.captured(2).toInt()}),
                PlanText::indexOf({match.captured(3).toInt(), match.captured(4).toInt()})};
    }

private slots:
    // The folder is made again after removal so the store can write to it. The clock starts at
    // 21:00 on 28 March, three hours before the clocks go forward.
    void init() {
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        m_now = inBerlin(3, 28, 21);
        m_opened.clear();
    }

    void aThirtyDayPlanFollowsTheReadingAcrossDays() {
        std::unique_ptr<ReadingPlans> plans = makePlans();
        QVERIFY(!plans->todayShown());
        const QString id =
            plans->create(QStringLiteral("khatmah"), 1, 1, 114, 6, QStringLiteral("days"), 30);
        QVERIFY(!id.isEmpty());
        QVERIFY(plans->todayShown());
        QVERIFY2(plans->todayLabel().startsWith(QStringLiteral("今日：第1章 第1节 至 第2章 ")),
                 qPrintable(plans->todayLabel()));
        QCOMPARE(plans->dayProgress(), 0.0);
        const VerseSpan firstDay = todaysPortion(*plans);

        // The reader stops in the middle of the portion, then goes on from there.
        plans->openToday();
        QCOMPARE(m_opened.size(), 1);
        // The first openToday opens the start of the portion. After chapter 1 verses 1 to 7 are
        // noted, it opens 2:1, the first verse not yet read.
        QCOMPARE(m_opened.back(), (VersePosition{1, 1}));
        plans->notePlaceRead({ReadingPlace::Page::Chapter, 1, 1, 7});
        QVERIFY(plans->dayProgress() > 0 && plans->dayProgress() < 1);
        plans->openToday();
        QCOMPARE(m_opened.back(), (VersePosition{2, 1}));

        readTodaysRanges(*plans);
        QCOMPARE(plans->dayProgress(), 1.0);
        // One day's portion out of 30 puts the whole plan at about 1/30.
        QVERIFY(qAbs(plans->planProgress() - 1.0 / 30) < 0.01);
        QCOMPARE(plans->paceLabel(), QString());

        // Local midnight, the night the clocks go forward: day 2 begins.
        m_now = inBerlin(3, 29, 0, 0).addSecs(1);
        plans->refreshDay();
        // Day 2's portion begins at the verse right after day 1's last.
        QCOMPARE(todaysPortion(*plans).first, firstDay.last + 1);
        QCOMPARE(plans->dayProgress(), 0.0);

        // Two days missed.
        m_now = inBerlin(3, 31, 9);
        plans->refreshDay();
        // Day 2 on the 29th and the 30th both went unread, so on the 31st the plan is two days
        // behind.
        QCOMPARE(plans->paceLabel(), QStringLiteral("落后 2 天"));
        QVERIFY(plans->behind());
        // Keeping the daily amount clears the pace label, and today's portion still starts right
        // after day 1.
        plans->keepDailyAmount();
        QCOMPARE(plans->paceLabel(), QString());
        QCOMPARE(todaysPortion(*plans).first, firstDay.last + 1);

        // Marked read by hand, and the plan as a restart finds it.
        plans->markTodayRead();
        QCOMPARE(plans->dayProgress(), 1.0);
        const double planProgress = plans->planProgress();
        // Flushed before the plans are dropped so the file holds every change. The second
        // ReadingPlans then finds today read and two of the 30 days done: day 1 read in place and
        // today marked by hand.
        plans->store().flush();
        plans.reset();
        std::unique_ptr<ReadingPlans> again = makePlans();
        QVERIFY(again->todayShown());
        QCOMPARE(again->dayProgress(), 1.0);
        QCOMPARE(again->planProgress(), planProgress);
        QCOMPARE(again->plans().size(), 1);
        QCOMPARE(again->plans().first().toMap().value("state").toString(),
                 QStringLiteral("已读 2 / 30 天"));
    }

    // The paused plan, created last, is current, so no today is shown until study becomes current.
    // A Range place is noted for every running plan, khatmah and study alike, but never for the
    // paused one.
    void readingCountsForEveryRunningPlanButAPausedOne() {
        std::unique_ptr<ReadingPlans> plans = makePlans();
        const QString khatmah =
            plans->create(QStringLiteral("khatmah"), 1, 1, 114, 6, QStringLiteral("days"), 30);
        const QString study =
            plans->create(QStringLiteral("study"), 1, 1, 2, 286, QStringLiteral("pages"), 2);
        const QString paused =
            plans->create(QStringLiteral("paused"), 1, 1, 114, 6, QStringLiteral("part"), 1);
        plans->setPaused(paused, true);
        QVERIFY(!plans->todayShown()); // the paused plan is current
        plans->setCurrent(study);
        QVERIFY(plans->todayShown());

        plans->notePlaceRead({ReadingPlace::Page::Range, 1, 1, 7});
        QVERIFY(plans->store().plan(khatmah)->read.isRead(0));
        QVERIFY(plans->store().plan(study)->read.isRead(6));
        QVERIFY(!plans->store().plan(paused)->read.isRead(0));

        plans->remove(study);
        QCOMPARE(plans->plans().size(), 2);
    }

    // The day after day 1 is read, the plan is switched to 20 pages a day. Day 1 stays as it was,
    // and day 2 starts after day 1's portion on the next date. Zero days is refused, and change
    // returns false.
    void aChangedPlanKeepsTheDaysRead() {
        std::unique_ptr<ReadingPlans> plans = makePlans();
        const QString id =
            plans->create(QStringLiteral("khatmah"), 1, 1, 114, 6, QStringLiteral("days"), 30);
        readTodaysRanges(*plans);
        const PlanDay firstDay = plans->store().plan(id)->days.first();
        m_now = m_now.addDays(1);

        QVERIFY(plans->change(id, QStringLiteral("renamed"), QStringLiteral("pages"), 20));
        const ReadingPlan &changed = *plans->store().plan(id);
        QCOMPARE(changed.name, QStringLiteral("renamed"));
        QCOMPARE(changed.days.first(), firstDay);
        QCOMPARE(changed.days[1].portion.first, firstDay.portion.last + 1);
        QCOMPARE(changed.days[1].date, firstDay.date.addDays(1));
        QVERIFY(changed.days.size() > 25 && changed.days.size() < 35); // 20 of 604 pages a day
        QCOMPARE(changed.amount, (DailyAmount{DailyAmount::Unit::Page, 20}));
        QVERIFY(!plans->change(id, QString(), QStringLiteral("days"), 0));
    }

    // Every row starts at 2:1 with a start date of 1 March 2026. They end before the start, name
    // verse 287 of chapter 2, ask for zero days, use the unknown unit "verses", or give an end
    // date before today.
    void aPlanOutOfOrderOrOfNoLengthIsNotMade_data() {
        QTest::addColumn<int>("toChapter");
        QTest::addColumn<int>("toVerse");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("count");
        QTest::newRow("ends before it begins") << 1 << 1 << "days" << 30;
        QTest::newRow("a verse the chapter has not") << 2 << 287 << "days" << 30;
        QTest::newRow("no days") << 114 << 6 << "days" << 0;
        QTest::newRow("an unknown amount") << 114 << 6 << "verses" << 3;
        QTest::newRow("an end date before today") << 114 << 6 << "end_date" << 0;
    }

    void aPlanOutOfOrderOrOfNoLengthIsNotMade() {
        QFETCH(int, toChapter);
        QFETCH(int, toVerse);
        QFETCH(QString, length);
        QFETCH(int, count);
        std::unique_ptr<ReadingPlans> plans = makePlans();
        // A refused plan returns an empty id and nothing is stored.
        QCOMPARE(plans->create(QStringLiteral("x"), 2, 1, toChapter, toVerse, length, count,
                               QDate(2026, 3, 1)),
                 QString());
        QVERIFY(plans->plans().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReadingPlansProvider)
#include "tst_reading_plans_provider.moc"
