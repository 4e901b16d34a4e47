import QtQuick
import QtTest
import Velarin

// Memorisation on a range card: the Arabic hidden and revealed word by word with the mouse and
// the keys, with every word kept in its place.
TestCase {
    id: testCase
    name: "Memorisation"
    width: 900
    height: 1400
    visible: true
    when: windowShown

    Component {
        id: cardComponent
        RangeDetails {
            width: 800
        }
    }

    Component {
        id: rangeWatchComponent
        FamilyWatch {
            providers: AppProviders.providers
            family: FamilyWatch.Range
        }
    }

    // The card of chapter 2's first range (verses 1 to 7), its verses read.
    function cardFor(rangeId) {
        const watch = createTemporaryObject(rangeWatchComponent, testCase, { key: rangeId });
        tryVerify(() => !watch.state.loading);
        const card = createTemporaryObject(cardComponent, testCase, { range: watch.state.range });
        tryVerify(() => paragraphOf(card).text.indexOf("</a>") >= 0);
        return card;
    }

    function paragraphOf(card) {
        return findChild(card, "paragraph");
    }

    function memorisationOf(card) {
        return findChild(card, "versesPanel").memorisation;
    }

    // Where each word and verse number is: the first point of each line, from the right, that
    // reaches its link. Lines are a fixed height apart.
    function places(paragraph) {
        const found = {};
        const lines = Math.round(paragraph.contentHeight / paragraph.lineHeight);
        for (let line = 0; line < lines; ++line) {
            const y = (line + 0.5) * paragraph.lineHeight;
            for (let x = paragraph.width - 1; x >= 0; x -= 3) {
                const link = paragraph.linkAt(x, y);
                if (link !== "" && found[link] === undefined)
                    found[link] = line + "@" + x;
            }
        }
        return found;
    }

    // Points drawn in a dark colour, as the text is, on five rows through each line: none where
    // the words are hidden.
    // The image is grabbed from the whole test window, as grabImage takes an item's position in
    // its parent for one in the window.
    function darkPoints(paragraph) {
        const image = grabImage(testCase);
        const origin = paragraph.mapToItem(null, 0, 0);
        const lines = Math.round(paragraph.contentHeight / paragraph.lineHeight);
        let count = 0;
        for (let line = 0; line < lines; ++line) {
            for (const y of [0.35, 0.45, 0.5, 0.55, 0.65].map(at => Math.round((line + at) * paragraph.lineHeight))) {
                for (let x = 0; x < paragraph.width; x += 3) {
                    const pixel = image.pixel(origin.x + x, origin.y + y);
                    if (pixel.r + pixel.g + pixel.b < 1.2)
                        ++count;
                }
            }
        }
        return count;
    }

    // The controls shown with the mode are placed once the row is laid out again.
    function clickControl(card, name) {
        findChild(card, "memorisationControls").forceLayout();
        mouseClick(findChild(card, name));
    }

    function clickWord(paragraph, where) {
        const [line, x] = where.split("@").map(Number);
        mouseClick(paragraph, x, (line + 0.5) * paragraph.lineHeight);
    }

    function wordsOf(placesFound, verse) {
        return Object.keys(placesFound).filter(link => link.startsWith(verse + ":")).length;
    }

    function test_wordsComeBackByMouseAndKeysWithoutMoving() {
        const card = cardFor(2);
        const paragraph = paragraphOf(card);
        const memorisation = memorisationOf(card);
        const height = paragraph.contentHeight;
        const shownDark = darkPoints(paragraph);
        verify(shownDark > 50, shownDark);

        // Each word is a link of its own while memorising; the lines stay as they were.
        clickControl(card, "memoriseSwitch");
        verify(memorisation.active);
        compare(memorisation.revealedCount, 0);
        const shown = places(paragraph);
        verify(shown["3:2"] !== undefined && shown["7"] !== undefined, JSON.stringify(shown));
        compare(paragraph.contentHeight, height);
        // The verse numbers stay; the words go, leaving a faint line.
        verify(darkPoints(paragraph) < shownDark / 3, darkPoints(paragraph));

        clickWord(paragraph, shown["3:2"]);
        compare(memorisation.revealedCount, 1);
        verify(paragraph.activeFocus);
        compare(places(paragraph), shown);

        // Space: the first hidden word, verse 1's only word.
        keyClick(Qt.Key_Space);
        compare(memorisation.revealedCount, 2);
        // Shift+Space: the rest of the verse of the next hidden word, verse 2.
        keyClick(Qt.Key_Space, Qt.ShiftModifier);
        compare(memorisation.revealedCount, 2 + wordsOf(shown, 2));
        // Backspace: the words revealed last go first.
        for (let word = 0; word < wordsOf(shown, 2); ++word)
            keyClick(Qt.Key_Backspace);
        compare(memorisation.revealedCount, 2);
        keyClick(Qt.Key_Space);
        compare(memorisation.revealedCount, 3);
        compare(places(paragraph), shown);

        // The hint cuts every word after its first letter: words may move once, when it is
        // turned on, and stay where they are as they are revealed.
        clickControl(card, "firstLetterSwitch");
        verify(memorisation.hintsFirstLetters);
        const hinted = places(paragraph);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Space, Qt.ShiftModifier);
        compare(places(paragraph), hinted);
        keyClick(Qt.Key_Backspace);
        compare(places(paragraph), hinted);
        clickControl(card, "firstLetterSwitch");
        compare(places(paragraph), shown);

        clickControl(card, "revealAllButton");
        compare(memorisation.revealedCount, memorisation.wordCount);
        compare(places(paragraph), shown);
        compare(darkPoints(paragraph), shownDark);

        clickControl(card, "hideAllButton");
        compare(memorisation.revealedCount, 0);
        compare(places(paragraph), shown);

        paragraph.forceActiveFocus();
        keyClick(Qt.Key_H, Qt.ControlModifier);
        verify(!memorisation.active);
        compare(darkPoints(paragraph), shownDark);
        keyClick(Qt.Key_H, Qt.ControlModifier);
        verify(memorisation.active);
    }

    // Outside memorisation the keys do what they did: Space is not taken from the paragraph.
    function test_keysRevealNothingOutsideMemorisation() {
        const card = cardFor(2);
        const paragraph = paragraphOf(card);
        paragraph.forceActiveFocus();
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Backspace);
        verify(!memorisationOf(card).active);
        compare(memorisationOf(card).revealedCount, 0);
    }

    // A screen reader hears which verses are hidden, and only the words shown.
    function test_hiddenVersesAreNamed() {
        const card = cardFor(2);
        const paragraph = paragraphOf(card);
        const memorisation = memorisationOf(card);
        const fullText = paragraph.Accessible.name;
        memorisation.active = true;
        compare(paragraph.Accessible.name.indexOf("الٓمٓ"), -1);
        verify(paragraph.Accessible.name.startsWith("已隐藏第1节 已隐藏第2节"),
               paragraph.Accessible.name);
        memorisation.revealNext();
        verify(paragraph.Accessible.name.startsWith("الٓمٓ ١ 已隐藏第2节"), paragraph.Accessible.name);
        memorisation.revealAll();
        compare(paragraph.Accessible.name, fullText);
        compare(findChild(card, "memoriseSwitch").Accessible.name, "背诵");
        compare(findChild(card, "revealAllButton").Accessible.name, "全部显示");
    }

    function test_theTranslationHidesWithItsSwitch() {
        const card = cardFor(2);
        const memorisation = memorisationOf(card);
        const translationShown = () => findChild(card, "section").visible;
        verify(translationShown());
        memorisation.active = true;
        verify(translationShown());
        clickControl(card, "hideTranslationSwitch");
        verify(!translationShown());
        memorisation.active = false;
        verify(translationShown());
    }

    // "已背会" marks the range by chapter and first verse; the counts follow.
    function test_theLearntButtonMarksTheRange() {
        const card = cardFor(2);
        const learnt = AppProviders.learntRanges;
        const button = findChild(card, "learntButton");
        const before = learnt.learntCount;
        verify(!button.learnt);
        compare(button.tooltip, "标记为已背会");
        mouseClick(button);
        try {
            verify(learnt.isLearnt(2, 1));
            verify(button.learnt);
            compare(button.tooltip, "取消已背会");
            compare(learnt.learntCount, before + 1);
            tryCompare(learnt, "rangeCount", 556);
            compare(learnt.chapterCount(2), "1/40");
            compare(learnt.chapterCount(3), "");
            compare(learnt.totalCount(), (before + 1) + "/556");
        } finally {
            if (learnt.isLearnt(2, 1))
                mouseClick(button);
        }
        verify(!learnt.isLearnt(2, 1));
        compare(learnt.learntCount, before);
    }
}
