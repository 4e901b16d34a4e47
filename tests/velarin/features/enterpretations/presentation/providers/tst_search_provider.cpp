/*
 * Tests SearchProvider through a RecordedApp, whose ranges repository records each request as text
 * so the tests can check what was asked and in what order. A watched search first asks for the
 * match count, then fetches one match per request at offsets 0, 1 and so on. A request past the
 * last match marks the end. The tests also check that load and requestMore add nothing while a
 * request is in flight, that a disposed entry starts over when watched again, and that a failure
 * stops all further requests.
 */
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/search_provider.h"
#include "support/await_task.h"
#include "support/dispose_while_held.h"
#include "support/log_capture.h"
#include "support/range_pages.h"
#include "support/recorded_app.h"
#include "support/state_history.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The requests of a search read to its end: the count, then offsets 0 to `matchCount`.
QStringList searchRequests(const QString &query, qint64 matchCount) {
    // For example, two matches give the count request plus searches at offsets 0, 1 and 2. The
    // extra request past the last match is the one that finds the end.
    QStringList requests{QStringLiteral("searchResultCount ") + query};
    for (qint64 offset = 0; offset <= matchCount; ++offset)
        requests << QStringLiteral("search 1 %1 %2").arg(offset).arg(query);
    return requests;
}

} // namespace

class TestSearchProvider : public QObject {
    Q_OBJECT

private slots:
    void readsTheCountThenEveryMatchOneRequestAtATime_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("rangeIds");
        QTest::newRow("shipped, three matches")
            << Content::Shipped << QStringLiteral("石榴") << QList<qint64>{113, 118, 468};
        QTest::newRow("shipped, no match")
            << Content::Shipped << QStringLiteral("不存在的词") << QList<qint64>{};
        QTest::newRow("fixture, verses and an explanation of one range")
            << Content::Fixture << QStringLiteral("رحمة") << QList<qint64>{21};
        QTest::newRow("fixture, explanations of two ranges")
            << Content::Fixture << QStringLiteral("解释") << QList<qint64>{10, 21};
    }
    void readsTheCountThenEveryMatchOneRequestAtATime() {
        QFETCH(Content, content);
        QFETCH(QString, query);
        QFETCH(QList<qint64>, rangeIds);
        RecordedApp app(content);
        auto holder = app.container().watch(searchProvider, query);
        StateHistory history(*holder);

        // Once watched, the provider asks for its first match by itself, so wait for that before
        // loading more.
        QTRY_VERIFY(!holder->state().rangesLoading);
        // The cap makes a provider that never reaches the end fail the comparisons instead of
        // looping forever.
        constexpr int enough = 100;
        for (int request = 0; request < enough && !holder->state().isEnd; ++request)
            awaitTask(holder->load());

        const SearchState &state = holder->state();
        QVERIFY(state.isEnd);
        QCOMPARE(idsOf(state.ranges), rangeIds);
        QCOMPARE(state.count, rangeIds.size());
        // The offset moves on by one per request, including the empty one that found the end, so
        // it ends one past the match count.
        QCOMPARE(state.offset, rangeIds.size() + 1);
        QCOMPARE(state.limit, 1);
        QCOMPARE(app.ranges().requests, searchRequests(query, rangeIds.size()));
        // At some point the count was shown with no ranges yet and the first match still loading,
        // so the count request is answered before any match.
        QVERIFY(history.any([&](const SearchState &shown) {
            return shown.count == rangeIds.size() && shown.ranges.isEmpty() && shown.rangesLoading;
        }));
    }

    void loadWhileARequestIsInFlightAsksNothing() {
        RecordedApp app(Content::Fixture);
        // Holding the repository keeps requests from finishing, so the count request stays in
        // flight.
        app.ranges().hold();
        auto holder = app.container().watch(searchProvider, QStringLiteral("解释"));
        QVERIFY(holder->state().rangesLoading);

        // Neither load nor requestMore may add a request while the count is outstanding.
        awaitTask(holder->load());
        holder->requestMore();
        QCOMPARE(app.ranges().requests, QStringList{"searchResultCount 解释"});

        // Once released, the provider fetches the first match at offset 0 on its own.
        app.ranges().release();
        QTRY_VERIFY(!holder->state().rangesLoading);
        QCOMPARE(app.ranges().requests, QStringList({"searchResultCount 解释", "search 1 0 解释"}));
        QCOMPARE(idsOf(holder->state().ranges), QList<qint64>{10});
        QCOMPARE(holder->state().offset, 1);
    }

    void searchingAgainAfterTheScreenClosedStartsOver() {
        RecordedApp app(Content::Fixture);
        // The entry is disposed while its count request is held, and only that request was
        // recorded.
        QVERIFY(disposeWhileHeld(app, app.ranges(), searchProvider, QStringLiteral("解释")));
        QCOMPARE(app.ranges().requests, QStringList{"searchResultCount 解释"});

        auto again = app.container().watch(searchProvider, QStringLiteral("解释"));
        // A new watcher starts from count 0 rather than the disposed entry's results, and the
        // count is asked for a second time.
        QCOMPARE(again->state().count, 0);
        QTRY_VERIFY(!again->state().rangesLoading);
        QCOMPARE(again->state().count, 2);
        QCOMPARE(app.ranges().requests.count("searchResultCount 解释"), 2);
    }

    // A failed request ends the search as failed, so the screen can say so; nothing more is
    // asked of it.
    void aFailedRequestEndsTheSearch_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("error");
        QTest::newRow("the database refuses to open")
            << Content::Refused << QStringLiteral("解释")
            << QStringLiteral("Unsupported content database version 7");
        // 17 000 characters of three bytes each: past SQLite's 50 000-byte LIKE pattern.
        QTest::newRow("a text past the pattern limit")
            << Content::Shipped << QStringLiteral("真").repeated(17000)
            << QStringLiteral("LIKE or GLOB pattern too complex");
    }
    void aFailedRequestEndsTheSearch() {
        QFETCH(Content, content);
        QFETCH(QString, query);
        QFETCH(QString, error);
        RecordedApp app(content);
        // The failure is logged at debug level with the error text. ignoreMessage both silences
        // the line and fails the test if the line never appears.
        QTest::ignoreMessage(QtDebugMsg, logLineWith({"failed", error}));
        auto holder = app.container().watch(searchProvider, query);
        // Wait for the single request to finish before checking the state it left.
        QTRY_COMPARE(app.ranges().finished, 1);

        QTRY_VERIFY(holder->state().failed);
        QVERIFY(!holder->state().rangesLoading);
        QVERIFY(holder->state().ranges.isEmpty());
        // After a failure, load and requestMore ask nothing more and the offset stays at 0.
        awaitTask(holder->load());
        holder->requestMore();
        QCOMPARE(app.ranges().requests, QStringList{"searchResultCount " + query});
        QCOMPARE(holder->state().offset, 0);
    }
};

QTEST_GUILESS_MAIN(TestSearchProvider)
#include "tst_search_provider.moc"
