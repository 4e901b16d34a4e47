/*
 * Checks chapterLatinNames, a table of 114 names indexed by chapter number minus one. It also
 * checks the button text built from the table, through both chapterButtonText and
 * ChapterLatinNames::buttonText. Rows pick names with hooked letters, hyphens and curly
 * apostrophes, since these must survive upper-casing unchanged apart from case.
 */
#include "features/enterpretations/presentation/screens/chapter_latin_names.h"

#include <QTest>

using namespace velarin;

class TestChapterLatinNames : public QObject {
    Q_OBJECT

private slots:
    void holdsOneNamePerChapterInOrder_data() {
        QTest::addColumn<int>("chapterNumber");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << QStringLiteral("Suratul Fatiha");
        QTest::newRow("hooked k") << 2 << QStringLiteral("Suratul Baƙara");
        QTest::newRow("hyphen") << 3 << QStringLiteral("Suratu Ali-Imran");
        QTest::newRow("apostrophe") << 4 << QStringLiteral("Suratun Nisa’i");
        QTest::newRow("hooked d") << 20 << QStringLiteral("Suratu Ɗa Ha");
        QTest::newRow("two hooked letters") << 52 << QStringLiteral("Suratuɗ Ɗur");
        QTest::newRow("middle") << 57 << QStringLiteral("Suratul Hadid");
        QTest::newRow("before the last") << 113 << QStringLiteral("Suratul Falaƙ");
        QTest::newRow("last") << 114 << QStringLiteral("Suratun Nas");
    }
    void holdsOneNamePerChapterInOrder() {
        QFETCH(int, chapterNumber);
        QFETCH(QString, name);
        QCOMPARE(chapterLatinNames.size(), std::size_t(114));
        // Chapter numbers start at 1, so chapter n sits at index n - 1.
        QCOMPARE(chapterLatinNames[std::size_t(chapterNumber - 1)].toString(), name);
    }

    void everyNameIsASura() {
        // Every entry starts with Surat and has no leading or trailing spaces.
        for (QStringView name : chapterLatinNames)
            QVERIFY2(name.startsWith(u"Surat") && !name.trimmed().isEmpty() &&
                         name == name.trimmed(),
                     qPrintable(name.toString()));
    }

    void buttonTextIsTheNumberAndTheNameInCapitals_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<QString>("text");
        // Upper-casing maps hooked letters to their own capitals, ƙ to Ƙ and ɗ to Ɗ, and the curly
        // apostrophe passes through unchanged.
        QTest::newRow("hooked k in capitals") << qint64(2) << QStringLiteral("2- SURATUL BAƘARA");
        QTest::newRow("hooked d in capitals") << qint64(52) << QStringLiteral("52- SURATUƊ ƊUR");
        QTest::newRow("apostrophe kept") << qint64(62) << QStringLiteral("62- SURATUL JUMU’A");
        QTest::newRow("first") << qint64(1) << QStringLiteral("1- SURATUL FATIHA");
        QTest::newRow("last") << qint64(114) << QStringLiteral("114- SURATUN NAS");
        // Numbers outside 1 to 114 still give the number and the separator, with no name.
        QTest::newRow("no chapter 0") << qint64(0) << QStringLiteral("0- ");
        QTest::newRow("no chapter 115") << qint64(115) << QStringLiteral("115- ");
    }
    void buttonTextIsTheNumberAndTheNameInCapitals() {
        QFETCH(qint64, chapterNumber);
        QFETCH(QString, text);
        QCOMPARE(chapterButtonText(chapterNumber), text);
        // The object form takes a double and must agree with the free function.
        QCOMPARE(ChapterLatinNames().buttonText(double(chapterNumber)), text);
    }
};

QTEST_GUILESS_MAIN(TestChapterLatinNames)
#include "tst_chapter_latin_names.moc"
