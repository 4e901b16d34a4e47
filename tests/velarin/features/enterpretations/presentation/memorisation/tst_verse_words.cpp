/*
 * Tests how VerseWords splits verse text into words and how long a word's first letter is. Only
 * the ordinary space separates words, and no character is lost or added. A pause mark or sign that
 * stands alone joins a neighbouring word: the word before it, or the first word when the sign
 * opens the verse. firstLetterLength gives a length to cut from the front of a word; that cut
 * keeps a leading sign and the letter's marks with the letter.
 */
#include "features/enterpretations/presentation/memorisation/verse_words.h"

#include <QTest>

using namespace velarin;

class TestVerseWords : public QObject {
    Q_OBJECT

private slots:
    void split_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("words between spaces")
            << QStringLiteral("ذَٰلِكَ ٱلۡكِتَٰبُ لَا") << QStringList{"ذَٰلِكَ", "ٱلۡكِتَٰبُ", "لَا"};
        QTest::newRow("a pause mark written on its word stays in it")
            << QStringLiteral("رَيۡبَۛ فِيهِۛ") << QStringList{"رَيۡبَۛ", "فِيهِۛ"};
        QTest::newRow("a pause mark written apart belongs to the word before")
            << QStringLiteral("رَيۡبَ ۛ فِيهِ ۚ هُدٗى") << QStringList{"رَيۡبَ ۛ", "فِيهِ ۚ", "هُدٗى"};
        QTest::newRow("a sign opening the verse belongs to the first word")
            << QStringLiteral("۞ وَإِذۡ قَالَ") << QStringList{"۞ وَإِذۡ", "قَالَ"};
        QTest::newRow("a sign attached to the first word")
            << QStringLiteral("۞وَإِذۡ قَالَ") << QStringList{"۞وَإِذۡ", "قَالَ"};
        // U+2009 is a thin space: it is not a separator, so the word around it stays whole.
        QTest::newRow("a thin space inside a word does not cut it")
            << QStringLiteral("فَٱدَّـٰرَ\u2009ٰٔتُمۡ فِيهَا") << QStringList{"فَٱدَّـٰرَ\u2009ٰٔتُمۡ", "فِيهَا"};
        // With two spaces the first word keeps one trailing space, so joining the words with
        // single spaces gives back both spaces.
        QTest::newRow("two spaces keep the second with the word before")
            << QStringLiteral("لَا  رَيۡبَ") << QStringList{"لَا ", "رَيۡبَ"};
        // With no letter anywhere, the signs and the space between them form a single word.
        QTest::newRow("signs only are one word") << QStringLiteral("۞ ۩") << QStringList{"۞ ۩"};
        QTest::newRow("empty") << QString() << QStringList();
    }

    void split() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(VerseWords::split(text), words);
        // Checks the expected list itself: joined with single spaces it must equal the text, so
        // together with the first comparison split neither drops nor adds characters.
        QCOMPARE(words.join(QLatin1Char(' ')), text);
    }

    void firstLetterLength_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("firstLetter");
        QTest::newRow("a letter with its vowel") << QStringLiteral("ذَٰلِكَ") << QStringLiteral("ذَٰ");
        QTest::newRow("a bare letter") << QStringLiteral("لا") << QStringLiteral("ل");
        QTest::newRow("a sign before the letter") << QStringLiteral("۞وَإِذۡ") << QStringLiteral("۞وَ");
        // A word with no letter gives length 0, so left() yields an empty string.
        QTest::newRow("no letter") << QStringLiteral("۩") << QString();
    }

    void firstLetterLength() {
        QFETCH(QString, word);
        QFETCH(QString, firstLetter);
        // The length counts UTF-16 code units from the front, so the vowel and other marks that
        // follow the letter are inside it.
        QCOMPARE(word.left(VerseWords::firstLetterLength(word)), firstLetter);
    }
};

QTEST_GUILESS_MAIN(TestVerseWords)
#include "tst_verse_words.moc"
