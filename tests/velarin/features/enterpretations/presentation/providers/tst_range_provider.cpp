/*
 * Tests rangeProvider through a RecordedApp whose range repository logs each request as "getSingle
 * <range>" or "getChapterRanges <chapter>" and counts finished answers. It can also hold, fail or
 * release answers. Each test watches the provider for one range and gets a holder. A load reads
 * the range first and then its chapter's ranges, and the previous and next range come only from
 * that second read. The tests check that order, that the range is shown before its neighbours, how
 * failures and retries end, and that a disposed holder asks for nothing more.
 */
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/range_provider.h"
#include "support/dispose_while_held.h"
#include "support/log_capture.h"
#include "support/range_pages.h"
#include "support/recorded_app.h"
#include "support/state_history.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The table writes 0 for "no neighbour"; this maps it to nullopt so it compares directly with
// getPrevRangeId and getNextRangeId.
std::optional<qint64> rangeIdOrNone(qint64 id) {
    return id == 0 ? std::nullopt : std::optional<qint64>(id);
}

// The one line a failed range read leaves in the log: it names the range and the failure.
void expectRangeFailure(qint64 rangeId, const QString &failure) {
    // The message must be expected before the read runs, so callers make this call before
    // watching.
    QTest::ignoreMessage(QtDebugMsg,
                         logLineWith({QStringLiteral("range %1").arg(rangeId), failure}));
}

} // namespace

class TestRangeProvider : public QObject {
    Q_OBJECT

private slots:
    // Neighbours are taken from the range's own chapter only. Shipped range 41, the last in
    // chapter 2, has no next range even though another chapter follows. Once fixture range 23 is
    // deleted, 22 and 24 become neighbours.
    void neighboursWithinTheChapter_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<QString>("changeSql");
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("previous"); // 0: none
        QTest::addColumn<qint64>("next");     // 0: none
        QTest::newRow("fixture, first")
            << Content::Fixture << QString() << qint64(21) << qint64(2) << qint64(0) << qint64(22);
        QTest::newRow("fixture, middle")
            << Content::Fixture << QString() << qint64(22) << qint64(2) << qint64(21) << qint64(23);
        QTest::newRow("fixture, last, English translation only")
            << Content::Fixture << QString() << qint64(24) << qint64(2) << qint64(23) << qint64(0);
        QTest::newRow("fixture, one-range chapter")
            << Content::Fixture << QString() << qint64(10) << qint64(1) << qint64(0) << qint64(0);
        QTest::newRow("fixture, neighbours by position, not by id")
            << Content::Fixture << QStringLiteral(R"(DELETE FROM "ranges" WHERE "id" = 23;)")
            << qint64(22) << qint64(2) << qint64(21) << qint64(24);
        QTest::newRow("shipped, one-range chapter before another chapter")
            << Content::Shipped << QString() << qint64(1) << qint64(1) << qint64(0) << qint64(0);
        QTest::newRow("shipped, first")
            << Content::Shipped << QString() << qint64(2) << qint64(2) << qint64(0) << qint64(3);
        QTest::newRow("shipped, middle")
            << Content::Shipped << QString() << qint64(20) << qint64(2) << qint64(19) << qint64(21);
        QTest::newRow("shipped, last, another chapter follows")
            << Content::Shipped << QString() << qint64(41) << qint64(2) << qint64(40) << qint64(0);
        QTest::newRow("shipped, last chapter") << Content::Shipped << QString() << qint64(556)
                                               << qint64(114) << qint64(0) << qint64(0);
    }
    void neighboursWithinTheChapter() {
        QFETCH(Content, content);
        QFETCH(QString, changeSql);
        QFETCH(qint64, rangeId);
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, previous);
        QFETCH(qint64, next);
        RecordedApp app(content);
        // The SQL is applied before watching, so the provider's very first read already sees the
        // changed database.
        if (!changeSql.isEmpty())
            executeSql(app.installation().documentPath(QStringLiteral("main.db")), changeSql);
        auto holder = app.container().watch(rangeProvider, rangeId);
        // Straight after watch no answer has arrived yet, so there are no neighbours to report.
        QVERIFY(!holder->hasPrevRange() && !holder->hasNextRange());

        // The range read and the chapter read must both finish. The second request takes the
        // chapter of the range just read, which is why the order is fixed.
        QTRY_COMPARE(app.ranges().finished, 2);
        QCOMPARE(app.ranges().requests,
                 QStringList({QStringLiteral("getSingle %1").arg(rangeId),
                              QStringLiteral("getChapterRanges %1").arg(chapterNumber)}));
        QCOMPARE(holder->state().range->id, rangeId);
        QCOMPARE(holder->state().range->chapter().id, chapterNumber);
        QVERIFY(!holder->state().loading);
        QCOMPARE(holder->hasPrevRange(), previous != 0);
        QCOMPARE(holder->hasNextRange(), next != 0);
        QCOMPARE(holder->getPrevRangeId(), rangeIdOrNone(previous));
        QCOMPARE(holder->getNextRangeId(), rangeIdOrNone(next));
    }

    // Answers are held until the history records, so every state change is captured. The first
    // state already shows range 22, not loading, with no chapter ranges. The second state adds 21
    // to 24.
    void rangeIsShownBeforeItsChapterRangesArrive() {
        RecordedApp app(Content::Fixture);
        app.ranges().hold();
        auto holder = app.container().watch(rangeProvider, qint64(22));
        StateHistory history(*holder);
        app.ranges().release();
        QTRY_COMPARE(app.ranges().finished, 2);

        QCOMPARE(history.states().size(), 2);
        const RangeState &shown = history.states().first();
        QCOMPARE(shown.range->id, 22);
        QVERIFY(!shown.loading);
        QVERIFY(shown.chapterRanges.isEmpty());
        QCOMPARE(idsOf(history.states().last().chapterRanges), QList<qint64>({21, 22, 23, 24}));
    }

    // A failed read ends the wait: the screen says so instead of showing the loading dots.
    void failedRangeReadEndsAsFailed_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no such range") << Content::Fixture << qint64(999) << "No element";
        QTest::newRow("two translations") << Content::Fixture << qint64(23) << "Too many elements";
        QTest::newRow("database refused")
            << Content::Refused << qint64(21) << "Unsupported content database version 7";
    }
    void failedRangeReadEndsAsFailed() {
        QFETCH(Content, content);
        QFETCH(qint64, rangeId);
        QFETCH(QString, failure);
        RecordedApp app(content);
        expectRangeFailure(rangeId, failure);
        auto holder = app.container().watch(rangeProvider, rangeId);

        // Only one request runs: after a failed range read the chapter ranges are never asked for.
        QTRY_COMPARE(app.ranges().finished, 1);
        QCOMPARE(app.ranges().requests, QStringList{QStringLiteral("getSingle %1").arg(rangeId)});
        // QTRY because the failed state may land after the finish count.
        QTRY_VERIFY(holder->state().failed);
        QVERIFY(!holder->state().loading);
        QVERIFY(!holder->state().range);
        QVERIFY(!holder->hasPrevRange() && !holder->hasNextRange());
    }

    // While getSingle answers fail the holder ends failed. After stopFailing, retry sets loading
    // and clears failed at once, since both are checked without waiting. It then reads the range
    // again and goes on to its chapter.
    void aRetryReadsTheRangeAgain() {
        RecordedApp app(Content::Fixture);
        app.ranges().failAnswersTo(QStringLiteral("getSingle"));
        expectRangeFailure(22, QStringLiteral("getSingle 22 failed as the test asked"));
        auto holder = app.container().watch(rangeProvider, qint64(22));
        QTRY_VERIFY(holder->state().failed);

        app.ranges().stopFailing();
        holder->retry();
        QVERIFY(holder->state().loading);
        QVERIFY(!holder->state().failed);
        QTRY_VERIFY(holder->hasNextRange());
        QCOMPARE(holder->state().range->id, 22);
        QCOMPARE(app.ranges().requests,
                 QStringList({"getSingle 22", "getSingle 22", "getChapterRanges 2"}));
    }

    // A failed chapter read keeps the range already shown and ends loading, but leaves it with no
    // neighbours.
    void failedChapterRangesLeaveTheRangeWithoutNeighbours() {
        RecordedApp app(Content::Fixture);
        app.ranges().failAnswersTo(QStringLiteral("getChapterRanges"));
        expectRangeFailure(22, QStringLiteral("getChapterRanges 2 failed as the test asked"));
        auto holder = app.container().watch(rangeProvider, qint64(22));

        QTRY_COMPARE(app.ranges().finished, 2);
        QCOMPARE(holder->state().range->id, 22);
        QVERIFY(!holder->state().loading);
        QVERIFY(holder->state().chapterRanges.isEmpty());
        QVERIFY(!holder->hasPrevRange() && !holder->hasNextRange());
    }

    // The holder is disposed while the range read is held, and the recorded requests stop at
    // "getSingle 22"; no chapter read follows.
    void disposedHolderAsksNothingMore() {
        RecordedApp app(Content::Fixture);
        QVERIFY(disposeWhileHeld(app, app.ranges(), rangeProvider, qint64(22)));
        QCOMPARE(app.ranges().requests, QStringList{"getSingle 22"});
    }
};

QTEST_GUILESS_MAIN(TestRangeProvider)
#include "tst_range_provider.moc"
