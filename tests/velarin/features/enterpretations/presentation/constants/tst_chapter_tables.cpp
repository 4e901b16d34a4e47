/*
 * Checks the constant tables behind the chapter drawer: the Chinese chapter titles, one metadata
 * row per chapter and the table of where each part begins. Size checks come first, then spot
 * checks of single rows against literal values, then two whole-table walks. The first walk proves
 * that the chapters follow one another without gaps and sum to the whole text. The second proves
 * that every real part start names an existing verse and that the part starts come in reading
 * order.
 */
#include "features/enterpretations/presentation/constants/chapter_chinese_names.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

#include <QTest>

using namespace velarin;

// The drawer's constant tables: the Chinese titles, the Tanzil sura table and where each part
// begins.
class TestChapterTables : public QObject {
    Q_OBJECT

private slots:
    void everyTableHasItsLength() {
        QCOMPARE(chapterChineseNames.size(), 114u);
        QCOMPARE(chapterMetadata.size(), 114u);
        // 32 entries, as the rows below show: index 0 is an empty entry, 1 to 30 are the parts and
        // 31 is an end marker.
        QCOMPARE(juzStarts.size(), 32u);
    }

    void chineseTitlesAreStoredAsWritten_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("title");
        // Whole strings are compared, so the irregular spacing, brackets and title marks must stay
        // exactly as stored; trimming or normalising the table would fail these rows.
        QTest::newRow("first, four spaces") << 1 << QStringLiteral("第一章    开端章");
        QTest::newRow("second, one space") << 2 << QStringLiteral("第二章 黄牛章");
        QTest::newRow("sixth, without ordinal") << 6 << QStringLiteral("牲畜(艾奈阿姆）");
        QTest::newRow("twelfth, in title marks") << 12 << QStringLiteral("《优素福章》");
        QTest::newRow("seventy-seventh, two spaces")
            << 77 << QStringLiteral("第七十七章  受遣者(穆尔赛拉特)");
        QTest::newRow("hundred and ninth")
            << 109 << QStringLiteral("第一百零九章 不归信的人们 (卡菲伦)");
        QTest::newRow("last") << 114 << QStringLiteral("第一百一十四章 世人(拿斯)");
    }

    void chineseTitlesAreStoredAsWritten() {
        QFETCH(int, chapter);
        QFETCH(QString, title);
        // Chapters are numbered from 1 and the table from 0, so chapter 1 reads index 0.
        QCOMPARE(chapterChineseNames[chapter - 1].toString(), title);
    }

    void metadataRowsFollowTheSuraTable_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("names");
        // The numbers are firstVerseIndex, verseCount, revelationOrder and rukuCount, in that
        // order; row 0 starts at index 0 with 7 verses, which is why row 1 starts at 7.
        QTest::newRow("0") << 0 << QList<int>{0, 7, 5, 1}
                           << QStringList{QStringLiteral("الفاتحة"), QStringLiteral("Al-Faatiha"),
                                          QStringLiteral("The Opening"), QStringLiteral("Meccan")};
        QTest::newRow("1") << 1 << QList<int>{7, 286, 87, 40}
                           << QStringList{QStringLiteral("البقرة"), QStringLiteral("Al-Baqara"),
                                          QStringLiteral("The Cow"), QStringLiteral("Medinan")};
        // Row 13 is the fourteenth chapter; its first verse is the 1751st of the text, at index
        // 1750.
        QTest::newRow("13, undecorated alef")
            << 13 << QList<int>{1750, 52, 72, 7}
            << QStringList{QStringLiteral("ابراهيم"), QStringLiteral("Ibrahim"),
                           QStringLiteral("Abraham"), QStringLiteral("Meccan")};
        QTest::newRow("35, letters only")
            << 35 << QList<int>{3705, 83, 41, 5}
            << QStringList{QStringLiteral("يس"), QStringLiteral("Yaseen"), QStringLiteral("Yaseen"),
                           QStringLiteral("Meccan")};
        QTest::newRow("41, alef maqsura")
            << 41 << QList<int>{4272, 53, 62, 5}
            << QStringList{QStringLiteral("الشورى"), QStringLiteral("Ash-Shura"),
                           QStringLiteral("Consultation"), QStringLiteral("Meccan")};
        QTest::newRow("113, last")
            << 113 << QList<int>{6230, 6, 21, 1}
            << QStringList{QStringLiteral("الناس"), QStringLiteral("An-Naas"),
                           QStringLiteral("Mankind"), QStringLiteral("Meccan")};
    }

    void metadataRowsFollowTheSuraTable() {
        QFETCH(int, row);
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, names);
        const ChapterMetadataRow &found = chapterMetadata[row];
        // The extra parentheses keep the commas inside the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{found.firstVerseIndex, found.verseCount, found.revelationOrder,
                             found.rukuCount}),
                 numbers);
        QCOMPARE((QStringList{found.arabicName.toString(), found.transliteratedName.toString(),
                              found.englishName.toString(), found.revelationPlace.toString()}),
                 names);
    }

    // Each chapter starts where the one before it ends, and the chapters hold the whole text.
    void metadataRowsFollowOneAnother() {
        // Running index of the next chapter's first verse: after row 0 (7 verses) it is 7, after
        // row 1 (286) it is 293.
        int next = 0;
        for (const ChapterMetadataRow &row : chapterMetadata) {
            QCOMPARE(row.firstVerseIndex, next);
            QVERIFY(row.revelationPlace == u"Meccan" || row.revelationPlace == u"Medinan");
            QVERIFY(!row.arabicName.isEmpty());
            next += row.verseCount;
        }
        // The last row starts at 6230 with 6 verses, so a complete table ends at exactly 6236.
        QCOMPARE(next, 6236);
    }

    void partsStartWhereTheJuzTableSays_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        // Index 0 holds a zeroed position, so parts can be looked up by their own number from 1.
        QTest::newRow("empty first entry") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("2") << 2 << 2 << 142;
        QTest::newRow("3") << 3 << 2 << 253;
        QTest::newRow("11") << 11 << 9 << 93;
        QTest::newRow("16") << 16 << 18 << 75;
        QTest::newRow("21") << 21 << 29 << 46;
        QTest::newRow("25") << 25 << 41 << 47;
        QTest::newRow("30") << 30 << 78 << 1;
        // The end marker names chapter 115, one past the last chapter, as the verse after the
        // text's end.
        QTest::newRow("end marker") << 31 << 115 << 1;
    }

    void partsStartWhereTheJuzTableSays() {
        QFETCH(int, part);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        // Parentheses again protect the braced VersePosition from the macro; the comparison needs
        // VersePosition to support ==.
        QCOMPARE(juzStarts[part], (VersePosition{chapter, verse}));
    }

    // Every part starts on a verse of its chapter, after the part before it, read against the
    // sura table's verse counts.
    void partsStartOnExistingVersesInOrder() {
        int previous = -1;
        // Only parts 1 to 30 are walked; the zeroed entry and the end marker would fail the
        // chapter range check.
        for (int part = 1; part <= 30; ++part) {
            const auto [chapter, verse] = juzStarts[part];
            // The part number is given as the failure message so a failing entry can be found.
            QVERIFY2(chapter >= 1 && chapter <= 114, qPrintable(QString::number(part)));
            const ChapterMetadataRow &row = chapterMetadata[chapter - 1];
            QVERIFY2(verse >= 1 && verse <= row.verseCount, qPrintable(QString::number(part)));
            // Turns chapter and verse into a position in the whole text: part 2 at 2:142 gives 7 +
            // 142 - 1 = 148.
            const int index = row.firstVerseIndex + verse - 1;
            // Strictly greater, so two parts may not share a start; previous starts at -1 so part
            // 1 at index 0 passes.
            QVERIFY2(index > previous, qPrintable(QString::number(part)));
            previous = index;
        }
    }
};

// The tables need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestChapterTables)
#include "tst_chapter_tables.moc"
