/*
 * Drives a ChapterProvider through a RecordedApp whose repository probes record each request as a
 * string and can hold, release or fail answers on demand, so each test checks both the requests
 * made and the resulting ChapterState. A holder comes from watch, which is shared per chapter
 * number, or from watchFresh, which gives a separate holder. Ranges are paged one at a time:
 * loadNextRange and requestNextRange move forward by offset, loadFromVerse jumps to the range
 * holding a verse, and loadEarlierRange walks back from firstOffset. The chapter and its
 * introduction are read apart from the ranges, and the tests check that neither write loses the
 * other, that disposal stops further requests, and that retry re-reads what failed.
 */
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/chapter_provider.h"
#include "support/await_task.h"
#include "support/dispose_while_held.h"
#include "support/log_capture.h"
#include "support/range_pages.h"
#include "support/recorded_app.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The range requests of a chapter read to its end: offsets 0 to `rangeCount`, one range each.
QStringList rangeRequests(qint64 chapterNumber, qint64 rangeCount) {
    QStringList requests;
    // Reading to the end takes one request past the last range, the one that finds the end, so
    // rangeCount ranges give rangeCount + 1 requests; for example, chapter 1 with one range
    // expects "get 1 1 0" and "get 1 1 1".
    for (qint64 offset = 0; offset <= rangeCount; ++offset)
        requests << QStringLiteral("get %1 1 %2").arg(chapterNumber).arg(offset);
    return requests;
}

// Inclusive at both ends: idsFrom(2, 41) gives the 40 ids 2 through 41, and a first greater than
// last gives an empty list.
QList<qint64> idsFrom(qint64 first, qint64 last) {
    QList<qint64> ids;
    for (qint64 id = first; id <= last; ++id)
        ids << id;
    return ids;
}

// The one line a failed chapter read leaves in the log: it names the chapter and the failure.
void expectChapterFailure(qint64 chapterNumber, const QString &failure) {
    // ignoreMessage keeps the line out of the output and fails the test if it is never emitted, so
    // it must be called before the watch that starts the read.
    QTest::ignoreMessage(QtDebugMsg,
                         logLineWith({QStringLiteral("chapter %1").arg(chapterNumber), failure}));
}

void readToTheEnd(ChapterProvider &holder) {
    // The cap of 1000 requests stops a provider that never reports isEnd from looping forever; the
    // QVERIFY below then reports it.
    constexpr int enough = 1000;
    for (int request = 0; request < enough && !holder.state().isEnd; ++request)
        awaitTask(holder.loadNextRange());
    QVERIFY(holder.state().isEnd);
}

} // namespace

class TestChapterProvider : public QObject {
    Q_OBJECT

private slots:
    void readsTheChapterAndItsIntroductionOneAfterTheOther_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<qint64>("chapterNumber");
        // The fixture row covers an introduction in another language, and the two shipped rows
        // cover the first and last chapters of the real data.
        QTest::newRow("fixture, introduction in another language") << Content::Fixture << qint64(1);
        QTest::newRow("shipped, first chapter") << Content::Shipped << qint64(1);
        QTest::newRow("shipped, last chapter") << Content::Shipped << qint64(114);
    }
    void readsTheChapterAndItsIntroductionOneAfterTheOther() {
        QFETCH(Content, content);
        QFETCH(qint64, chapterNumber);
        RecordedApp app(content);
        RepositoryProbe &chapters = app.chapters();
        // Holding the chapter repository leaves getSingle unanswered, so the loading state can be
        // seen before anything arrives.
        chapters.hold();
        auto holder = app.container().watch(chapterProvider, chapterNumber);
        QVERIFY(holder->state().loading);
        // While the chapter is unanswered only getSingle has been asked, so the introduction
        // request waits for the chapter's answer.
        QTRY_COMPARE(chapters.requests,
                     QStringList{QStringLiteral("getSingle %1").arg(chapterNumber)});

        chapters.release();
        QTRY_VERIFY(!holder->state().loading);
        // The introduction is asked after the chapter, so it is the last request in the log.
        QCOMPARE(chapters.requests.last(), QStringLiteral("getIntroduction %1").arg(chapterNumber));
        QCOMPARE(holder->state().chapter->id, chapterNumber);
        QCOMPARE(holder->state().chapterIntroduction->chapterNumber, chapterNumber);
    }

    void readsEveryRangeOneRequestAtATime_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<QList<qint64>>("rangeIds");
        QTest::addColumn<QString>("chapterFailure");
        // Chapter 2 of the fixture yields ids 21 to 23 with one range skipped, and its chapter
        // read fails with the given log line while its ranges still load.
        QTest::newRow("fixture, a range without Chinese translation left out")
            << Content::Fixture << qint64(2) << QList<qint64>{21, 22, 23}
            << QStringLiteral("Too many elements");
        QTest::newRow("fixture, no ranges")
            << Content::Fixture << qint64(3) << QList<qint64>{} << QStringLiteral("No element");
        // An empty failure string means no log line is expected; idsFrom(2, 41) lists the 40
        // ranges of the longest shipped chapter.
        QTest::newRow("shipped, the longest chapter")
            << Content::Shipped << qint64(2) << idsFrom(2, 41) << QString();
        QTest::newRow("shipped, one range")
            << Content::Shipped << qint64(1) << QList<qint64>{1} << QString();
    }
    void readsEveryRangeOneRequestAtATime() {
        QFETCH(Content, content);
        QFETCH(qint64, chapterNumber);
        QFETCH(QList<qint64>, rangeIds);
        QFETCH(QString, chapterFailure);
        RecordedApp app(content);
        // Only rows that expect a chapter failure register the log line, because registering it
        // where nothing is logged would fail the row.
        if (!chapterFailure.isEmpty())
            expectChapterFailure(chapterNumber, chapterFailure);
        auto holder = app.container().watch(chapterProvider, chapterNumber);

        readToTheEnd(*holder);
        const ChapterState &state = holder->state();
        QCOMPARE(idsOf(state.ranges), rangeIds);
        // After the end, offset is one past the last range: three ranges end at offset 4, and no
        // ranges end at offset 1.
        QCOMPARE(state.offset, rangeIds.size() + 1);
        // A limit of 1 matches the middle number of every "get chapter 1 offset" request.
        QCOMPARE(state.limit, 1);
        QVERIFY(!state.rangesLoading);
        QCOMPARE(app.ranges().requests, rangeRequests(chapterNumber, rangeIds.size()));
        // Each range's translation must belong to that same range id.
        for (const Range &range : state.ranges)
            QCOMPARE(range.translation().rangeId, range.id);
        // Ranges do not wait for the chapter, nor fail with it.
        QTRY_COMPARE(app.chapters().finished, 2);
    }

    // The first range usually arrives while the chapter is still being read; neither write may
    // lose what the other wrote.
    void rangesAndChapterArrivingInEitherOrderAreBothKept() {
        RecordedApp app(Content::Fixture);
        // Holding the chapter lets the first range arrive first, the order in which a lost write
        // would show.
        app.chapters().hold();
        auto holder = app.container().watch(chapterProvider, qint64(1));

        // The range read completes while the chapter is still held, so loading stays true
        // afterwards.
        awaitTask(holder->loadNextRange());
        QCOMPARE(idsOf(holder->state().ranges), QList<qint64>{10});
        QVERIFY(holder->state().loading);
        QCOMPARE(app.chapters().requests, QStringList{"getSingle 1"});

        app.chapters().release();
        QTRY_VERIFY(!holder->state().loading);
        QCOMPARE(holder->state().chapter->id, 1);
        // After the chapter lands, the range written earlier is still there and offset is still 1.
        QCOMPARE(idsOf(holder->state().ranges), QList<qint64>{10});
        QCOMPARE(holder->state().offset, 1);
    }

    void twoCallsBeforeTheFirstAnswerMakeOneRequest() {
        RecordedApp app(Content::Fixture);
        RepositoryProbe &ranges = app.ranges();
        ranges.hold();
        auto holder = app.container().watch(chapterProvider, qint64(1));

        // The second call comes while the first is held; the test expects it to add no request, so
        // offset ends at 1, not 2.
        holder->requestNextRange();
        holder->requestNextRange();
        QVERIFY(holder->state().rangesLoading);
        ranges.release();
        QTRY_VERIFY(!holder->state().rangesLoading);

        QCOMPARE(ranges.requests, QStringList{"get 1 1 0"});
        QCOMPARE(idsOf(holder->state().ranges), QList<qint64>{10});
        QCOMPARE(holder->state().offset, 1);
    }

    void viewsOfOneChapterShareItsHolderUntilTheLastLetsGo() {
        RecordedApp app(Content::Fixture);
        auto first = app.container().watch(chapterProvider, qint64(1));
        awaitTask(first->loadNextRange());

        // A second watch of the same chapter returns the same object, already holding range 10.
        auto second = app.container().watch(chapterProvider, qint64(1));
        QCOMPARE(second.get(), first.get());
        QCOMPARE(idsOf(second->state().ranges), QList<qint64>{10});
        first.reset();
        // liveEntries counts the entries still held, and it drops to 0 only after both pointers
        // are reset.
        QCOMPARE(app.container().liveEntries(chapterProvider), 1u);
        second.reset();
        QCOMPARE(app.container().liveEntries(chapterProvider), 0u);

        // A watch after the last release starts over at offset 0 with no ranges, so the first page
        // is asked again, giving two identical "get 1 1 0" requests.
        auto reopened = app.container().watch(chapterProvider, qint64(1));
        QCOMPARE(reopened->state().offset, 0);
        QVERIFY(reopened->state().ranges.isEmpty());
        awaitTask(reopened->loadNextRange());
        QCOMPARE(app.ranges().requests, QStringList({"get 1 1 0", "get 1 1 0"}));
    }

    void disposedHolderAsksAndWritesNothingMore_data() {
        QTest::addColumn<bool>("duringARange");
        QTest::newRow("while the chapter is read") << false;
        QTest::newRow("while a range is read") << true;
    }
    void disposedHolderAsksAndWritesNothingMore() {
        QFETCH(bool, duringARange);
        RecordedApp app(Content::Fixture);
        // With duringARange the range probe is held and the lambda starts a range read on the
        // holder; otherwise the chapter probe is held during the chapter read.
        RepositoryProbe &held = duringARange ? app.ranges() : app.chapters();
        QVERIFY(
            disposeWhileHeld(app, held, chapterProvider, qint64(1), [&](ChapterProvider &holder) {
                if (duringARange)
                    holder.requestNextRange();
            }));
        // In both rows the chapter read ends once and getIntroduction is never asked, so nothing
        // follows disposal.
        QTRY_COMPARE(app.chapters().finished, 1);
        QCOMPARE(app.chapters().requests, QStringList{"getSingle 1"});
        QCOMPARE(held.finished, 1);
        QCOMPARE(app.container().liveEntries(chapterProvider), 0u);
    }

    // A failed read ends the wait: the screen says so instead of showing the loading dots.
    void failedChapterReadEndsAsFailed_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<int>("requestCount");
        QTest::addColumn<QString>("failure");
        // requestCount is 2 when getSingle succeeds and the introduction read fails, and 1 when
        // the chapter itself is missing or the database is refused.
        QTest::newRow("two introductions")
            << Content::Fixture << qint64(2) << 2 << QStringLiteral("Too many elements");
        QTest::newRow("introduction missing")
            << Content::Fixture << qint64(3) << 2 << QStringLiteral("No element");
        QTest::newRow("chapter missing")
            << Content::Fixture << qint64(99) << 1 << QStringLiteral("No element");
        QTest::newRow("database refused")
            << Content::Refused << qint64(2) << 1
            << QStringLiteral("Unsupported content database version 7");
    }
    void failedChapterReadEndsAsFailed() {
        QFETCH(Content, content);
        QFETCH(qint64, chapterNumber);
        QFETCH(int, requestCount);
        QFETCH(QString, failure);
        RecordedApp app(content);
        expectChapterFailure(chapterNumber, failure);
        auto holder = app.container().watch(chapterProvider, chapterNumber);

        // QTRY waits for the expected reads to finish, and the size check then shows that no
        // further read followed the failure.
        QTRY_COMPARE(app.chapters().finished, requestCount);
        QCOMPARE(app.chapters().requests.size(), requestCount);
        QTRY_VERIFY(holder->state().failed);
        QVERIFY(!holder->state().loading);
        // Even in rows where getSingle succeeded, the failed state holds neither the chapter nor
        // its introduction.
        QVERIFY(!holder->state().chapter);
        QVERIFY(!holder->state().chapterIntroduction);
    }

    // Reading again after a failure reads the chapter and its introduction afresh.
    void aRetryReadsTheChapterAgain() {
        RecordedApp app(Content::Fixture);
        // Only getIntroduction answers fail, so getSingle succeeds and the failure comes from the
        // second step, with a message naming that request.
        app.chapters().failAnswersTo(QStringLiteral("getIntroduction"));
        expectChapterFailure(1, QStringLiteral("getIntroduction 1 failed as the test asked"));
        auto holder = app.container().watch(chapterProvider, qint64(1));
        QTRY_VERIFY(holder->state().failed);

        app.chapters().stopFailing();
        holder->retry();
        // retry sets loading and clears failed at once, before any answer arrives.
        QVERIFY(holder->state().loading);
        QVERIFY(!holder->state().failed);
        QTRY_VERIFY(!holder->state().loading);
        QVERIFY(!holder->state().failed);
        QCOMPARE(holder->state().chapter->id, 1);
        QCOMPARE(holder->state().chapterIntroduction->chapterNumber, 1);
        // The retry repeats both reads, not only the failed introduction.
        QCOMPARE(app.chapters().requests, QStringList({"getSingle 1", "getIntroduction 1",
                                                       "getSingle 1", "getIntroduction 1"}));
        holder->retry(); // nothing failed: nothing is read
        QCOMPARE(app.chapters().requests.size(), 4);
    }

    // A failed range request ends its wait; asking again reads the same range and then goes on.
    // Requests still never overlap.
    // Opened at a place, the ranges start at the one holding its verse, found and read in one
    // request; the ones before it come in front, one request each, until the first,
    // and the ones after it as from the top. A verse no range holds starts at the top.
    void openedAtAVerseReadsOutwardsFromItsRange_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("verse");
        QTest::addColumn<qint64>("firstOffset");
        // firstOffset is the zero-based position, in the full list, of the range holding the
        // verse: verse 255 gives 33, verse 286 gives the last of 40 at 39, and verse 300 holds
        // none, so reading starts at 0.
        QTest::newRow("2:255, the 34th range") << qint64(2) << qint64(255) << qint64(33);
        QTest::newRow("a range's first verse") << qint64(2) << qint64(1) << qint64(0);
        QTest::newRow("the last verse") << qint64(2) << qint64(286) << qint64(39);
        QTest::newRow("a verse past the chapter's end") << qint64(2) << qint64(300) << qint64(0);
    }
    void openedAtAVerseReadsOutwardsFromItsRange() {
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, verse);
        QFETCH(qint64, firstOffset);
        RecordedApp app(Content::Shipped);
        // A first holder reads the whole chapter to get every range id in order; earlierRequests
        // marks where the fresh holder's own requests start in the shared log.
        auto whole = app.container().watch(chapterProvider, chapterNumber);
        readToTheEnd(*whole);
        const QList<qint64> everyRange = idsOf(whole->state().ranges);
        const qsizetype earlierRequests = app.ranges().requests.size();
        auto holder = app.container().watchFresh(chapterProvider, chapterNumber);

        awaitTask(holder->loadFromVerse(verse));
        const ChapterState &state = holder->state();
        QCOMPARE(idsOf(state.ranges), QList<qint64>{everyRange[firstOffset]});
        QCOMPARE(state.firstOffset, firstOffset);
        QCOMPARE(state.isStart(), firstOffset == 0);
        // firstOffset is where reading began, and offset is one past the range read, so offset 34
        // follows firstOffset 33.
        QCOMPARE(state.offset, firstOffset + 1);
        QCOMPARE(app.ranges().requests.mid(earlierRequests),
                 QStringList{QStringLiteral("getFromVerse %1 %2 1").arg(chapterNumber).arg(verse)});

        // Each step prepends one range, so ranges holds everyRange from earlier to firstOffset;
        // starting at 33, the first step leaves the ids at 32 and 33.
        for (qint64 earlier = firstOffset - 1; earlier >= 0; --earlier) {
            awaitTask(holder->loadEarlierRange());
            QCOMPARE(holder->state().firstOffset, earlier);
            QCOMPARE(idsOf(holder->state().ranges),
                     everyRange.mid(earlier, firstOffset - earlier + 1));
        }
        QVERIFY(holder->state().isStart());
        awaitTask(holder->loadEarlierRange()); // nothing before the first
        readToTheEnd(*holder);
        QCOMPARE(idsOf(holder->state().ranges), everyRange);
        // One request a range, and the one that finds the end.
        QCOMPARE(app.ranges().requests.size() - earlierRequests, 1 + everyRange.size());
    }

    // A range before the first that cannot be read ends its wait as failed; a retry reads it.
    void failedEarlierRangeEndsAndARetryReadsIt() {
        RecordedApp app(Content::Shipped);
        auto holder = app.container().watch(chapterProvider, qint64(2));
        awaitTask(holder->loadFromVerse(255));
        // Failing is switched on only after the verse read, so the first failure is the earlier
        // range at offset 32, just before firstOffset 33.
        app.ranges().failAnswersTo(QStringLiteral("get"));

        QCOMPARE(failureOf(holder->loadEarlierRange()),
                 QStringLiteral("get 2 1 32 failed as the test asked"));
        QVERIFY(holder->state().earlierFailed);
        QVERIFY(!holder->state().earlierLoading);
        // The failed read leaves firstOffset at 33 and adds no range.
        QCOMPARE(holder->state().firstOffset, 33);

        app.ranges().stopFailing();
        holder->retry();
        // The retry is not awaited, so QTRY waits for firstOffset to reach 32, and ranges then
        // holds two.
        QTRY_COMPARE(holder->state().firstOffset, 32);
        QVERIFY(!holder->state().earlierFailed);
        QCOMPARE(holder->state().ranges.size(), 2);
    }

    void failedRangeRequestEndsAndARetryGoesOn() {
        RecordedApp app(Content::Fixture);
        app.ranges().failAnswersTo(QStringLiteral("get"));
        // Ranges fail from the start, while the chapter read fails separately with its own log
        // line.
        expectChapterFailure(2, QStringLiteral("Too many elements"));
        auto holder = app.container().watch(chapterProvider, qint64(2));

        QCOMPARE(failureOf(holder->loadNextRange()),
                 QStringLiteral("get 2 1 0 failed as the test asked"));
        QVERIFY(!holder->state().rangesLoading);
        QVERIFY(holder->state().rangesFailed);
        // After a failed first page offset stays 0, so the retry asks "get 2 1 0" again.
        QCOMPARE(holder->state().offset, 0);

        app.ranges().stopFailing();
        app.ranges().hold();
        holder->retry();
        holder->requestNextRange();
        // awaitTask returns while the retried read is still held, so neither this call nor
        // requestNextRange adds a request, as the final log shows.
        awaitTask(holder->loadNextRange());
        QVERIFY(holder->state().rangesLoading);
        QVERIFY(!holder->state().rangesFailed);
        app.ranges().release();
        QTRY_VERIFY(!holder->state().rangesLoading);
        QCOMPARE(idsOf(holder->state().ranges), QList<qint64>{21});

        awaitTask(holder->loadNextRange());
        QCOMPARE(idsOf(holder->state().ranges), QList<qint64>({21, 22}));
        QCOMPARE(holder->state().offset, 2);
        // The log holds the failed first page, its retry, and then the next page at offset 1.
        QCOMPARE(app.ranges().requests, QStringList({"get 2 1 0", "get 2 1 0", "get 2 1 1"}));
    }
};

QTEST_GUILESS_MAIN(TestChapterProvider)
#include "tst_chapter_provider.moc"
