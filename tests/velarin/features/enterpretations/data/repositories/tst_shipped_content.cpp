#include "core/utils/helpers.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "support/await_task.h"
#include "support/range_pages.h"
#include "support/temporary_app.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

std::unique_ptr<TemporaryApp> appWithBundledDatabase() {
    auto app = std::make_unique<TemporaryApp>();
    app->installBundledDatabase();
    return app;
}

} // namespace

// The repositories on the content database the application ships with.
class TestShippedContent : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithBundledDatabase();
    RangeRepository &m_ranges = m_app->container().read(rangeRepositoryProvider);
    VerseRepository &m_verses = m_app->container().read(verseRepositoryProvider);

    QList<Verse> allVerses() {
        constexpr qint64 chapterCount = 114;
        QList<Verse> verses;
        for (qint64 chapter = 1; chapter <= chapterCount; ++chapter)
            for (const Range &range : awaitTask(m_ranges.getChapterRanges(chapter)))
                verses += awaitTask(m_verses.get(range.id));
        return verses;
    }

    QList<Range> searchAllPages(const QString &query) {
        return collectPages([&](qint64 offset) { return m_ranges.search(1, offset, query); });
    }

private slots:
    void chapterTwoReadsRangeByRangeInVerseOrder() {
        const QList<Range> ranges =
            collectPages([&](qint64 offset) { return m_ranges.get(2, 1, offset); });
        QCOMPARE(ranges.size(), 40);
        qint64 nextVerse = 1;
        for (const Range &range : ranges) {
            QCOMPARE(range.chapter().id, 2);
            QCOMPARE(range.fromVerseNumber, nextVerse);
            QVERIFY(range.translation().translation.has_value());
            nextVerse = range.toVerseNumber + 1;
        }
        QCOMPARE(nextVerse - 1, ranges.first().chapter().versesCount);
    }

    void partStartsLieInTheirRanges_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("verseNumber");
        const int starts[30][2] = {{1, 1},   {2, 142}, {2, 253}, {3, 93},  {4, 24},  {4, 148},
                                   {5, 82},  {6, 111}, {7, 88},  {8, 41},  {9, 93},  {11, 6},
                                   {12, 53}, {15, 1},  {17, 1},  {18, 75}, {21, 1},  {23, 1},
                                   {25, 21}, {27, 56}, {29, 46}, {33, 31}, {36, 28}, {39, 32},
                                   {41, 47}, {46, 1},  {51, 31}, {58, 1},  {67, 1},  {78, 1}};
        for (int part = 0; part < 30; ++part)
            QTest::addRow("part %d", part + 1)
                << qint64(starts[part][0]) << qint64(starts[part][1]);
    }

    void partStartsLieInTheirRanges() {
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, verseNumber);
        const qint64 id = awaitTask(m_ranges.getVerseRangeId(chapterNumber, verseNumber));
        const Range range = awaitTask(m_ranges.getSingle(id));
        QCOMPARE(range.chapterNumber, chapterNumber);
        QVERIFY(range.fromVerseNumber <= verseNumber && verseNumber <= range.toVerseNumber);
    }

    void emptyQueryCountsEveryChineseRange() {
        const qint64 chineseRanges = 556;
        QCOMPARE(awaitTask(m_ranges.searchResultCount(QString())), chineseRanges);
        QCOMPARE(awaitTask(m_ranges.search(1, chineseRanges - 1, QString())).size(), 1);
        QVERIFY(awaitTask(m_ranges.search(1, chineseRanges, QString())).isEmpty());
    }

    void vowelMarksDoNotChangeTheResults_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("bare");
        QTest::newRow("the Throne verse") << QStringLiteral("كُرْسِيُّهُ") << QStringLiteral("كرسيه");
        QTest::newRow("with superscript alef")
            << QStringLiteral("الرَّحْمَٰنِ") << QStringLiteral("الرحمن");
        QTest::newRow("as a verse shows it, alef wasla and Quranic sukun")
            << QStringLiteral("ٱلرَّحۡمَٰنِ") << QStringLiteral("الرحمن");
    }

    void vowelMarksDoNotChangeTheResults() {
        QFETCH(QString, marked);
        QFETCH(QString, bare);
        const QList<qint64> found = idsOf(searchAllPages(bare));
        QVERIFY(!found.isEmpty());
        QCOMPARE(idsOf(searchAllPages(marked)), found);
        QCOMPARE(awaitTask(m_ranges.searchResultCount(marked)), qint64(found.size()));
    }

    // The content builder writes each verse's search text; a query is folded the same way, so a
    // word copied from a verse as the reader sees it (open tanween in Unicode's form) finds that
    // verse.
    void everyVerseFoldsToItsSearchText() {
        const QList<Verse> verses = allVerses();
        QCOMPARE(verses.size(), 6236);
        for (const Verse &verse : verses) {
            const QString where =
                QStringLiteral("verse %1:%2").arg(verse.chapterNumber).arg(verse.order);
            QVERIFY2(Helpers::foldForSearch(verse.content) == verse.cleanContent,
                     qPrintable(where));
            const QString shown = Helpers::standardArabic(verse.content);
            for (const QString &word : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(verse.cleanContent.contains(Helpers::foldForSearch(word)),
                         qPrintable(where + QStringLiteral(", word ") + word));
        }
    }

    // A range's translation holds one "(n) ..." line per verse, as the translation gives it.
    void verseTranslationKeepsItsOwnSpacing() {
        const qint64 id = awaitTask(m_ranges.getVerseRangeId(67, 8));
        const Range range = awaitTask(m_ranges.getSingle(id));
        const QStringList lines =
            range.translation().translation.value_or(QString()).split(QStringLiteral("\\r\\n"));
        QVERIFY(lines.contains(QStringLiteral("(8) 火狱几乎为愤怒而破碎，每有一群人被投入其中，"
                                              "管火狱的天使们就对他们说：\u3000“难道没有任何警告"
                                              "者降临你们吗？”")));
    }

    void twoChineseCharactersFindTheirTranslations() {
        const QString camel = QStringLiteral("骆驼");
        const QList<Range> found = searchAllPages(camel);
        QVERIFY(!found.isEmpty());
        QCOMPARE(awaitTask(m_ranges.searchResultCount(camel)), qint64(found.size()));
        for (const Range &range : found)
            QVERIFY(range.translation().translation.value_or(QString()).contains(camel));
    }
};

QTEST_GUILESS_MAIN(TestShippedContent)
#include "tst_shipped_content.moc"
