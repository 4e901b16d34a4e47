/*
 * Checks SearchMarks, which finds where a query falls in a verse and wraps text spans in highlight
 * markup. It also checks the form of RangeText::sectionHtml that takes search terms. The verse
 * cases compare through bracketed, which writes each returned span into the shown text, so each
 * expected value reads at a glance. A verse match is found either in the shown text itself, with
 * marks and hamza forms folded, or in the simple spelling. A simple-spelling match is mapped to
 * the shown word at the same position, so the two texts need the same number of words.
 */
#include "features/enterpretations/presentation/widgets/range_text.h"
#include "features/enterpretations/presentation/widgets/search_marks.h"

#include <QTest>

using namespace velarin;

namespace {

// The shown text with each marked span in brackets.
QString bracketed(const QString &text, const QList<TextSpan> &spans) {
    // The spans are inserted from last to first, so an insertion never shifts the offsets of spans
    // still to come, as long as the spans are in ascending order. Within each span, ']' goes in
    // before '[', because inserting '[' first would move end by one.
    QString result = text;
    for (qsizetype index = spans.size() - 1; index >= 0; --index) {
        result.insert(spans[index].end, QLatin1Char(']'));
        result.insert(spans[index].start, QLatin1Char('['));
    }
    return result;
}

} // namespace

// What a search card marks: matches in a verse as shown, through its own text or its simple
// spelling, and in the translation's HTML.
class TestSearchMarks : public QObject {
    Q_OBJECT

private slots:
    void inVerse_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("simple");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("marked");
        // The query carries no marks and differs from the simple spelling, yet the whole shown
        // word is marked with all its marks.
        QTest::newRow("own text: the letters with their marks")
            << QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ") << QStringLiteral("بسم الله الرحمان")
            << QStringLiteral("الرحمن") << QStringLiteral("بِسۡمِ ٱللَّهِ [ٱلرَّحۡمَٰنِ]");
        QTest::newRow("own text, typed with marks as shown")
            << QStringLiteral("بِسۡمِ ٱللَّهِ") << QStringLiteral("بسم الله") << QStringLiteral("ٱللَّهِ")
            << QStringLiteral("بِسۡمِ [ٱللَّهِ]");
        QTest::newRow("own text, every occurrence")
            << QStringLiteral("قُلۡ قُلۡ") << QStringLiteral("قل قل") << QStringLiteral("قل")
            << QStringLiteral("[قُلۡ] [قُلۡ]");
        // The hamza and wasla forms of alif fold together, so a query typed with a hamza form
        // still finds the word.
        QTest::newRow("own text in standard letters: hamza forms fold")
            << QStringLiteral("إِنَّ ٱلۡأَرۡضَ") << QStringLiteral("ان الارض") << QStringLiteral("الأرض")
            << QStringLiteral("إِنَّ [ٱلۡأَرۡضَ]");
        // The shown text does not match here, so the second word of the simple spelling is found
        // and the second shown word is marked.
        QTest::newRow("simple spelling only: the word at the same position")
            << QStringLiteral("وَأَقِيمُواْ ٱلصَّلَوٰةَ وَءَاتُواْ ٱلزَّكَوٰةَ")
            << QStringLiteral("واقيموا الصلاة واتوا الزكاة") << QStringLiteral("الصلاة")
            << QStringLiteral("وَأَقِيمُواْ [ٱلصَّلَوٰةَ] وَءَاتُواْ ٱلزَّكَوٰةَ");
        QTest::newRow("simple spelling over two words")
            << QStringLiteral("ٱلَّذِينَ ءَامَنُواْ يَٰٓأَيُّهَا") << QStringLiteral("الذين امنوا ياأيها")
            << QStringLiteral("الذين آمنوا") << QStringLiteral("[ٱلَّذِينَ] [ءَامَنُواْ] يَٰٓأَيُّهَا");
        // The simple spelling has four words where the shown text has three, so positions cannot
        // be trusted and nothing is marked.
        QTest::newRow("two words of the simple spelling are one shown: nothing marked")
            << QStringLiteral("يَٰٓأَيُّهَا ٱلنَّاسُ ٱعۡبُدُواْ") << QStringLiteral("يا أيها الناس اعبدوا")
            << QStringLiteral("يا أيها الناس") << QStringLiteral("يَٰٓأَيُّهَا ٱلنَّاسُ ٱعۡبُدُواْ");
        // The standalone pause sign is not counted as a shown word, so the two word lists still
        // line up.
        QTest::newRow("a pause sign is no word")
            << QStringLiteral("ٱلصَّلَوٰةَ ۚ وَءَاتُواْ") << QStringLiteral("الصلاة واتوا")
            << QStringLiteral("الصلاة") << QStringLiteral("[ٱلصَّلَوٰةَ] ۚ وَءَاتُواْ");
        // The simple spelling has one extra word, which shifts the positions, so nothing is marked
        // at all.
        QTest::newRow("simple spelling, word counts differ: nothing marked")
            << QStringLiteral("ٱلصَّلَوٰةَ وَءَاتُواْ") << QStringLiteral("الصلاة و اتوا")
            << QStringLiteral("الصلاة") << QStringLiteral("ٱلصَّلَوٰةَ وَءَاتُواْ");
        QTest::newRow("no match anywhere") << QStringLiteral("قُلۡ") << QStringLiteral("قل")
                                           << QStringLiteral("موسى") << QStringLiteral("قُلۡ");
        // A query with no Arabic letters finds nothing in a verse.
        QTest::newRow("a Chinese query marks no verse")
            << QStringLiteral("قُلۡ") << QStringLiteral("قل") << QStringLiteral("真主")
            << QStringLiteral("قُلۡ");
    }

    void inVerse() {
        QFETCH(QString, shown);
        QFETCH(QString, simple);
        QFETCH(QString, query);
        QFETCH(QString, marked);
        QCOMPARE(bracketed(shown, SearchMarks::inVerse(shown, simple, query)), marked);
    }

    // The offsets index the plain text: span {1, 4} covers "<b>", which is escaped inside the
    // mark, and the text around it is escaped too. With no colour given, the mark uses #ffd59e.
    void markedHtmlEscapesAndMarks() {
        QCOMPARE(
            SearchMarks::markedHtml(QStringLiteral("a<b>&c"), {{1, 4}}),
            QStringLiteral("a<span style=\"background-color:#ffd59e\">&lt;b&gt;</span>&amp;c"));
    }

    // The dark scheme's marks, or any other colour, are drawn as given.
    void marksTakeTheGivenColour() {
        // The colour is written as #rrggbb in lower case.
        const QColor dark(0x4F, 0x32, 0x08);
        QCOMPARE(SearchMarks::markedHtml(QStringLiteral("ab"), {{0, 1}}, dark),
                 QStringLiteral("<span style=\"background-color:#4f3208\">a</span>b"));
        // sectionHtml passes its colour through to the marks it draws.
        QCOMPARE(RangeText::sectionHtml(QStringLiteral("乐园"), {QStringLiteral("乐园")}, dark),
                 QStringLiteral("<div><span style=\"background-color:#4f3208\">乐园</span></div>"));
    }

    void sectionHtml_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QString>("html");
        const QString mark = QStringLiteral("<span style=\"background-color:%1\">%2</span>");
        const QString color = QStringLiteral("#ffd59e"); // the light scheme's, by default
        QTest::newRow("no search: as before") << QStringLiteral("乐园\\r\\n后世") << QStringList()
                                              << QStringLiteral("<div>乐园<br />后世</div>");
        // Each term is tried, and each occurrence of a matching term is marked.
        QTest::newRow("the simplified form of a traditional query")
            << QStringLiteral("(1) 乐园里的乐园") << QStringList{"樂園", "乐园"}
            << QStringLiteral("<div>(1) %1里的%1</div>").arg(mark.arg(color, "乐园"));
        // The term 真%主 matches across the escaped break. The mark is split around the <br />, so
        // each side is wrapped in its own span.
        QTest::newRow("across a line break, each side marked")
            << QStringLiteral("真\\r\\n主") << QStringList{"真%主"}
            << QStringLiteral("<div>%1<br />%2</div>")
                   .arg(mark.arg(color, "真"), mark.arg(color, "主"));
        // Tag names and the entity are left alone, and only the b of the text "br" is marked.
        QTest::newRow("tags and entities are never matched")
            << QStringLiteral("<b>br</b> &amp; amp") << QStringList{"b"}
            << QStringLiteral("<div><b>%1r</b> &amp; amp</div>").arg(mark.arg(color, "b"));
        QTest::newRow("no match") << QStringLiteral("后世") << QStringList{"乐园"}
                                  << QStringLiteral("<div>后世</div>");
    }

    void sectionHtml() {
        QFETCH(QString, stored);
        QFETCH(QStringList, terms);
        QFETCH(QString, html);
        QCOMPARE(RangeText::sectionHtml(stored, terms), html);
    }
};

QTEST_GUILESS_MAIN(TestSearchMarks)
#include "tst_search_marks.moc"
