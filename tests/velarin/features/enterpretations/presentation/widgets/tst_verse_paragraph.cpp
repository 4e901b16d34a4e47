/*
 * Checks VerseParagraph, which renders a list of verses as one right-to-left HTML paragraph for
 * display and as plain text for copying, and decides whether a list opens with the formula. Each
 * verse is a link whose href is its order. The link holds the verse text and its number, in
 * Arabic-Indic digits between spaces, in font-size spans. Recitation, choice and search marks
 * change only span styles. When HiddenWords carries a WordReveal, each word gets its own link.
 * Hidden words keep their text and only change colour, so revealing one does not shift the layout.
 */
#include "features/enterpretations/presentation/widgets/verse_paragraph.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>

using namespace velarin;

namespace {

// Content defaults to one fixed Arabic word for rows where only the chapter and order matter.
Verse verse(qint64 chapter, qint64 order, const QString &content = QStringLiteral("آية")) {
    Verse verse;
    verse.chapterNumber = chapter;
    verse.order = order;
    verse.content = content;
    return verse;
}

// The style of each word's link, in order.
QStringList wordStyles(const QString &html) {
    // The pattern is static, so it is compiled once. It captures the style of each link whose href
    // has two numbers joined by a colon, that is, each word link. The verse-number link, whose
    // href has no colon, is skipped.
    static const QRegularExpression wordLink(
        QStringLiteral("<a href=\"\\d+:\\d+\" style=\"([^\"]*)\">"));
    QStringList styles;
    for (const QRegularExpressionMatch &match : wordLink.globalMatch(html))
        styles << match.captured(1);
    return styles;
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
        // Colours are written alpha first, so opaque black is #ff000000. Calling without a colour
        // gives the same style as passing Qt::black below.
        QTest::newRow("numbers in Arabic-Indic digits between spaces")
            << twoVerses << qint64(0) << 20
            << QStringLiteral("<p dir=\"rtl\">"
                              "<a href=\"11\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">أَلَا</span>"
                              "<span style=\"font-size:20px\"> ١١ </span></a>"
                              "<a href=\"12\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">إِنَّهُمۡ</span>"
                              "<span style=\"font-size:20px\"> ١٢ </span></a></p>");
        // Highlighting verse 12 adds the yellow background to its text span only. Its number span
        // keeps just the size.
        QTest::newRow("the highlight marks the verse, not its number")
            << twoVerses << qint64(12) << 28
            << QStringLiteral("<p dir=\"rtl\">"
                              "<a href=\"11\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:28px\">أَلَا</span>"
                              "<span style=\"font-size:28px\"> ١١ </span></a>"
                              "<a href=\"12\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:28px;background-color:#ffff00\">إِنَّهُمۡ</span>"
                              "<span style=\"font-size:28px\"> ١٢ </span></a></p>");
        // No verse has order 13, so no span gets a background.
        QTest::newRow("a verse outside the list marks none")
            << twoVerses << qint64(13) << 20
            << QStringLiteral("<p dir=\"rtl\">"
                              "<a href=\"11\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">أَلَا</span>"
                              "<span style=\"font-size:20px\"> ١١ </span></a>"
                              "<a href=\"12\" style=\"text-decoration:none;color:#ff000000\">"
                              "<span style=\"font-size:20px\">إِنَّهُمۡ</span>"
                              "<span style=\"font-size:20px\"> ١٢ </span></a></p>");
        // Verse text is HTML-escaped, so stored characters show as text rather than markup.
        QTest::newRow("content is escaped")
            << QList<Verse>{verse(2, 1, QStringLiteral("<b>&"))} << qint64(0) << 20
            << QStringLiteral(
                   "<p dir=\"rtl\"><a href=\"1\" style=\"text-decoration:none;color:#ff000000\">"
                   "<span style=\"font-size:20px\">&lt;b&gt;&amp;</span>"
                   "<span style=\"font-size:20px\"> ١ </span></a></p>");
        // An empty list gives an empty rtl paragraph whatever the highlight is.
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
        // Recitation wins over choice. When both name verse 1, the yellow shows. The light blue
        // #d6e6f7 appears only when the chosen verse is not being recited.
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

    // While words can be hidden, each word is a link of its own, the spaces between them in the
    // verse's span.
    void wordLinksWhileMemorising() {
        // The WordReveal is sized {3} for the verse's three words, and revealAll shows every one
        // of them.
        WordReveal reveal({3});
        reveal.revealAll();
        const QString html = VerseParagraph::paragraphHtml(
            {verse(2, 2, QStringLiteral("لَا رَيۡبَۛ فِيهِۛ"))}, 0, 20, 0, Qt::black, {},
            MarkColors::of(Palette::light()), HiddenWords{&reveal});
        // The whole verse sits in one sized span, with its words as links separated by plain
        // spaces. The number keeps its own link, with the verse order as its href.
        QCOMPARE(html,
                 QStringLiteral("<p dir=\"rtl\"><span style=\"font-size:20px\">"
                                "<a href=\"2:1\" %1لَا</a> <a href=\"2:2\" %1رَيۡبَۛ</a> "
                                "<a href=\"2:3\" %1فِيهِۛ</a></span>"
                                "<a href=\"2\" %1<span style=\"font-size:20px\"> ٢ </span></a></p>")
                     .arg(QStringLiteral("style=\"text-decoration:none;color:#ff000000\">")));
    }

    // Hidden words keep their text, so that they keep their place, but draw it transparent over
    // a faint line; the verse's own mark stays under them.
    void hiddenWords_data() {
        QTest::addColumn<QList<int>>("revealed");
        QTest::addColumn<qint64>("highlighted");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<QStringList>("styles");
        const QString shown = QStringLiteral("text-decoration:none;color:#ff000000");
        const QString hidden = QStringLiteral(
            "text-decoration:underline;text-decoration-color:#66000000;color:#00000000");
        // reveal takes {verse index, word index}, counted from 0, so {2, 0} shows the first and
        // last words in whatever order they are given.
        QTest::newRow("all hidden")
            << QList<int>{} << qint64(0) << qint64(0) << QStringList{hidden, hidden, hidden};
        QTest::newRow("the words revealed are drawn as before")
            << QList<int>{2, 0} << qint64(0) << qint64(0) << QStringList{shown, hidden, shown};
        // The highlight and the selection colour the verse span, not the word links, so the link
        // styles follow only what is revealed.
        QTest::newRow("on the recited verse")
            << QList<int>{1} << qint64(2) << qint64(0) << QStringList{hidden, shown, hidden};
        QTest::newRow("on the chosen verse")
            << QList<int>{} << qint64(0) << qint64(2) << QStringList(3, hidden);
    }

    void hiddenWords() {
        QFETCH(QList<int>, revealed);
        QFETCH(qint64, highlighted);
        QFETCH(qint64, selected);
        QFETCH(QStringList, styles);
        const QList<Verse> verses{verse(2, 2, QStringLiteral("لَا رَيۡبَۛ فِيهِۛ"))};
        WordReveal reveal({3});
        for (int word : revealed)
            reveal.reveal({0, word});
        const QString html =
            VerseParagraph::paragraphHtml(verses, highlighted, 20, selected, Qt::black, {},
                                          MarkColors::of(Palette::light()), HiddenWords{&reveal});
        QCOMPARE(wordStyles(html), styles);
        WordReveal allShown({3});
        allShown.revealAll();
        const QString shownHtml =
            VerseParagraph::paragraphHtml(verses, highlighted, 20, selected, Qt::black, {},
                                          MarkColors::of(Palette::light()), HiddenWords{&allShown});
        // The markup before the first link holds the verse span and its mark, and it is the same
        // whether words are hidden or shown.
        QCOMPARE(html.section(QStringLiteral("<a href"), 0, 0),
                 shownHtml.section(QStringLiteral("<a href"), 0, 0));
        // Reduced to plain text, the hidden and the fully shown renderings read the same.
        QCOMPARE(QTextDocumentFragment::fromHtml(html).toPlainText(),
                 QTextDocumentFragment::fromHtml(shownHtml).toPlainText());
    }

    // The hint shows the first letter, with its marks, of a hidden word; every word is cut there
    // alike, joined on both sides, so that revealing one shapes the line as before.
    void hintShowsTheFirstLetterOfHiddenWords() {
        // The second word (index 1) is revealed and the first stays hidden. The true flag turns on
        // hints.
        WordReveal reveal({2});
        reveal.reveal({0, 1});
        const QString html = VerseParagraph::paragraphHtml(
            {verse(2, 2, QStringLiteral("لَا رَيۡبَۛ"))}, 0, 20, 0, Qt::black, {},
            MarkColors::of(Palette::light()), HiddenWords{&reveal, true});
        // The hidden word shows its first letter and mark in #99000000. A zero-width joiner on
        // both sides of the cut keeps the letters joined. The rest of the word is drawn in the
        // link's transparent style.
        QVERIFY2(html.contains(
                     QStringLiteral("><span style=\"color:#99000000\">لَ\u200D</span>\u200Dا</a>")),
                 qPrintable(html));
        // The revealed word is cut the same way, with an empty style, so both words shape
        // identically.
        QVERIFY2(html.contains(QStringLiteral("><span style=\"\">رَ\u200D</span>\u200Dيۡبَۛ</a>")),
                 qPrintable(html));
    }

    // While memorising, a search mark inside a verse is drawn in the words it covers, cut at
    // their links.
    void searchMarksFollowTheWords() {
        WordReveal reveal({3});
        reveal.revealAll();
        const QString html = VerseParagraph::paragraphHtml(
            {verse(2, 2, QStringLiteral("لَا رَيۡبَۛ فِيهِۛ"))}, 0, 20, 0, Qt::black,
            {QStringLiteral("لا ريب"), {}}, MarkColors::of(Palette::light()), HiddenWords{&reveal});
        // The mark colour is read from the light palette rather than written out.
        const QString mark = QStringLiteral("<span style=\"background-color:%1\">")
                                 .arg(Palette::light().searchMark.name());
        // The first query word's mark sits inside its own link and closes before </a>. The second
        // word's mark opens inside the next link. The third word lies outside the query and gets
        // no mark.
        QVERIFY2(html.contains(QStringLiteral("\">") + mark + QStringLiteral("لَا</span></a> ")),
                 qPrintable(html));
        QVERIFY2(html.contains(mark + QStringLiteral("رَيۡبَ")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("\">فِيهِۛ</a>")), qPrintable(html));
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
        // Plain text is not escaped, so <& comes through as it is. Each verse is followed by a
        // space and its number, and the verses are joined by one space with no trailing space.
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
        // In these rows the answer is true exactly when the first verse listed is verse 1 of a
        // chapter other than 1 or 9. A verse 1 later in the list does not count.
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
