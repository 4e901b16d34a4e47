/*
 * Checks the range repository against a fixture whose row order differs from reading order. get
 * pages through the ranges of a chapter that have a translation in language 1. getFromVerse finds
 * the offset of the page that starts at a verse's range, and its page must equal what get returns.
 * getSingle looks a range up with no language condition, getChapterRanges returns every range of a
 * chapter with nothing attached, and getVerseRangeId maps a verse to its range. Single-row lookups
 * fail with a text when their row is absent or duplicated, and every call throws DatabaseError
 * when the database is refused.
 */
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "support/await_task.h"
#include "support/content_fixture.h"
#include "support/range_pages.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {
// The language id that get and search results must carry; getSingle is checked against it only
// where the range has just this translation.
constexpr qint64 chineseLanguageId = 1;
}

// Reading ranges from tests/fixtures/content.sql, whose physical row order differs from reading
// order.
class TestRangeRepositoryImp : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithContentFixture();
    // Bound from m_app during construction, so m_app must stay declared first.
    RangeRepository &m_ranges = m_app->container().read(rangeRepositoryProvider);

private slots:
    void get_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QList<qint64>>("ids");
        // Chapter 2's ranges in language 1 read as 21, 22, 23. The offset counts ranges in that
        // reading order, so limit 1 at offset 1 gives 22 whatever order the rows are stored in.
        QTest::newRow("first") << qint64(2) << qint64(1) << qint64(0) << QList<qint64>{21};
        QTest::newRow("second") << qint64(2) << qint64(1) << qint64(1) << QList<qint64>{22};
        QTest::newRow("third, which also has an English translation")
            << qint64(2) << qint64(1) << qint64(2) << QList<qint64>{23};
        // Offset 3 is past the three ranges with a language 1 translation. Range 24, translated
        // into English only, is never counted, so the page is empty.
        QTest::newRow("past the last Chinese one")
            << qint64(2) << qint64(1) << qint64(3) << QList<qint64>{};
        QTest::newRow("two from the second")
            << qint64(2) << qint64(2) << qint64(1) << QList<qint64>{22, 23};
        QTest::newRow("all at once")
            << qint64(2) << qint64(10) << qint64(0) << QList<qint64>{21, 22, 23};
        // Chapter 4's ranges have English translations only, so the language filter leaves none.
        QTest::newRow("English translation only")
            << qint64(4) << qint64(1) << qint64(0) << QList<qint64>{};
        QTest::newRow("chapter without ranges")
            << qint64(3) << qint64(1) << qint64(0) << QList<qint64>{};
        // Range 50 has no verses yet is still paged. Search, by contrast, finds only ranges that
        // have verses.
        QTest::newRow("range without verses")
            << qint64(5) << qint64(1) << qint64(0) << QList<qint64>{50};
        // A chapter number with no chapter row gives an empty list, not a failure.
        QTest::newRow("chapter row missing")
            << qint64(99) << qint64(1) << qint64(0) << QList<qint64>{};
    }

    void get() {
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, limit);
        QFETCH(qint64, offset);
        QFETCH(QList<qint64>, ids);
        const QList<Range> ranges = awaitTask(m_ranges.get(chapterNumber, limit, offset));
        QCOMPARE(idsOf(ranges), ids);
        // Each paged range comes with its chapter and its translation attached. The chapter must
        // be the one asked for, and the translation must belong to this range and be in language
        // 1.
        for (const Range &range : ranges) {
            QCOMPARE(range.chapterNumber, chapterNumber);
            QCOMPARE(range.chapter().id, chapterNumber);
            QCOMPARE(range.translation().rangeId, range.id);
            QCOMPARE(range.translation().languageId, chineseLanguageId);
        }
    }

    void getSingle_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<qint64>("languageId");
        QTest::newRow("Chinese translation") << qint64(21) << QString() << chineseLanguageId;
        // Range 24 is skipped by get, but getSingle has no language condition, so it returns the
        // English translation with language id 2.
        QTest::newRow("English translation only, no language condition")
            << qint64(24) << QString() << qint64(2);
        // Range 23 has translations in two languages; with no language condition the lookup sees
        // two rows. The languageId column is not read on failure rows.
        QTest::newRow("translations in two languages")
            << qint64(23) << "Too many elements" << qint64(0);
        QTest::newRow("no such range") << qint64(999) << "No element" << qint64(0);
        // Range 60's chapter row is absent, so getSingle reports the range as not found.
        QTest::newRow("chapter row missing") << qint64(60) << "No element" << qint64(0);
    }

    void getSingle() {
        QFETCH(qint64, id);
        QFETCH(QString, failure);
        QFETCH(qint64, languageId);
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(m_ranges.getSingle(id)), failure);
            return;
        }
        const Range range = awaitTask(m_ranges.getSingle(id));
        QCOMPARE(range.id, id);
        QCOMPARE(range.chapter().id, range.chapterNumber);
        QCOMPARE(range.translation().rangeId, id);
        QCOMPARE(range.translation().languageId, languageId);
    }

    // Range 22's four text columns hold NULL. Both the paged read and the single read must map
    // them to std::nullopt rather than to empty strings.
    void nullTextsStayAbsent() {
        const QList<Range> paged = awaitTask(m_ranges.get(2, 1, 1));
        QCOMPARE(paged.size(), 1);
        for (const Range &range : {paged.first(), awaitTask(m_ranges.getSingle(22))}) {
            QCOMPARE(range.id, 22);
            QCOMPARE(range.translation().subject, std::nullopt);
            QCOMPARE(range.translation().translation, std::nullopt);
            QCOMPARE(range.translation().meaning, std::nullopt);
            QCOMPARE(range.translation().explanation, std::nullopt);
        }
    }

    void getChapterRanges_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("with and without translations")
            << qint64(2) << QList<qint64>{21, 22, 23, 24};
        // getChapterRanges ignores translations, so chapter 2 yields range 24 as well, and a
        // chapter without ranges yields an empty list.
        QTest::newRow("no ranges") << qint64(3) << QList<qint64>{};
    }

    void getChapterRanges() {
        QFETCH(qint64, chapterNumber);
        QFETCH(QList<qint64>, ids);
        const QList<Range> ranges = awaitTask(m_ranges.getChapterRanges(chapterNumber));
        QCOMPARE(idsOf(ranges), ids);
        for (const Range &range : ranges)
            QVERIFY(!range.hasChapter() && !range.hasTranslation());
    }

    void chapterRangesEqualTheSameRangesFromGet() {
        const QList<Range> bare = awaitTask(m_ranges.getChapterRanges(2));
        const QList<Range> paged = awaitTask(m_ranges.get(2, 10, 0));
        // Chapter 2 has four ranges in all but only three in language 1. The bare list must be in
        // the same order as get's, with range 24 last.
        QVERIFY(paged.size() == 3 && bare.size() == 4);
        // The bare ranges carry no chapter or translation and the paged ones do, so this equality
        // holds only if Range comparison looks past what is attached.
        QVERIFY(bare.mid(0, 3) == paged);
    }

    // The page that starts at a verse's range, and where that range comes among the pages: a
    // range without a Chinese translation is in no page, so its verses start at the first.
    void getFromVerse_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("verse");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QList<qint64>>("ids");
        // Verse 1 lies in range 21, the first page, so the offset is 0.
        QTest::newRow("the first range")
            << qint64(2) << qint64(1) << qint64(1) << qint64(0) << QList<qint64>{21};
        // Verse 5 lies in range 22, which is the second page, so the offset is 1 and the page
        // starts there.
        QTest::newRow("inside the second")
            << qint64(2) << qint64(5) << qint64(1) << qint64(1) << QList<qint64>{22};
        QTest::newRow("two from the second")
            << qint64(2) << qint64(5) << qint64(2) << qint64(1) << QList<qint64>({22, 23});
        // Verse 12 lies in range 24, which has no language 1 translation and so is in no page. The
        // offset falls back to 0, and the page starts at 21.
        QTest::newRow("a range with no Chinese translation")
            << qint64(2) << qint64(12) << qint64(1) << qint64(0) << QList<qint64>{21};
        // A verse past the chapter's end likewise falls back to offset 0.
        QTest::newRow("past the chapter's end")
            << qint64(2) << qint64(99) << qint64(1) << qint64(0) << QList<qint64>{21};
        QTest::newRow("chapter without ranges")
            << qint64(3) << qint64(1) << qint64(1) << qint64(0) << QList<qint64>{};
    }
    void getFromVerse() {
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, verse);
        QFETCH(qint64, limit);
        QFETCH(qint64, offset);
        QFETCH(QList<qint64>, ids);
        const RangesFromVerse page = awaitTask(m_ranges.getFromVerse(chapterNumber, verse, limit));
        QCOMPARE(page.offset, offset);
        QCOMPARE(idsOf(page.ranges), ids);
        // The page must be exactly what get returns for the same limit at the reported offset.
        QCOMPARE(page.ranges, awaitTask(m_ranges.get(chapterNumber, limit, offset)));
    }

    void getVerseRangeId_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("verseNumber");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<qint64>("rangeId");
        // Chapter 1 verse 2 lies in range 10.
        QTest::newRow("first chapter") << qint64(1) << qint64(2) << QString() << qint64(10);
        QTest::newRow("inside a range") << qint64(2) << qint64(5) << QString() << qint64(22);
        QTest::newRow("last verse") << qint64(2) << qint64(12) << QString() << qint64(24);
        // Chapter 2's verses run 1 to 12, so verse 0 and verse 13 find no range.
        QTest::newRow("verse 0") << qint64(2) << qint64(0) << "No element" << qint64(0);
        QTest::newRow("past the last verse")
            << qint64(2) << qint64(13) << "No element" << qint64(0);
        // Chapter 4 stores verse 1 twice, so the lookup sees two rows and fails with "Too many
        // elements".
        QTest::newRow("verse stored twice")
            << qint64(4) << qint64(1) << "Too many elements" << qint64(0);
    }

    void getVerseRangeId() {
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, verseNumber);
        QFETCH(QString, failure);
        QFETCH(qint64, rangeId);
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(m_ranges.getVerseRangeId(chapterNumber, verseNumber)), failure);
            return;
        }
        QCOMPARE(awaitTask(m_ranges.getVerseRangeId(chapterNumber, verseNumber)), rangeId);
    }

    void databaseFailuresReachTheCaller() {
        const auto app = appWithRefusedDatabase();
        RangeRepository &ranges = app->container().read(rangeRepositoryProvider);
        // Every repository call, search and its count included, must throw DatabaseError through
        // awaitTask when the database is refused.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(ranges.get(2, 1, 0)));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(ranges.getSingle(21)));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(ranges.getChapterRanges(2)));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(ranges.getVerseRangeId(2, 5)));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(ranges.search(1, 0, QString())));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(ranges.searchResultCount(QString())));
    }
};

QTEST_GUILESS_MAIN(TestRangeRepositoryImp)
#include "tst_range_repository_imp.moc"
