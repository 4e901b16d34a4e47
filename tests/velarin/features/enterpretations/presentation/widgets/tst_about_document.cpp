/*
 * Checks the HTML helpers behind the about sheet and the sizes that lay the sheet out. Data-driven
 * slots feed literal HTML to AboutDocument::forRichText and withLinkColor and compare the
 * rewritten markup exactly, so attribute order and quoting matter. splitBlocks and blocks are
 * checked through the block maps they return, each with an "html" string and a "scale" number.
 * InfoSheetLayout's width, height and lineHeight are checked as pure functions against fixed
 * numbers.
 */
#include "app_config.h"
#include "features/enterpretations/presentation/widgets/about_document.h"
#include "features/enterpretations/presentation/widgets/info_sheet_layout.h"

#include <QRegularExpression>
#include <QTest>

using namespace velarin;

namespace {

// Pulls each block's "html" entry so whole block lists compare as plain strings; a map without
// that key contributes an empty string.
QStringList blockHtml(const QVariantList &blocks) {
    QStringList all;
    for (const QVariant &block : blocks)
        all << block.toMap().value(QStringLiteral("html")).toString();
    return all;
}

} // namespace

class TestAboutDocument : public QObject {
    Q_OBJECT

private slots:
    // New attributes go at the end of the opening tag. dir="rtl" is added when the class list
    // holds the whole token dir-rtl, and align="justify" when the style sets text-align to
    // justify, in that order when both apply. Partial class matches, other alignments and
    // look-alike text outside tags stay untouched.
    void forRichText_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("class dir-rtl turns right to left")
            << R"(<p class="dir-rtl">ب</p>)"
            << R"(<p class="dir-rtl" dir="rtl">ب</p>)";
        QTest::newRow("among other classes, single quotes")
            << R"(<p class='lead dir-rtl big'>ب</p>)"
            << R"(<p class='lead dir-rtl big' dir="rtl">ب</p>)";
        QTest::newRow("a class that only contains the name") << R"(<p class="dir-rtl-x">ب</p>)"
                                                             << R"(<p class="dir-rtl-x">ب</p>)";
        // An explicit dir is kept as written even when it disagrees with the class, so no second
        // dir appears.
        QTest::newRow("a dir already given wins") << R"(<p class="dir-rtl" dir="ltr">b</p>)"
                                                  << R"(<p class="dir-rtl" dir="ltr">b</p>)";
        QTest::newRow("styled justify gets the attribute")
            << R"(<p style="text-align: justify; direction: rtl">a</p>)"
            << R"(<p style="text-align: justify; direction: rtl" align="justify">a</p>)";
        QTest::newRow("justify after another declaration")
            << R"(<p style="color:red;text-align:justify">a</p>)"
            << R"(<p style="color:red;text-align:justify" align="justify">a</p>)";
        QTest::newRow("centred stays as styled") << R"(<p style="text-align: center">a</p>)"
                                                 << R"(<p style="text-align: center">a</p>)";
        QTest::newRow("both, on a nested element")
            << R"(<div><p class="dir-rtl" style="text-align: justify">ب <b>ن</b></p></div>)"
            << R"(<div><p class="dir-rtl" style="text-align: justify" dir="rtl" align="justify">ب <b>ن</b></p></div>)";
        QTest::newRow("the class named in text stays text") << R"(<p>class="dir-rtl"</p>)"
                                                            << R"(<p>class="dir-rtl"</p>)";
        QTest::newRow("empty") << ""
                               << "";
    }

    void forRichText() {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(AboutDocument::forRichText(html), expected);
    }

    // The colour becomes the first attribute of each a tag, matched case-insensitively, written as
    // lowercase hex with a semicolon. A tag that already has a style gets the colour prepended
    // inside that style's own quotes instead.
    void withLinkColor_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a link") << R"(<p>见 <a href="x">此</a></p>)"
                                << R"(<p>见 <a style="color:#8ab4f8;" href="x">此</a></p>)";
        QTest::newRow("every link") << R"(<a href="x">1</a><A HREF="y">2</A>)"
                                    << R"(<a style="color:#8ab4f8;" href="x">1</a>)"
                                       R"(<A style="color:#8ab4f8;" HREF="y">2</A>)";
        QTest::newRow("a styled link keeps its style")
            << R"(<a href="x" style='font-weight:bold'>1</a>)"
            << R"(<a href="x" style='color:#8ab4f8;font-weight:bold'>1</a>)";
        // Only the tag name a itself counts; abbr merely starts with the letter.
        QTest::newRow("other tags starting with a") << R"(<abbr title="t">t</abbr><b>b</b>)"
                                                    << R"(<abbr title="t">t</abbr><b>b</b>)";
        QTest::newRow("no link") << "<p>文</p>"
                                 << "<p>文</p>";
    }
    void withLinkColor() {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(AboutDocument::withLinkColor(html, QColor(0x8A, 0xB4, 0xF8)), expected);
    }

    // Blocks split at line breaks between top-level elements, with \r\n treated like \n. A break
    // inside an element stays in its block, and an empty paragraph is still a block. Scale follows
    // the tag: 2.0 for h1, 1.0 for p.
    void splitBlocks() {
        const QVariantList blocks = AboutDocument::splitBlocks(
            "<h1 class=\"c\">简 介</h1>\n<p>一<b>二</b></p>\n<p></p>\r\n<p dir=\"rtl\">ب\nت</p>");
        QCOMPARE(blockHtml(blocks), (QStringList{"<h1 class=\"c\">简 介</h1>", "<p>一<b>二</b></p>",
                                                 "<p></p>", "<p dir=\"rtl\">ب\nت</p>"}));
        QCOMPARE(blocks[0].toMap().value("scale").toDouble(), 2.0);
        QCOMPARE(blocks[1].toMap().value("scale").toDouble(), 1.0);
    }

    // The shipped introduction: heading, the numbered features, the empty paragraph, the two
    // centred ones and the Arabic one last, right to left and linking to the publisher.
    void shippedDocumentHasItsShape() {
        const QStringList blocks = blockHtml(AboutDocument::blocks());
        QVERIFY(blocks.size() >= 13);
        QVERIFY2(blocks.first().startsWith("<h1 class=\"text-xs-center\""), qPrintable(blocks[0]));
        QVERIFY(blocks.first().contains("简 介"));
        QVERIFY(blocks.contains("<p></p>"));
        const qsizetype empty = blocks.indexOf("<p></p>");
        // The empty paragraph must be followed by exactly three blocks, so the count is its index
        // plus four: with 13 blocks it sits at index 9.
        QCOMPARE(blocks.size(), empty + 4);
        QVERIFY(blocks[empty + 1].contains("text-align: center"));
        QVERIFY(blocks[empty + 2].contains("text-align: center"));
        const QString arabic = blocks.last();
        // The last block shows forRichText already applied to the shipped text, with both added
        // attributes after the original class and style.
        QVERIFY2(arabic.startsWith("<p class=\"dir-rtl\" style=\"text-align: justify; "
                                   "direction: rtl\" dir=\"rtl\" align=\"justify\">"),
                 qPrintable(arabic));
        const QString publisherLink = QStringLiteral("<a href=\"%1/ar\"><b>")
                                          .arg(QString::fromUtf8(config::publisherSiteUrl));
        QVERIFY2(arabic.contains(publisherLink), qPrintable(arabic));
        // The placeholder must be substituted everywhere, which is what puts the configured
        // address into the link above.
        QVERIFY(!AboutDocument::html().contains("{publisher_site}"));
    }

    // Width is the window width capped at 800. Height is the window height less 95, never below
    // zero: 768 gives 673, and 60 would give -35, so 0.
    void sheetSize_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("the smallest window") << QSizeF(1024, 768) << QSizeF(800, 673);
        QTest::newRow("a wide, tall window") << QSizeF(2560, 1400) << QSizeF(800, 1305);
        QTest::newRow("narrower than 800") << QSizeF(600, 500) << QSizeF(600, 405);
        QTest::newRow("shorter than the space above") << QSizeF(300, 60) << QSizeF(300, 0);
    }

    void sheetSize() {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, expected);
        QCOMPARE(QSizeF(InfoSheetLayout::width(window.width()),
                        InfoSheetLayout::height(window.height())),
                 expected);
    }

    // The expected heights match base × scale × 1.8 rounded to the nearest pixel, e.g. 13 × 2 = 26
    // px text, 46.8, so 47.
    void lineHeight_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("expected");
        QTest::newRow("body 14") << 14 << 1.0 << 25;
        QTest::newRow("body 13") << 13 << 1.0 << 23;
        QTest::newRow("h1 over 14: 28 px") << 14 << 2.0 << 50;
        QTest::newRow("h1 over 13: 26 px") << 13 << 2.0 << 47;
    }

    void lineHeight() {
        QFETCH(int, base);
        QFETCH(double, scale);
        QFETCH(int, expected);
        QCOMPARE(InfoSheetLayout::lineHeight(base, scale), expected);
    }
};

QTEST_MAIN(TestAboutDocument)
#include "tst_about_document.moc"
