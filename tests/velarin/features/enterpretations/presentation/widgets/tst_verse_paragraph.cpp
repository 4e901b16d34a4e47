#include "features/enterpretations/presentation/widgets/verse_paragraph.h"

#include <QTest>

using namespace velarin;

namespace {

Verse verse(qint64 chapter, qint64 order, const QString &content = QStringLiteral("آية")) {
    Verse verse;
    verse.chapterNumber = chapter;
    verse.order = order;
    verse.content = content;
    return verse;
}

} // namespace

class TestVerseParagraph : public QObject {
    Q_OBJECT

private slots:
    void paragraphHtml_data() {
        const QList<Verse> twoVerses{verse(2, 11, QStringLiteral("أَلَا")),
                                     verse(2, 12, QStringLiteral("إِنَّهُمۡ"))};
        QTest::addColumn<QList<Verse>>("verses");
        QTest::addColumn<qint64>("highlighted");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("expected");
        QTest::newRow("numbers in Arabic-Indic digits between spaces")
            << twoVerses << qint64(0) << 20
            << QStringLiteral("<p dir=\"rtl\">"
                              "<a href=\"11\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">أَلَا</span>"
                              "<span style=\"font-size:20px\"> ١١ </span></a>"
                              "<a href=\"12\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">إِنَّهُمۡ</span>"
                              "<span style=\"font-size:20px\"> ١٢ </span></a></p>");
        QTest::newRow("the highlight marks the verse, not its number")
            << twoVerses << qint64(12) << 28
            << QStringLiteral("<p dir=\"rtl\">"
                              "<a href=\"11\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:28px\">أَلَا</span>"
                              "<span style=\"font-size:28px\"> ١١ </span></a>"
                              "<a href=\"12\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:28px;background-color:#ffff00\">إِنَّهُمۡ</span>"
                              "<span style=\"font-size:28px\"> ١٢ </span></a></p>");
        QTest::newRow("a verse outside the list marks none")
            << twoVerses << qint64(13) << 20
            << QStringLiteral("<p dir=\"rtl\">"
                              "<a href=\"11\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">أَلَا</span>"
                              "<span style=\"font-size:20px\"> ١١ </span></a>"
                              "<a href=\"12\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">إِنَّهُمۡ</span>"
                              "<span style=\"font-size:20px\"> ١٢ </span></a></p>");
        QTest::newRow("content is escaped")
            << QList<Verse>{verse(2, 1, QStringLiteral("<b>&"))} << qint64(0) << 20
            << QStringLiteral(
                   "<p dir=\"rtl\"><a href=\"1\" style=\"text-decoration:none;color:#ff000000\">"
                   "<span style=\"font-size:20px\">&lt;b&gt;&amp;</span>"
                   "<span style=\"font-size:20px\"> ١ </span></a></p>");
        QTest::newRow("no verses yet")
            << QList<Verse>() << qint64(1) << 20 << QStringLiteral("<p dir=\"rtl\"></p>");
    }

    void paragraphHtml() {
        QFETCH(QList<Verse>, verses);
        QFETCH(qint64, highlighted);
        QFETCH(int, pixelSize);
        QFETCH(QString, expected);
        QCOMPARE(VerseParagraph::paragraphHtml(verses, highlighted, pixelSize), expected);
    }

    void chosenVerseIsMarkedUnlessRecited_data() {
        QTest::addColumn<qint64>("highlighted");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<QString>("firstVerseStyle");
        const QString recited = QStringLiteral("font-size:20px;background-color:#ffff00");
        QTest::newRow("chosen") << qint64(0) << qint64(1)
                                << QStringLiteral("font-size:20px;background-color:#d6e6f7");
        QTest::newRow("chosen and recited") << qint64(1) << qint64(1) << recited;
        QTest::newRow("another chosen") << qint64(1) << qint64(2) << recited;
    }

    void chosenVerseIsMarkedUnlessRecited() {
        QFETCH(qint64, highlighted);
        QFETCH(qint64, selected);
        QFETCH(QString, firstVerseStyle);
        const QList<Verse> verses{verse(2, 1), verse(2, 2)};
        const QString html = VerseParagraph::paragraphHtml(verses, highlighted, 20, selected);
        const QString firstVerse =
            QStringLiteral(
                "<p dir=\"rtl\"><a href=\"1\" style=\"text-decoration:none;color:#ff000000\">"
                "<span style=\"%1\">")
                .arg(firstVerseStyle);
        QVERIFY2(html.startsWith(firstVerse), qPrintable(html));
    }

    void storedOpenTanweenIsShownInItsUnicodeForm() {
        const QString html = VerseParagraph::paragraphHtml(
            {verse(2, 7, QStringLiteral("عَظِيم\u065E غِشَٰوَة\u0657 رِزۡق\u0656"))}, 0, 20);
        QVERIFY(html.contains(QStringLiteral("عَظِيم\u08F1 غِشَٰوَة\u08F0 رِزۡق\u08F2")));
    }

    // As shown, in plain text: standard open tanween, each verse followed by its number.
    void paragraphText_data() {
        QTest::addColumn<QList<Verse>>("verses");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two verses")
            << QList<Verse>{verse(2, 7, QStringLiteral("عَظِيمٞ")), verse(2, 8, QStringLiteral("<&"))}
            << QStringLiteral("عَظِيمࣱ ٧ <& ٨");
        QTest::newRow("no verses yet") << QList<Verse>() << QString();
    }

    void paragraphText() {
        QFETCH(QList<Verse>, verses);
        QFETCH(QString, expected);
        QCOMPARE(VerseParagraph::paragraphText(verses), expected);
    }

    void opensWithFormula_data() {
        QTest::addColumn<QList<Verse>>("verses");
        QTest::addColumn<bool>("expected");
        QTest::newRow("chapter 2 from verse 1") << QList<Verse>{verse(2, 1), verse(2, 2)} << true;
        QTest::newRow("chapter 114 from verse 1") << QList<Verse>{verse(114, 1)} << true;
        QTest::newRow("chapter 1, whose first verse is the formula")
            << QList<Verse>{verse(1, 1), verse(1, 2)} << false;
        QTest::newRow("chapter 9, which has none") << QList<Verse>{verse(9, 1)} << false;
        QTest::newRow("chapter 2 from verse 8") << QList<Verse>{verse(2, 8), verse(2, 9)} << false;
        QTest::newRow("verse 1 not first") << QList<Verse>{verse(2, 2), verse(2, 1)} << false;
        QTest::newRow("no verses yet") << QList<Verse>() << false;
    }

    void opensWithFormula() {
        QFETCH(QList<Verse>, verses);
        QFETCH(bool, expected);
        QCOMPARE(VerseParagraph::opensWithFormula(verses), expected);
    }
};

QTEST_GUILESS_MAIN(TestVerseParagraph)
#include "tst_verse_paragraph.moc"
