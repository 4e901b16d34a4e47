/*
 * Tests three parts of text matching. Helpers::foldForMatching and FoldedText strip Arabic marks
 * and merge letter variants, and must agree on every row. FoldedText's sourceStart and sourceEnd
 * map a span found in the folded text back to a range of the shown text, widened over the marks of
 * the shown letters. LikePattern finds the spans of a pattern with % and _ in a text, counted in
 * UTF-16 units, and mergedSpans joins overlapping and touching spans.
 */
#include "core/utils/folded_text.h"
#include "core/utils/helpers.h"
#include "core/utils/like_pattern.h"

#include <QTest>

using namespace velarin;

// Registered so a QList<TextSpan> can be a column of test data and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<TextSpan>)

// Folding for matching, the folded text's way back to the shown one, and LIKE patterns located.
class TestTextMatching : public QObject {
    Q_OBJECT

private slots:
    void foldForMatching_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Ta marbuta becomes heh and the marks and wasla go; the Uthmani waw stays, so the two
        // words still differ by one letter.
        QTest::newRow("standard and Uthmani spelling of prayer meet")
            << QStringLiteral("الصلاة ٱلصَّلَوٰةَ") << QStringLiteral("الصلاه الصلوه");
        QTest::newRow("alef with hamza above and below, madda, wasla")
            << QStringLiteral("أ إ آ ٱ") << QStringLiteral("ا ا ا ا");
        QTest::newRow("alef maksura and yeh with hamza become yeh")
            << QStringLiteral("موسى عيسى شيء سئل") << QStringLiteral("موسي عيسي شيء سيل");
        QTest::newRow("waw with hamza becomes waw")
            << QStringLiteral("يؤمنون") << QStringLiteral("يومنون");
        // The marks go and alef with madda becomes plain alef, but the hamza on the line stays, so
        // the two spellings differ only by that hamza.
        QTest::newRow("the Quran with its madda and marks")
            << QStringLiteral("ٱلۡقُرۡءَانُ القرآن") << QStringLiteral("القرءان القران");
        // The sign after the second word goes as well, which is why the expected text ends in the
        // space that stood before it.
        QTest::newRow("tatweel, open tanween and a right-to-left mark go")
            << QStringLiteral("ٱلرَّحۡمَـٰنِ رِزۡق\u08F2 ۩\u200F") << QStringLiteral("الرحمن رزق ");
        // Text outside Arabic passes unchanged, % and _ included, so folding a pattern keeps its
        // wildcards.
        QTest::newRow("Chinese, Latin and wildcards stay")
            << QStringLiteral("真主 a%_") << QStringLiteral("真主 a%_");
        QTest::newRow("empty") << QString() << QString();
    }

    // Folding a whole text and folding it unit by unit agree.
    void foldForMatching() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Helpers::foldForMatching(text), expected);
        QCOMPARE(FoldedText(text).text(), expected);
    }

    void foldedTextLeadsBackToTheShownUnits_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("folded");
        QTest::addColumn<QString>("match");
        QTest::addColumn<QString>("shownMatch");
        // The match must widen to the shadda and kasra that follow its last letter, so the whole
        // shown word comes back.
        QTest::newRow("a word with its marks, those after its last letter included")
            << QStringLiteral("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ") << QStringLiteral("بسم الله الرحمن")
            << QStringLiteral("الله") << QStringLiteral("ٱللَّهِ");
        QTest::newRow("part of a word") << QStringLiteral("ٱلرَّحۡمَٰنِ") << QStringLiteral("الرحمن")
                                        << QStringLiteral("رحم") << QStringLiteral("رَّحۡمَٰ");
        // The folded match ends where the space begins, and sourceEnd must stop there without
        // taking the space.
        QTest::newRow("the space after a word stays out")
            << QStringLiteral("قُلۡ هُوَ") << QStringLiteral("قل هو") << QStringLiteral("قل")
            << QStringLiteral("قُلۡ");
    }

    void foldedTextLeadsBackToTheShownUnits() {
        QFETCH(QString, shown);
        QFETCH(QString, folded);
        QFETCH(QString, match);
        QFETCH(QString, shownMatch);
        const FoldedText text(shown);
        QCOMPARE(text.text(), folded);
        // indexOf gives the first hit in the folded text; -1 means the row's match is not in it,
        // which QVERIFY stops before the mapping is used.
        const qsizetype from = folded.indexOf(match);
        QVERIFY(from >= 0);
        const qsizetype start = text.sourceStart(from);
        // The end is one past the last folded unit, so start and end form a half-open range of the
        // shown string for mid.
        const qsizetype end = text.sourceEnd(from + match.size());
        QCOMPARE(shown.mid(start, end - start), shownMatch);
    }

    void likePatternFinds_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<TextSpan>>("spans");
        // Spans are half-open ranges: 真主 at 0..2, then again at 3..5 after 说.
        QTest::newRow("every occurrence") << QStringLiteral("真主") << QStringLiteral("真主说真主")
                                          << QList<TextSpan>{{0, 2}, {3, 5}};
        // % takes the shortest run, so 真的主 gives 0..3 and the later 主 at 4 does not stretch the
        // match.
        QTest::newRow("% spans as little as it can")
            << QStringLiteral("真%主") << QStringLiteral("真的主 主") << QList<TextSpan>{{0, 3}};
        QTest::newRow("_ is one character")
            << QStringLiteral("光_") << QStringLiteral("光明") << QList<TextSpan>{{0, 2}};
        // The outer % widen nothing: the span covers only 主 at 1..2, not the whole text.
        QTest::newRow("outer % add nothing")
            << QStringLiteral("%主%") << QStringLiteral("真主") << QList<TextSpan>{{1, 2}};
        QTest::newRow("ASCII letters in either case")
            << QStringLiteral("Abc") << QStringLiteral("xaBCx") << QList<TextSpan>{{1, 4}};
        QTest::newRow("other characters are text, not expression")
            << QStringLiteral("(.*)") << QStringLiteral("a(.*)b") << QList<TextSpan>{{1, 5}};
        QTest::newRow("wildcards only mark nothing")
            << QStringLiteral("%_%") << QStringLiteral("真主") << QList<TextSpan>{};
        QTest::newRow("empty marks nothing")
            << QString() << QStringLiteral("真主") << QList<TextSpan>{};
        QTest::newRow("no match") << QStringLiteral("乐园") << QStringLiteral("後世")
                                  << QList<TextSpan>{};
        // Two UTF-16 units each: U+20000 and U+2A6D6, the first and last of CJK Extension B.
        const QString first = QStringLiteral("\U00020000");
        const QString last = QStringLiteral("\U0002A6D6");
        // One character but two units, so the span after 天 is 1..3.
        QTest::newRow("a character beyond the BMP")
            << first << QStringLiteral("天") + first + QStringLiteral("地")
            << QList<TextSpan>{{1, 3}};
        QTest::newRow("beyond the BMP, among other text")
            << QStringLiteral("天") + last << QStringLiteral("天天") + last
            << QList<TextSpan>{{1, 4}};
        // _ must take the whole surrogate pair, so the span ends at 3, not 2.
        QTest::newRow("_ stands for one character beyond the BMP")
            << QStringLiteral("光_") << QStringLiteral("光") + first << QList<TextSpan>{{0, 3}};
        // The span is 0..5: two units for the first character, one for 光 and two for the last.
        QTest::newRow("% between characters beyond the BMP")
            << first + QStringLiteral("%") + last << first + QStringLiteral("光") + last
            << QList<TextSpan>{{0, 5}};
    }

    void likePatternFinds() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QList<TextSpan>, spans);
        QCOMPARE(LikePattern(pattern).find(text), spans);
    }

    // The input is unsorted; {0,2} and {1,3} overlap into {0,3}, which touches {3,4} and gives
    // {0,4}; {5,7} starts one past 4 and stays apart, as does {9,10}.
    void mergedSpansJoinOverlappingAndTouchingOnes() {
        QCOMPARE(mergedSpans({{5, 7}, {0, 2}, {1, 3}, {3, 4}, {9, 10}}),
                 (QList<TextSpan>{{0, 4}, {5, 7}, {9, 10}}));
    }
};

QTEST_GUILESS_MAIN(TestTextMatching)
#include "tst_text_matching.moc"
