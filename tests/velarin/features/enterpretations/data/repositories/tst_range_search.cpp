/*
 * Checks the full-text search on the content fixture. Each query is read one range per page, and
 * the pages must give exactly the expected range ids in order. searchResultCount must equal how
 * many ranges were found. Every found range carries its chapter and a translation with language id
 * 1.
 */
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "support/await_task.h"
#include "support/content_fixture.h"
#include "support/range_pages.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

// Full-text search over tests/fixtures/content.sql.
class TestRangeSearch : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithContentFixture();
    RangeRepository &m_ranges = m_app->container().read(rangeRepositoryProvider);

private slots:
    void pagesAndCountAgree_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("ids");
        // With an empty query, or one of vowel marks only, every range with a language 1
        // translation and at least one verse matches. Range 24 lacks that translation and range 50
        // lacks verses, so neither appears.
        const QList<qint64> everyChineseRangeWithVerses{10, 21, 22, 23};
        QTest::newRow("three verses and the explanation of one range")
            << QStringLiteral("رحمة") << QList<qint64>{21};
        // Vowel marks in the query do not change the match, whether they are typed or copied from
        // a verse.
        QTest::newRow("typed with vowel marks") << QStringLiteral("رَحْمَةٌ") << QList<qint64>{21};
        QTest::newRow("copied from a verse, Quranic sukun included")
            << QStringLiteral("رَحۡمَةٞ") << QList<qint64>{21};
        QTest::newRow("verse of a range whose texts are NULL")
            << QStringLiteral("سكينة") << QList<qint64>{22};
        QTest::newRow("translation") << QStringLiteral("这部经") << QList<qint64>{21};
        QTest::newRow("meaning") << QStringLiteral("敬畏者") << QList<qint64>{21};
        QTest::newRow("explanations of two ranges")
            << QStringLiteral("解释") << QList<qint64>{10, 21};
        // The subject text is not searched, so a word found only there finds nothing.
        QTest::newRow("subject only") << QStringLiteral("独特主题") << QList<qint64>{};
        QTest::newRow("English translation only") << QStringLiteral("唯一词") << QList<qint64>{};
        QTest::newRow("verse of an untranslated range")
            << QStringLiteral("ميزان") << QList<qint64>{};
        QTest::newRow("verse of a range whose chapter is missing")
            << QStringLiteral("غائب") << QList<qint64>{};
        QTest::newRow("empty query") << QString() << everyChineseRangeWithVerses;
        QTest::newRow("vowel marks only")
            << QStringLiteral("\u064E\u0651") << everyChineseRangeWithVerses;
        // % and _ in the query act as LIKE wildcards rather than literal characters.
        QTest::newRow("% is a wildcard") << QStringLiteral("الحمد%العالمين") << QList<qint64>{10};
        QTest::newRow("_ is a wildcard") << QStringLiteral("光_") << QList<qint64>{23};
        // The quotes must match as plain text, which finds no range.
        QTest::newRow("quotes are text, not SQL")
            << QStringLiteral("x' OR '1'='1") << QList<qint64>{};
        QTest::newRow("no match") << QStringLiteral("不存在的词") << QList<qint64>{};
    }

    void pagesAndCountAgree() {
        QFETCH(QString, query);
        QFETCH(QList<qint64>, ids);
        const QList<Range> found =
            collectPages([&](qint64 offset) { return m_ranges.search(1, offset, query); });
        QCOMPARE(idsOf(found), ids);
        // The count must equal the number of distinct ranges found.
        QCOMPARE(awaitTask(m_ranges.searchResultCount(query)), qint64(ids.size()));
        for (const Range &range : found) {
            QCOMPARE(range.chapter().id, range.chapterNumber);
            QCOMPARE(range.translation().rangeId, range.id);
            QCOMPARE(range.translation().languageId, 1);
        }
    }

    void pagesOfSeveralRanges_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("two from the second") << qint64(2) << qint64(1) << QList<qint64>{21, 22};
        // The empty query matches 10, 21, 22 and 23, and offsets start at 0. Limit 3 from offset 2
        // therefore gives only the two ranges left, 22 and 23.
        QTest::newRow("cut by the end") << qint64(3) << qint64(2) << QList<qint64>{22, 23};
        // An offset equal to the number of matches gives an empty page.
        QTest::newRow("past the end") << qint64(10) << qint64(4) << QList<qint64>{};
    }

    void pagesOfSeveralRanges() {
        QFETCH(qint64, limit);
        QFETCH(qint64, offset);
        QFETCH(QList<qint64>, ids);
        QCOMPARE(idsOf(awaitTask(m_ranges.search(limit, offset, QString()))), ids);
    }
};

QTEST_GUILESS_MAIN(TestRangeSearch)
#include "tst_range_search.moc"
