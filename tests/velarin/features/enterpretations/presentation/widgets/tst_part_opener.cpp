/*
 * Checks opening a part from the drawer. openPart looks up the range holding the part's first
 * verse through the range repository and replaces the page with that range. PartOpener is the
 * view-side object that starts it and logs failures. The fixture wires a RecordingNavigator into
 * the shipped content so requests and navigations compare as strings.
 */
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/widgets/part_opener.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/recorded_app.h"
#include "support/recording_navigator.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

// The shipped content with a recording navigator in place of the content navigator.
struct PartsFixture {
    RecordedApp app{Content::Shipped};
    RecordingNavigator navigator;

    PartsFixture() {
        // The recording navigator stands in for both slots, so every navigation ends up in its
        // call list.
        app.container().read(navigationServiceProvider).registerNavigators(&navigator, &navigator);
    }
};

class TestPartOpener : public QObject {
    Q_OBJECT

private slots:
    // Each row gives where a part starts. Part 2 begins at chapter 2, verse 142, inside a range,
    // so the opened range must merely contain it.
    void opensTheRangeThatHoldsThePartsFirstVerse_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<qint64>("chapter");
        QTest::addColumn<qint64>("verse");
        QTest::newRow("first part, first range") << 1 << qint64(1) << qint64(1);
        QTest::newRow("second part, within a range") << 2 << qint64(2) << qint64(142);
        QTest::newRow("last part") << 30 << qint64(78) << qint64(1);
    }

    void opensTheRangeThatHoldsThePartsFirstVerse() {
        QFETCH(int, part);
        QFETCH(qint64, chapter);
        QFETCH(qint64, verse);
        PartsFixture fixture;

        awaitTask(openPart(fixture.app.container(), part));

        // One look-up for the starting verse, then a single replace. The range id is the third
        // space-separated word of the call and is fetched back to check its chapter and verse
        // span.
        QCOMPARE(fixture.app.ranges().requests,
                 QStringList{QStringLiteral("getVerseRangeId %1 %2").arg(chapter).arg(verse)});
        QCOMPARE(fixture.navigator.calls.size(), 1);
        const QString call = fixture.navigator.calls.first();
        QVERIFY2(call.startsWith(QStringLiteral("replace /range ")), qPrintable(call));
        const qint64 rangeId = call.section(QLatin1Char(' '), 2).toLongLong();
        RangeRepository &ranges = fixture.app.container().read(rangeRepositoryProvider);
        const Range range = awaitTask(ranges.getSingle(rangeId));
        QCOMPARE(range.chapterNumber, chapter);
        QVERIFY(range.fromVerseNumber <= verse && verse <= range.toVerseNumber);
    }

    // Parts run 1 to 30; anything else fails with "There is no part N" before the repository is
    // asked.
    void partsOutsideOneToThirtyAskNothing_data() {
        QTest::addColumn<int>("part");
        QTest::newRow("0, the empty entry") << 0;
        QTest::newRow("31, the end marker") << 31;
    }

    void partsOutsideOneToThirtyAskNothing() {
        QFETCH(int, part);
        PartsFixture fixture;
        QCOMPARE(failureOf(openPart(fixture.app.container(), part)),
                 QStringLiteral("There is no part %1").arg(part));
        QVERIFY(fixture.app.ranges().requests.isEmpty());
        QVERIFY(fixture.navigator.calls.isEmpty());
    }

    void aFailedLookUpNavigatesNowhere() {
        PartsFixture fixture;
        // Every getVerseRangeId answer now fails, so part 2's look-up reports the repository's
        // failure and no navigation follows.
        fixture.app.ranges().failAnswersTo(QStringLiteral("getVerseRangeId"));
        QCOMPARE(failureOf(openPart(fixture.app.container(), 2)),
                 QStringLiteral("getVerseRangeId 2 142 failed as the test asked"));
        QVERIFY(fixture.navigator.calls.isEmpty());
    }

    // The answer comes from the database thread; the reader may have moved on before it.
    void opensNothingOnceTheReaderHasMovedOn_data() {
        QTest::addColumn<bool>("anotherPage");
        QTest::addColumn<QStringList>("navigation");
        QTest::newRow("a chapter chosen meanwhile") << true << QStringList{"replace /chapter 5"};
        QTest::newRow("another part chosen: the last one opens")
            << false << QStringList{"replace /range 1"};
    }
    void opensNothingOnceTheReaderHasMovedOn() {
        QFETCH(bool, anotherPage);
        QFETCH(QStringList, navigation);
        PartsFixture fixture;
        NavigationService &navigationService =
            fixture.app.container().read(navigationServiceProvider);

        // Part 30 is started but not awaited. A chapter pushed meanwhile wins, and a second part
        // chosen meanwhile opens instead, giving range 1 for part 1.
        QCoro::Task<> first = openPart(fixture.app.container(), 30);
        if (anotherPage) {
            navigationService.pushNamedAndRemoveAll(QStringLiteral("/chapter"), qint64(5));
            awaitTask(std::move(first));
        } else {
            QCoro::Task<> second = openPart(fixture.app.container(), 1);
            awaitTask(std::move(first));
            awaitTask(std::move(second));
        }

        QCOMPARE(fixture.navigator.calls, navigation);
    }

    // From the view the failure goes to the log and no further.
    void theViewsActionLogsAFailure() {
        PartsFixture fixture;
        fixture.app.ranges().failAnswersTo(QStringLiteral("getVerseRangeId"));
        LogCapture log;
        PartOpener opener(fixture.app.container());

        // open returns before the look-up ends, so QTRY waits for the repository to finish once
        // and for the log line to appear.
        opener.open(3);

        QTRY_COMPARE(fixture.app.ranges().finished, 1);
        QTRY_VERIFY(log.contains(QStringLiteral("Opening part 3 failed")));
        QVERIFY(fixture.navigator.calls.isEmpty());
    }

    // A view that handed the opener no providers gets a line in the log, not a crash.
    void anOpenerGivenNoProvidersOpensNothing() {
        PartsFixture fixture;
        LogCapture log;
        // Default-constructed, the opener has no container, so open only writes a log line naming
        // PartOpener and no providers.
        PartOpener opener;

        opener.open(3);

        QVERIFY(log.contains(logLineWith({"PartOpener", "no providers"})));
        QCOMPARE(fixture.app.ranges().requests, QStringList());
        QVERIFY(fixture.navigator.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPartOpener)
#include "tst_part_opener.moc"
