/*
 * Drives WordReveal through scripted lists of actions over three verses of 3, 2 and 4 words. For
 * each list it checks which words end up revealed, the revealed count and the result of the last
 * action. The tests read that result as whether the action changed anything. Step and Action
 * describe one call, apply makes that call, and revealedWords reads the result back in reading
 * order. Further tests check hidesAnyOf after revealing and hiding, and that a verse with no words
 * is skipped.
 */
#include "features/enterpretations/presentation/memorisation/word_reveal.h"

#include <QTest>

using namespace velarin;

namespace {

enum class Step { Click, Next, RestOfVerse, HideLast, RevealAll, HideAll };
struct Action {
    Step step;
    // Only Click reads the word; every other step leaves it defaulted.
    WordReveal::Word word = {};
};
using Actions = QList<Action>;
using Words = QList<WordReveal::Word>;

// Words of three verses: 3, 2 and 4 words.
WordReveal threeVerses() {
    // Nine words in all, addressed as {verse, word} from {0, 0} to {2, 3}.
    return WordReveal({3, 2, 4});
}

// Returns what the WordReveal call returned, so a test sees the result of its last action.
bool apply(WordReveal &reveal, const Action &action) {
    switch (action.step) {
    case Step::Click:
        return reveal.reveal(action.word);
    case Step::Next:
        return reveal.revealNext();
    case Step::RestOfVerse:
        return reveal.revealRestOfVerse();
    case Step::HideLast:
        return reveal.hideLast();
    case Step::RevealAll:
        return reveal.revealAll();
    case Step::HideAll:
        return reveal.hideAll();
    }
    // Reached only for a value outside the enum, since every listed step returns.
    return false;
}

Words revealedWords(const WordReveal &reveal) {
    // Probes verses 0 to 2 and words 0 to 4, wider than any verse, so isRevealed must answer false
    // out of range. The list comes out in reading order, which is how the expected lists are
    // written.
    Words words;
    for (int verse = 0; verse < 3; ++verse)
        for (int word = 0; word < 5; ++word)
            if (reveal.isRevealed({verse, word}))
                words.append({verse, word});
    return words;
}

} // namespace

// Needed before QTest::addColumn can hold these list types.
Q_DECLARE_METATYPE(Actions)
Q_DECLARE_METATYPE(Words)

class TestWordReveal : public QObject {
    Q_OBJECT

private slots:
    void steps_data() {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<Words>("revealed");
        QTest::addColumn<bool>("lastChanged");
        QTest::newRow("all hidden at first") << Actions{} << Words{} << false;
        QTest::newRow("next reveals in reading order")
            << Actions{{Step::Next}, {Step::Next}} << Words{{0, 0}, {0, 1}} << true;
        // The click shows {0, 0} first, so next skips it and reveals {0, 1}.
        QTest::newRow("next skips a word revealed by a click")
            << Actions{{Step::Click, {0, 0}}, {Step::Next}} << Words{{0, 0}, {0, 1}} << true;
        QTest::newRow("next goes on into the next verse")
            << Actions{{Step::Next}, {Step::Next}, {Step::Next}, {Step::Next}}
            << Words{{0, 0}, {0, 1}, {0, 2}, {1, 0}} << true;
        QTest::newRow("a click reveals any word")
            << Actions{{Step::Click, {2, 3}}} << Words{{2, 3}} << true;
        QTest::newRow("a click on a shown word changes nothing")
            << Actions{{Step::Click, {2, 3}}, {Step::Click, {2, 3}}} << Words{{2, 3}} << false;
        // Verse 1 has only two words, so {1, 2} names no word: nothing is revealed and the click
        // reports no change.
        QTest::newRow("a word past the verse's end is none")
            << Actions{{Step::Click, {1, 2}}} << Words{} << false;
        QTest::newRow("a verse past the range is none")
            << Actions{{Step::Click, {3, 0}}} << Words{} << false;
        // With verse 0 fully shown, the next hidden word is {1, 0}, so the rest of verse 1 is
        // revealed, both of its words.
        QTest::newRow("rest of verse reveals the verse of the next hidden word")
            << Actions{{Step::Click, {0, 0}},
                       {Step::Click, {0, 1}},
                       {Step::Click, {0, 2}},
                       {Step::RestOfVerse}}
            << Words{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}} << true;
        // Reveal order is kept: {2, 0} then {0, 1}, so hide last takes back {0, 1}.
        QTest::newRow("hide last hides the word revealed last, not the last in order")
            << Actions{{Step::Click, {2, 0}}, {Step::Click, {0, 1}}, {Step::HideLast}}
            << Words{{2, 0}} << true;
        QTest::newRow("hide last walks back through the reveals")
            << Actions{{Step::Next}, {Step::Next}, {Step::HideLast}, {Step::HideLast}} << Words{}
            << true;
        QTest::newRow("hide last with nothing shown changes nothing")
            << Actions{{Step::HideLast}} << Words{} << false;
        QTest::newRow("reveal all")
            << Actions{{Step::RevealAll}}
            << Words{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}
            << true;
        QTest::newRow("next with every word shown changes nothing")
            << Actions{{Step::RevealAll}, {Step::Next}}
            << Words{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}
            << false;
        // Reveal all is expected to count as revealing in reading order, so the last reveal is {2,
        // 3}, the range's last word.
        QTest::newRow("hide last after reveal all hides the range's last word")
            << Actions{{Step::RevealAll}, {Step::HideLast}}
            << Words{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}} << true;
        QTest::newRow("hide all") << Actions{{Step::Next}, {Step::Click, {2, 2}}, {Step::HideAll}}
                                  << Words{} << true;
        // Hide all also resets where next continues from, so next reveals {0, 0} again.
        QTest::newRow("next after hide all starts over")
            << Actions{{Step::Next}, {Step::Next}, {Step::HideAll}, {Step::Next}} << Words{{0, 0}}
            << true;
    }

    void steps() {
        QFETCH(Actions, actions);
        QFETCH(Words, revealed);
        QFETCH(bool, lastChanged);
        WordReveal reveal = threeVerses();
        bool changed = false;
        for (const Action &action : actions)
            changed = apply(reveal, action);
        QCOMPARE(revealedWords(reveal), revealed);
        // The count must match the grid scan, so no word outside the range is counted as revealed.
        QCOMPARE(reveal.revealedCount(), revealed.size());
        QCOMPARE(changed, lastChanged);
    }

    void hidesAnyOf() {
        WordReveal reveal = threeVerses();
        // Reveals both words of verse 1; verse 0 stays hidden, so it still hides a word.
        reveal.revealVerse(1);
        QVERIFY(reveal.hidesAnyOf(0));
        QVERIFY(!reveal.hidesAnyOf(1));
        // Hides the last word revealed, which is a word of verse 1, so verse 1 hides a word again.
        reveal.hideLast();
        QVERIFY(reveal.hidesAnyOf(1));
        // Verse 3 lies past the range and is reported as hiding nothing.
        QVERIFY(!reveal.hidesAnyOf(3));
    }

    void aVerseWithoutWordsIsSkipped() {
        // Verse 0 has no words, so the first next lands on {1, 0}.
        WordReveal reveal({0, 2});
        QVERIFY(reveal.revealNext());
        QVERIFY(reveal.isRevealed({1, 0}));
        // The count sums all verses: 0 + 2.
        QCOMPARE(reveal.wordCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWordReveal)
#include "tst_word_reveal.moc"
