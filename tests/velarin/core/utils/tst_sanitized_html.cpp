/*
 * Checks sanitizedHtml against a table of stored strings and the exact markup expected back. A
 * small set of inline and paragraph tags survives with no attributes and in lower case, and every
 * line break comes out in one spelling. Script and style vanish with their content, other tags
 * vanish but keep their text, and a bare &, < or > is escaped while a complete entity passes
 * through. Each row from the _data slot runs once through the single comparing slot.
 */
#include "core/utils/sanitized_html.h"

#include <QTest>

using namespace velarin;

class TestSanitizedHtml : public QObject {
    Q_OBJECT

private slots:
    // Rows pair the text as stored with the whole string the sanitizer must return, so an extra
    // space or a changed case fails the row.
    void onlyAllowedMarkupStays_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");

        QTest::newRow("plain text unchanged")
            << QStringLiteral("(1) 奉至仁至慈的真主之名 بِسْمِ اللَّهِ\r\n(2) 一切赞颂")
            << QStringLiteral("(1) 奉至仁至慈的真主之名 بِسْمِ اللَّهِ\r\n(2) 一切赞颂");
        QTest::newRow("allowed tags kept, in lower case")
            << QStringLiteral("<P><b>注</b> <I>a</I><em>b</em><strong>c</strong><u>d</u>"
                              "H<sub>2</sub>O x<sup>2</sup></P>")
            << QStringLiteral("<p><b>注</b> <i>a</i><em>b</em><strong>c</strong><u>d</u>"
                              "H<sub>2</sub>O x<sup>2</sup></p>");
        // Every form, with or without a slash or attributes, is rewritten to the one self-closing
        // form, so the four spellings give four identical breaks.
        QTest::newRow("line breaks in every spelling")
            << QStringLiteral("a<br>b<BR/>c<br />d<br clear=\"all\">e")
            << QStringLiteral("a<br />b<br />c<br />d<br />e");
        QTest::newRow("attributes dropped from allowed tags")
            << QStringLiteral("<p style=\"background:url(http://x/a.png)\" class=c>t</p>")
            << QStringLiteral("<p>t</p>");
        QTest::newRow("an image goes")
            << QStringLiteral("a<img src=\"http://example.com/a.png\" alt=\"x\">b")
            << QStringLiteral("ab");
        QTest::newRow("an image without quotes, closed by itself")
            << QStringLiteral("a<IMG SRC=http://example.com/a.png />b") << QStringLiteral("ab");
        QTest::newRow("a link keeps its text, not its target")
            << QStringLiteral("见<a href=\"https://example.com/\" target=_blank>这里</a>。")
            << QStringLiteral("见这里。");
        // The > inside the quoted title must not end the tag; if it did, 0" href='x'> would leak
        // into the shown text.
        QTest::newRow("a quoted > inside an attribute")
            << QStringLiteral("<a title=\"1 > 0\" href='x'>t</a>") << QStringLiteral("t");
        QTest::newRow("script and style go with their content")
            << QStringLiteral("a<script>document.write('<b>x</b>')</script>b"
                              "<style>p { background: url(http://x) }</style>c"
                              "<SCRIPT src=http://x/a.js></SCRIPT >d")
            << QStringLiteral("abcd");
        // With no closing tag, everything after the opening script is dropped rather than shown as
        // text.
        QTest::newRow("a script never closed takes the rest")
            << QStringLiteral("a<script>b") << QStringLiteral("a");
        QTest::newRow("event attributes go")
            << QStringLiteral("<b onclick=\"alert(1)\" onmouseover='x'>t</b>"
                              "<span onload=x style=\"color:red\">u</span>")
            << QStringLiteral("<b>t</b>u");
        QTest::newRow("other tags go, their text stays")
            << QStringLiteral("<div><font color=red face=x>红</font><span>字</span></div>"
                              "<table><tr><td>格</td></tr></table>")
            << QStringLiteral("红字格");
        QTest::newRow("entities stay as written")
            << QStringLiteral("a &lt;img src=x&gt; &amp; &nbsp;&#39;&#x4E2D;&quot;")
            << QStringLiteral("a &lt;img src=x&gt; &amp; &nbsp;&#39;&#x4E2D;&quot;");
        // Only an entity with a name or number is kept; &; and &#; have neither, so their & is
        // escaped like any bare one.
        QTest::newRow("a bare & < > is escaped")
            << QStringLiteral("1 < 2 > 0 & R&D &; &#;")
            << QStringLiteral("1 &lt; 2 &gt; 0 &amp; R&amp;D &amp;; &amp;#;");
        QTest::newRow("an unclosed tag is text") << QStringLiteral("a <img src=http://x/a.png")
                                                 << QStringLiteral("a &lt;img src=http://x/a.png");
        // The open quote swallows the >, so the tag never closes and all of it is shown as escaped
        // text, its > escaped too.
        QTest::newRow("an unclosed quote keeps the tag from closing")
            << QStringLiteral("<a href=\"x>t") << QStringLiteral("&lt;a href=\"x&gt;t");
        QTest::newRow("comments, declarations and instructions go")
            << QStringLiteral("<!DOCTYPE html>a<!-- <img src=x> -->b<?xml x?>c<!-- open")
            << QStringLiteral("abc");
        // The expected output shows the outer tag reaching to the first >, so no script element
        // opens and ipt>x stays as text with its > escaped.
        QTest::newRow("a tag split by another")
            << QStringLiteral("<scr<script>ipt>x") << QStringLiteral("ipt&gt;x");
        // </b> and </p> are kept even with nothing to close, while </br> is dropped.
        QTest::newRow("closing tags of allowed elements without an opening")
            << QStringLiteral("a</b></p>b</br>") << QStringLiteral("a</b></p>b");
        // A null QString must come back equal, that is, empty.
        QTest::newRow("empty") << QString() << QString();
    }

    void onlyAllowedMarkupStays() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(sanitizedHtml(stored), shown);
    }
};

QTEST_GUILESS_MAIN(TestSanitizedHtml)
#include "tst_sanitized_html.moc"
