/*
 * Tests VersesProvider, a family keyed by range id whose entries read a range's verses through the
 * verses repository of a RecordedApp. Two watchers of one id share one entry and one request. An
 * entry no longer watched is disposed, so watching it again reads again. A failed read leaves the
 * list empty with failed set, and retry clears failed and reads once more.
 */
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/verses_provider.h"
#include "support/dispose_while_held.h"
#include "support/log_capture.h"
#include "support/recorded_app.h"
#include "support/verse_orders.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

class TestVersesProvider : public QObject {
    Q_OBJECT

private slots:
    void twoWatchersShareOneEntryAndOneRead_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<QList<qint64>>("orders");
        QTest::newRow("fixture, stored out of order")
            << Content::Fixture << qint64(21) << QList<qint64>{1, 2, 3};
        QTest::newRow("fixture, no verses") << Content::Fixture << qint64(50) << QList<qint64>{};
        QTest::newRow("shipped, first chapter")
            << Content::Shipped << qint64(1) << QList<qint64>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("shipped, inside a chapter")
            << Content::Shipped << qint64(30) << QList<qint64>{229, 230, 231};
    }
    void twoWatchersShareOneEntryAndOneRead() {
        QFETCH(Content, content);
        QFETCH(qint64, rangeId);
        QFETCH(QList<qint64>, orders);
        RecordedApp app(content);
        // Holding keeps the read unfinished, so both watchers attach before any verses arrive.
        app.verses().hold();
        auto first = app.container().watch(versesProvider, rangeId);
        auto second = app.container().watch(versesProvider, rangeId);
        // The same pointer shows the second watch reuses the first entry.
        QCOMPARE(second.get(), first.get());
        QVERIFY(first->state().verses.isEmpty());
        QSignalSpy changes(first.get(), &VersesProvider::stateChanged);

        app.verses().release();
        QTRY_COMPARE(app.verses().finished, 1);
        // A single change signal means the verses arrive as one state, not one by one.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(app.verses().requests, QStringList{QStringLiteral("get %1").arg(rangeId)});
        // Orders come back ascending even for range 21, whose verses are stored out of order.
        QCOMPARE(ordersOf(second->state().verses), orders);
        for (const Verse &verse : second->state().verses)
            QCOMPARE(verse.rangeId, rangeId);
    }

    void entryOfARangeNoLongerShownIsDisposed() {
        RecordedApp app(Content::Fixture);
        // The entry is disposed while its read is held, so watching again must read a second time,
        // giving two get requests.
        QVERIFY(disposeWhileHeld(app, app.verses(), versesProvider, qint64(21)));

        auto shownAgain = app.container().watch(versesProvider, qint64(21));
        QVERIFY(shownAgain->state().verses.isEmpty());
        QTRY_COMPARE(shownAgain->state().verses.size(), 3);
        QCOMPARE(app.verses().requests, QStringList({"get 21", "get 21"}));
    }

    void failedReadLeavesNoVersesAndEndsAsFailed() {
        RecordedApp app(Content::Refused);
        // The expected log line names the verses, the range and the error text.
        QTest::ignoreMessage(QtDebugMsg, logLineWith({"verses", "range 21",
                                                      "Unsupported content database version 7"}));
        auto holder = app.container().watch(versesProvider, qint64(21));
        QTRY_COMPARE(app.verses().finished, 1);
        QVERIFY(holder->state().verses.isEmpty());
        QTRY_VERIFY(holder->state().failed);
    }

    void aRetryReadsTheVersesAgain() {
        RecordedApp app(Content::Fixture);
        // Every get fails until stopFailing is called, so the first read ends as failed.
        app.verses().failAnswersTo(QStringLiteral("get"));
        QTest::ignoreMessage(QtDebugMsg, logLineWith({"verses", "range 21", "failed"}));
        auto holder = app.container().watch(versesProvider, qint64(21));
        QTRY_VERIFY(holder->state().failed);

        app.verses().stopFailing();
        holder->retry();
        // retry clears failed at once, before the new read finishes.
        QVERIFY(!holder->state().failed);
        QTRY_COMPARE(holder->state().verses.size(), 3);
        QCOMPARE(app.verses().requests, QStringList({"get 21", "get 21"}));
    }
};

QTEST_GUILESS_MAIN(TestVersesProvider)
#include "tst_verses_provider.moc"
