/*
 * Runs the repositories over the bundled content database rather than the fixture. It checks that
 * shown verses split into words and fold to their stored search text, that chapter ranges tile
 * their verses, and that sanitised markup keeps its text. It also checks that search ignores vowel
 * marks and finds traditional characters and standard spellings. VerseByVerseSearch rebuilds the
 * earlier search as a statement, and its rows and count are compared with ContentStatements'
 * searchPage and searchCount. Those statements need the index that prepareSearch builds. Many
 * checks walk all 114 chapters through awaited repository calls.
 */
#include "core/services/database_service.h"
#include "core/utils/helpers.h"
#include "core/utils/sanitized_html.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/data/repositories/content_statements.h"
#include "features/enterpretations/data/repositories/range_repository_imp.h"
#include "features/enterpretations/data/search/search_index.h"
#include "features/enterpretations/data/search/simple_texts.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "features/enterpretations/presentation/memorisation/verse_words.h"
#include "support/await_task.h"
#include "support/range_pages.h"
#include "support/temporary_app.h"

#include <QTest>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace velarin;
using namespace velarin::testing;

namespace {

// A fresh temporary app with the shipped database installed in place of the fixture.
std::unique_ptr<TemporaryApp> appWithBundledDatabase() {
    auto app = std::make_unique<TemporaryApp>();
    app->installBundledDatabase();
    return app;
}

// The search as it was first written: every verse of a range joined to its translation and
// tested row by row, then grouped by range. The shipped statements must find the same.
class VerseByVerseSearch {
public:
    // Holds only a reference, so the DatabaseService must outlive this object.
    explicit VerseByVerseSearch(const DatabaseService &db) : m_db(db) {}

    // Starts from verses joined to their ranges, so a range matches when any one verse row or its
    // translation matches. Grouping by range id turns several matching verses into one row.
    // Ordering by id before limit and offset gives stable pages.
    SqlStatement page(const QString &query, qint64 limit, qint64 offset) const {
        const Ranges &ranges = m_db.ranges();
        const Verses &verses = m_db.verses();
        SelectBuilder select(verses);
        select.columnsOf(ranges)
            .columnsOf(m_db.chapters())
            .columnsOf(m_db.rangeTranslations())
            .innerJoin(ranges, col(ranges.id) == col(verses.rangeId));
        return joinContext(select)
            .where(condition(query))
            .groupBy(col(ranges.id))
            .orderBy(col(ranges.id))
            .limit(limit, offset)
            .build();
    }

    // Counts distinct range ids over the same joins and condition, so a range matching through
    // several verses counts once. The result is named with ContentStatements::countName so its
    // rows compare directly with the shipped count statement.
    SqlStatement count(const QString &query) const {
        const Ranges &ranges = m_db.ranges();
        const Verses &verses = m_db.verses();
        SelectBuilder select(ranges);
        select.expression(countDistinct(col(ranges.id)), ContentStatements::countName)
            .innerJoin(verses, col(verses.rangeId) == col(ranges.id));
        return joinContext(select).where(condition(query)).build();
    }

private:
    // The inner joins drop any range whose chapter row or translation is absent. The language join
    // supplies the ISO code that the condition filters on.
    SelectBuilder &joinContext(SelectBuilder &select) const {
        const RangeTranslations &translations = m_db.rangeTranslations();
        return select
            .innerJoin(m_db.chapters(), col(m_db.chapters().id) == col(m_db.ranges().chapterNumber))
            .innerJoin(translations, col(translations.rangeId) == col(m_db.ranges().id))
            .innerJoin(m_db.languages(), col(m_db.languages().id) == col(translations.languageId));
    }

    // Folds the query with foldForSearch and wraps it in percent signs for a substring LIKE. Any %
    // or _ in the query stays a wildcard. Only rows whose language has the Chinese ISO code count.
    // The texts searched are the verse's clean content, the explanation, the meaning and the
    // translation, not the subject.
    SqlExpression condition(const QString &query) const {
        const RangeTranslations &translations = m_db.rangeTranslations();
        const SqlExpression pattern =
            val(QLatin1Char('%') + Helpers::foldForSearch(query) + QLatin1Char('%'));
        return col(m_db.languages().isoCode) == val(ContentStatements::chineseIsoCode) &&
               (col(m_db.verses().cleanContent).like(pattern) ||
                col(translations.explanation).like(pattern) ||
                col(translations.meaning).like(pattern) ||
                col(translations.translation).like(pattern));
    }

    const DatabaseService &m_db;
};

// Flattens rows to plain value lists, so whole result sets compare with QCOMPARE apart from their
// column names.
QList<QList<SqlValue>> valuesOf(const SqlRows &rows) {
    QList<QList<SqlValue>> values;
    for (const SqlRow &row : rows)
        values.append(row.values());
    return values;
}

// Sorting makes the comparison ignore the order in which two searches list their ranges.
QList<qint64> sortedIds(const QList<Range> &ranges) {
    QList<qint64> ids = idsOf(ranges);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// True when every wanted id occurs in ids, and always true for an empty wanted list, so callers
// guard against empty results separately.
bool holdsAll(const QList<qint64> &ids, const QList<qint64> &wanted) {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&ids](qint64 id) { return ids.contains(id); });
}

} // namespace

// The repositories on the content database the application ships with.
class TestShippedContent : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithBundledDatabase();
    // Bound from m_app during construction, so m_app must stay declared first.
    RangeRepository &m_ranges = m_app->container().read(rangeRepositoryProvider);
    VerseRepository &m_verses = m_app->container().read(verseRepositoryProvider);

    // Reads every range of each chapter 1 to 114 with getChapterRanges, in any language, then that
    // range's verses. The cost is one awaited call per chapter plus one per range.
    QList<Verse> allVerses() {
        constexpr qint64 chapterCount = 114;
        QList<Verse> verses;
        for (qint64 chapter = 1; chapter <= chapterCount; ++chapter)
            for (const Range &range : awaitTask(m_ranges.getChapterRanges(chapter)))
                verses += awaitTask(m_verses.get(range.id));
        return verses;
    }

    QList<Range> searchAllPages(const QString &query) {
        // Pages of one range each, as the fixture search tests read them.
        return collectPages([&](qint64 offset) { return m_ranges.search(1, offset, query); });
    }

    // The statements run as they are below need the connection's search texts table, which
    // the preparation the application runs after start builds.
    void buildSearchIndex() { awaitTask(prepareSearch(m_app->container())); }

    // The ranges as the search before the forgiving matches found them.
    QList<qint64> idsFoundBefore(const QString &query) {
        DatabaseService &db = m_app->container().read(databaseServiceProvider);
        // A limit of 10000 stands for every range. The id is read by the range column's result
        // name, which the grouped select returns once per range.
        const SqlRows rows = awaitTask(db.select(VerseByVerseSearch(db).page(query, 10000, 0)));
        QList<qint64> ids;
        for (const SqlRow &row : rows)
            ids.append(std::get<qint64>(*row.find(db.ranges().id.resultName())));
        return ids;
    }

private slots:
    // Every verse as shown splits into the words a reader sees: each holds a letter, none opens
    // with a pause mark (it belongs to the word before), and joined they give the text back.
    void everyVerseSplitsIntoItsWords() {
        // Code units 0x06D6 through 0x06DC count as pause marks here.
        const auto isPauseMark = [](QChar unit) {
            return unit.unicode() >= 0x06D6 && unit.unicode() <= 0x06DC;
        };
        qsizetype words = 0;
        for (const Verse &verse : allVerses()) {
            // The verse as a reader sees it; the split and the checks all work on this form.
            const QString shown = Helpers::standardArabic(verse.content);
            const QStringList split = VerseWords::split(shown);
            const QString where = QStringLiteral("%1:%2").arg(verse.chapterNumber).arg(verse.order);
            // Joining with single spaces must restore the shown text exactly, so the split may
            // neither drop nor add any character besides the separating spaces.
            QVERIFY2(split.join(QLatin1Char(' ')) == shown, qPrintable(where));
            for (const QString &word : split) {
                QVERIFY2(std::ranges::any_of(word, [](QChar unit) { return unit.isLetter(); }),
                         qPrintable(where));
                QVERIFY2(!isPauseMark(word.front()), qPrintable(where));
            }
            words += split.size();
        }
        // The words of this text of the Quran, counted between its spaces.
        QCOMPARE(words, qsizetype(77428));
    }

    void chapterTwoReadsRangeByRangeInVerseOrder() {
        // Chapter 2 is read one range per page.
        const QList<Range> ranges =
            collectPages([&](qint64 offset) { return m_ranges.get(2, 1, offset); });
        QCOMPARE(ranges.size(), 40);
        qint64 nextVerse = 1;
        for (const Range &range : ranges) {
            QCOMPARE(range.chapter().id, 2);
            // Each range must begin on the verse after the previous one ends, starting at verse 1.
            QCOMPARE(range.fromVerseNumber, nextVerse);
            QVERIFY(range.translation().translation.has_value());
            nextVerse = range.toVerseNumber + 1;
        }
        // The last range must end on the chapter's final verse, so the 40 ranges cover every verse
        // with no gap or overlap.
        QCOMPARE(nextVerse - 1, ranges.first().chapter().versesCount);
    }

    void partStartsLieInTheirRanges_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("verseNumber");
        // Each pair is a chapter number then a verse number; row names count parts from 1.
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
        // Goes from verse to range id to range, and the range must belong to the chapter and span
        // the verse.
        const qint64 id = awaitTask(m_ranges.getVerseRangeId(chapterNumber, verseNumber));
        const Range range = awaitTask(m_ranges.getSingle(id));
        QCOMPARE(range.chapterNumber, chapterNumber);
        QVERIFY(range.fromVerseNumber <= verseNumber && verseNumber <= range.toVerseNumber);
    }

    // The markup a range's texts are shown with is sanitised; no shipped text loses any of what
    // it shows.
    void sanitisingKeepsTheTextOfEveryRange() {
        constexpr qint64 chapterCount = 114;
        const auto shown = [](const QString &html) {
            return QTextDocumentFragment::fromHtml(html).toPlainText();
        };
        int texts = 0;
        for (qint64 chapter = 1; chapter <= chapterCount; ++chapter) {
            // A limit of 1000 fetches the ranges of a chapter in one call; get returns only ranges
            // with a Chinese translation.
            for (const Range &range : awaitTask(m_ranges.get(chapter, 1000, 0))) {
                const RangeTranslation translation = range.translation();
                for (const std::optional<QString> &text :
                     {translation.translation, translation.explanation, translation.meaning}) {
                    if (!text)
                        continue;
                    ++texts;
                    // Both sides are reduced to their plain text, so sanitising may drop tags and
                    // attributes but no visible text.
                    QVERIFY2(shown(sanitizedHtml(*text)) == shown(*text),
                             qPrintable(QStringLiteral("range %1").arg(range.id)));
                }
            }
        }
        // Counts only the translation, explanation and meaning texts that are present; the subject
        // is not checked.
        QCOMPARE(texts, 556);
    }

    void emptyQueryCountsEveryChineseRange() {
        const qint64 chineseRanges = 556;
        QCOMPARE(awaitTask(m_ranges.searchResultCount(QString())), chineseRanges);
        // Offsets start at 0: offset 555 returns the last range and offset 556 returns none, so
        // the pages end where the count says.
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
        // Guards against passing when both searches find nothing.
        QVERIFY(!found.isEmpty());
        QCOMPARE(idsOf(searchAllPages(marked)), found);
        QCOMPARE(awaitTask(m_ranges.searchResultCount(marked)), qint64(found.size()));
    }

    // The content builder writes each verse's search text; a query is folded the same way, so a
    // word copied from a verse as the reader sees it (open tanween in Unicode's form) finds that
    // verse.
    void everyVerseFoldsToItsSearchText() {
        const QList<Verse> verses = allVerses();
        // Every verse must be reached through some range.
        QCOMPARE(verses.size(), 6236);
        for (const Verse &verse : verses) {
            const QString where =
                QStringLiteral("verse %1:%2").arg(verse.chapterNumber).arg(verse.order);
            // Folding the raw verse must give its stored clean content exactly.
            QVERIFY2(Helpers::foldForSearch(verse.content) == verse.cleanContent,
                     qPrintable(where));
            const QString shown = Helpers::standardArabic(verse.content);
            // Each space-separated word of the shown text, folded alone, must occur in the stored
            // text, so a word copied from a verse finds it.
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

    void searchFindsWhatTheVerseByVerseSearchFound_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("findsMore");
        // Found more now: through the verses' simple spelling, or a traditional character.
        const QStringList findingMore = {
            QStringLiteral("الصلاة"),
            QStringLiteral("後世"),
        };
        for (const QString &query : findingMore)
            QTest::newRow(qPrintable(query)) << query << true;
        const QStringList queries = {
            QString(),
            QStringLiteral("真主"),
            QStringLiteral("骆驼"),
            QStringLiteral("后世"),
            QStringLiteral("乐园"),
            QStringLiteral("الرحمن"),
            QStringLiteral("ٱلرَّحۡمَٰنِ"),
            QStringLiteral("كرسيه"),
            QStringLiteral("موسى"),
            QStringLiteral("%"),
            QStringLiteral("_"),
            QStringLiteral("真%仁慈"),
            QStringLiteral("الل_ه"),
            QStringLiteral("a"),
            QStringLiteral("无此词语"),
        };
        for (const QString &query : queries)
            QTest::newRow(qPrintable(query.isEmpty() ? QStringLiteral("(empty)") : query))
                << query << false;
    }

    // Every result column of every row, in order, and the count; a query that finds more now
    // still finds every row it found before, in the same order.
    void searchFindsWhatTheVerseByVerseSearchFound() {
        QFETCH(QString, query);
        QFETCH(bool, findsMore);
        // Runs before the shipped statements, which read the search texts table this builds.
        buildSearchIndex();
        DatabaseService &db = m_app->container().read(databaseServiceProvider);
        const ContentStatements statements(db);
        const SearchQuery forms = SearchQuery::of(query);
        const VerseByVerseSearch before(db);
        constexpr qint64 everyRange = 10000;

        const SqlRows expected = awaitTask(db.select(before.page(query, everyRange, 0)));
        const SqlRows found = awaitTask(db.select(statements.searchPage(forms, everyRange, 0)));
        // Column names are compared only when the earlier search found rows. If the new one found
        // none, an empty list makes the comparison fail.
        if (!expected.isEmpty())
            QCOMPARE(found.isEmpty() ? QStringList() : found.first().names(),
                     expected.first().names());
        const QList<QList<SqlValue>> foundValues = valuesOf(found);
        const QList<QList<SqlValue>> expectedValues = valuesOf(expected);
        if (!findsMore) {
            // For these queries every value of every row, and then the count rows, must match
            // exactly.
            QCOMPARE(foundValues, expectedValues);
            QCOMPARE(valuesOf(awaitTask(db.select(statements.searchCount(forms)))),
                     valuesOf(awaitTask(db.select(before.count(query)))));
            return;
        }
        // A query that finds more must return strictly more rows than before.
        QVERIFY(foundValues.size() > expectedValues.size());
        qsizetype next = 0; // the rows found before, in order, among those found now
        // Walks the new rows and advances through the old ones at each equal row. Reaching the end
        // of the old rows means they all appear among the new ones in the same relative order.
        for (const QList<SqlValue> &row : foundValues)
            if (next < expectedValues.size() && row == expectedValues[next])
                ++next;
        QCOMPARE(next, expectedValues.size());
    }

    // A word in the standard spelling finds every verse whose simple spelling holds it, and the
    // search finds no range that has none of them.
    void standardSpellingFindsItsVerses_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("verses");
        QTest::newRow("prayer") << QStringLiteral("الصلاة") << 61;
        QTest::newRow("alms") << QStringLiteral("الزكاة") << 28;
        QTest::newRow("the book") << QStringLiteral("الكتاب") << 162;
        QTest::newRow("Abraham") << QStringLiteral("إبراهيم") << 63;
        QTest::newRow("the heavens") << QStringLiteral("السماوات") << 183;
        QTest::newRow("O you, two words") << QStringLiteral("يا أيها") << 142;
        QTest::newRow("Moses") << QStringLiteral("موسى") << 131;
        QTest::newRow("Jesus") << QStringLiteral("عيسى") << 25;
        QTest::newRow("the Quran") << QStringLiteral("القرآن") << 50;
    }

    void standardSpellingFindsItsVerses() {
        QFETCH(QString, word);
        QFETCH(int, verses);
        // The verses' simple spelling, read from the simple text source. Both it and the word are
        // folded with foldForMatching before the substring test.
        const SimpleTexts &texts = m_app->container().read(simpleTextSourceProvider).texts();
        const QString folded = Helpers::foldForMatching(word);
        QList<qint64> wanted;
        int holding = 0;
        // Counts the verses whose folded simple text holds the word, and collects their range ids
        // once each in first-seen order.
        for (const Verse &verse : allVerses()) {
            if (!Helpers::foldForMatching(texts.text(verse.chapterNumber, verse.order))
                     .contains(folded))
                continue;
            ++holding;
            if (!wanted.contains(verse.rangeId))
                wanted.append(verse.rangeId);
        }
        QCOMPARE(holding, verses);
        const QList<Range> found = searchAllPages(word);
        // The search must find every range collected above, and also every range the earlier
        // search found for the same word.
        QVERIFY(holdsAll(idsOf(found), wanted));
        QCOMPARE(awaitTask(m_ranges.searchResultCount(word)), qint64(found.size()));
        QVERIFY(holdsAll(idsOf(found), idsFoundBefore(word)));
    }

    // A word as the Uthmani text writes it finds at least what it found before.
    void uthmaniSpellingFindsWhatItFoundBefore_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("bare") << QStringLiteral("الرحمن");
        QTest::newRow("as a verse shows it") << QStringLiteral("ٱلرَّحۡمَٰنِ");
    }

    void uthmaniSpellingFindsWhatItFoundBefore() {
        QFETCH(QString, word);
        const QList<qint64> before = idsFoundBefore(word);
        // Guards against passing when the earlier search found nothing.
        QVERIFY(!before.isEmpty());
        QVERIFY(holdsAll(idsOf(searchAllPages(word)), before));
    }

    // A query in traditional characters finds what its simplified form finds.
    void traditionalCharactersFindTheSimplifiedTranslation_data() {
        QTest::addColumn<QString>("traditional");
        QTest::addColumn<QString>("simplified");
        QTest::addColumn<qint64>("ranges");
        QTest::newRow("hereafter")
            << QStringLiteral("後世") << QStringLiteral("后世") << qint64(101);
        QTest::newRow("paradise") << QStringLiteral("樂園") << QStringLiteral("乐园") << qint64(99);
        QTest::newRow("worship") << QStringLiteral("禮拜") << QStringLiteral("礼拜") << qint64(28);
        QTest::newRow("Islam") << QStringLiteral("伊斯蘭") << QStringLiteral("伊斯兰") << qint64(9);
    }

    void traditionalCharactersFindTheSimplifiedTranslation() {
        QFETCH(QString, traditional);
        QFETCH(QString, simplified);
        QFETCH(qint64, ranges);
        // Both forms must count exactly the given number of ranges. The sorted ids must then
        // match, since the order of the two searches may differ.
        QCOMPARE(awaitTask(m_ranges.searchResultCount(simplified)), ranges);
        QCOMPARE(awaitTask(m_ranges.searchResultCount(traditional)), ranges);
        QCOMPARE(sortedIds(searchAllPages(traditional)), sortedIds(searchAllPages(simplified)));
    }

    void twoChineseCharactersFindTheirTranslations() {
        const QString camel = QStringLiteral("骆驼");
        const QList<Range> found = searchAllPages(camel);
        // Guards against passing with no results.
        QVERIFY(!found.isEmpty());
        QCOMPARE(awaitTask(m_ranges.searchResultCount(camel)), qint64(found.size()));
        for (const Range &range : found)
            QVERIFY(range.translation().translation.value_or(QString()).contains(camel));
    }
};

QTEST_GUILESS_MAIN(TestShippedContent)
#include "tst_shipped_content.moc"
