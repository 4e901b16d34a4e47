import QtQuick
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "VersesPanel"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: panelComponent
        VersesPanel {
            width: 700
        }
    }

    SignalSpy {
        id: otherText
        signalName: "textChanged"
    }

    Component {
        id: versesComponent
        FamilyWatch {
            providers: AppProviders.providers
            family: FamilyWatch.Verses
        }
    }

    function paragraphOf(panel) {
        return findChild(panel, "paragraph");
    }

    function iconOf(panel) {
        return findChild(panel, "reciteButton").iconName;
    }

    // A panel whose verses have been read.
    function panelFor(rangeId) {
        const panel = createTemporaryObject(panelComponent, testCase, { rangeId: rangeId });
        tryVerify(() => paragraphOf(panel).text.indexOf("</span>") >= 0);
        return panel;
    }

    // The number (in Arabic-Indic digits) after each verse drawn on yellow.
    function highlightedNumbers(panel) {
        const marked = /background-color:#ffff00">[^<]*<\/span><span[^>]*> ([^ ]+) </g;
        const text = paragraphOf(panel).text;
        const numbers = [];
        for (let match = marked.exec(text); match !== null; match = marked.exec(text))
            numbers.push(match[1]);
        return numbers;
    }

    function newPlayerCalls(before) {
        return testApp.playerCalls.slice(before);
    }

    // Verses that cannot be read say so in the panel, with a button that reads them again.
    function test_versesThatCannotBeReadSaySoAndAreReadAgain() {
        testApp.failVerseAnswersTo("get");
        const panel = createTemporaryObject(panelComponent, testCase, { rangeId: 40 });
        const notice = findChild(panel, "versesFailed");
        tryVerify(() => notice.visible);
        verify(!paragraphOf(panel).visible);

        testApp.stopFailing();
        mouseClick(notice.retryButton);
        tryVerify(() => paragraphOf(panel).text.indexOf("</span>") >= 0);
        verify(!notice.visible);
        verify(paragraphOf(panel).visible);
    }

    function test_openingFormula_data() {
        return [
            { tag: "first range of chapter 2", rangeId: 2, shown: true },
            { tag: "first range of chapter 1", rangeId: 1, shown: false },
            { tag: "first range of chapter 9", rangeId: 156, shown: false },
            { tag: "range from 2:8", rangeId: 3, shown: false },
        ];
    }

    function test_openingFormula(data) {
        const panel = panelFor(data.rangeId);
        compare(findChild(panel, "openingFormula").visible, data.shown);
    }

    function test_eachVerseIsFollowedByItsNumber() {
        const panel = panelFor(3);
        const watch = createTemporaryObject(versesComponent, testCase, { key: 3 });
        tryVerify(() => watch.state.verseCount > 0);
        let verse12 = null;
        for (let index = 0; index < watch.state.verseCount; ++index) {
            if (watch.state.verseAt(index).order === 12)
                verse12 = watch.state.verseAt(index);
        }
        const size = Theme.headlineLarge.scaled(AppProviders.fontSize.multiplier);
        const numbered = verse12.content + "</span><span style=\"font-size:" + size + "px\"> \u0661\u0662 </span>";
        verify(paragraphOf(panel).text.indexOf(numbered) >= 0, paragraphOf(panel).text);
    }

    function test_highlightFollowsThePlayer() {
        // Chapter 1 and chapter 2 from their first verse: the same verse numbers.
        const panel = panelFor(2);
        const other = panelFor(1);
        otherText.target = paragraphOf(other);
        otherText.clear();
        compare(iconOf(panel), "play_arrow");
        compare(highlightedNumbers(panel), []);

        let before = testApp.playerCalls.length;
        mouseClick(findChild(panel, "reciteButton"));
        tryCompare(testApp.playerCalls, "length", before + 2);
        compare(newPlayerCalls(before), ["release", "play 002001.mp3"]);
        tryVerify(() => highlightedNumbers(panel).length === 1);
        compare(highlightedNumbers(panel), ["\u0661"]);
        testApp.reportPlaying(true);
        compare(iconOf(panel), "stop");

        testApp.finishCurrentVerse();
        tryVerify(() => highlightedNumbers(panel)[0] === "\u0662");
        compare(highlightedNumbers(panel).length, 1);
        // The other panel is neither marked nor laid out again.
        compare(iconOf(other), "play_arrow");
        compare(highlightedNumbers(other), []);
        compare(otherText.count, 0);

        before = testApp.playerCalls.length;
        mouseClick(findChild(panel, "reciteButton"));
        tryCompare(testApp.playerCalls, "length", before + 1);
        compare(newPlayerCalls(before), ["pause"]);
        testApp.reportPlaying(false);
        compare(iconOf(panel), "play_arrow");
        compare(highlightedNumbers(panel), ["\u0662"]);

        before = testApp.playerCalls.length;
        mouseClick(findChild(panel, "reciteButton"));
        tryCompare(testApp.playerCalls, "length", before + 2);
        compare(newPlayerCalls(before), ["setSource 002002.mp3", "resume"]);

        before = testApp.playerCalls.length;
        mouseClick(findChild(other, "reciteButton"));
        tryCompare(testApp.playerCalls, "length", before + 2);
        compare(newPlayerCalls(before), ["release", "play 001001.mp3"]);
        tryVerify(() => highlightedNumbers(other)[0] === "\u0661");
        compare(highlightedNumbers(panel), []);
    }

    function test_versesFollowTheFontSize() {
        const panel = panelFor(2);
        const formula = findChild(panel, "openingFormula");
        const baseSize = paragraphOf(panel).font.pixelSize;
        AppProviders.fontSize.chooseIndex(4);
        const scaled = Math.round(Theme.headlineLarge.size * 1.4);
        try {
            compare(formula.font.pixelSize, scaled);
            verify(paragraphOf(panel).text.indexOf("font-size:" + scaled + "px") >= 0);
            compare(paragraphOf(panel).font.pixelSize, baseSize);
        } finally {
            AppProviders.fontSize.chooseIndex(2);
        }
    }

    function lastCopied(before) {
        tryCompare(testApp.copiedTexts, "length", before + 1);
        return testApp.copiedTexts[before];
    }

    function chosenNumbers(panel) {
        const chosen = /background-color:#d6e6f7">[^<]*<\/span><span[^>]*> ([^ ]+) </g;
        const text = paragraphOf(panel).text;
        const numbers = [];
        for (let match = chosen.exec(text); match !== null; match = chosen.exec(text))
            numbers.push(match[1]);
        return numbers;
    }

    // Right to left: the first verse starts at the top right.
    function clickFirstVerse(panel, button) {
        const paragraph = paragraphOf(panel);
        mouseClick(paragraph, paragraph.width - 4, paragraph.lineHeight / 2, button);
    }

    function test_aClickChoosesAVerseAndCtrlCCopiesIt() {
        const panel = panelFor(2);
        clickFirstVerse(panel);
        compare(chosenNumbers(panel), ["١"]);
        const before = testApp.copiedTexts.length;
        keySequence(StandardKey.Copy);
        compare(lastCopied(before), "الٓمٓ ١\n(1) 艾列弗，俩目，米目。\n（第2章 第1节）");
        clickFirstVerse(panel);
        compare(chosenNumbers(panel), []);
    }

    function test_arrowKeysStepThroughTheVerses() {
        const panel = panelFor(2);
        paragraphOf(panel).forceActiveFocus(Qt.TabFocusReason);
        compare(chosenNumbers(panel), ["١"]);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Left);
        compare(chosenNumbers(panel), ["٣"]);
        keyClick(Qt.Key_Right);
        compare(chosenNumbers(panel), ["٢"]);
        const before = testApp.copiedTexts.length;
        keySequence(StandardKey.Copy);
        verify(lastCopied(before).endsWith("（第2章 第2节）"));
    }

    function test_theMenuCopiesTheVerseOrTheRange_data() {
        return [
            { tag: "verse", index: 0, ending: "（第2章 第1节）" },
            { tag: "range", index: 1, ending: "（第2章 第1至7节）" },
        ];
    }

    function test_theMenuCopiesTheVerseOrTheRange(data) {
        const panel = panelFor(2);
        clickFirstVerse(panel, Qt.RightButton);
        const menu = findChild(panel, "verseMenu");
        tryCompare(menu, "opened", true);
        const before = testApp.copiedTexts.length;
        mouseClick(menu.itemAt(data.index));
        verify(lastCopied(before).endsWith(data.ending));
        tryCompare(menu, "visible", false);
    }
}
