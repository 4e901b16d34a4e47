import QtQuick
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "CustomSearchInput"
    width: 800
    height: 200
    when: windowShown
    visible: true

    // Stands in for the content navigator: records the pages asked for.
    NavigatorHandle {
        id: navigator
        property var pushed: []
        onPushRequested: route => pushed = pushed.concat([route.name + " " + route.rangeId])
        onReplaceAllRequested: route => pushed = pushed.concat(["only " + route.name])
    }

    Component {
        id: searchInput
        CustomSearchInput {
            width: 600
        }
    }

    readonly property var chapterOne: ({ id: 1, versesCount: 7 })
    readonly property var chapterTwo: ({ id: 2, versesCount: 286 })

    function init() {
        navigator.pushed = [];
        testApp.clearRequests();
        AppProviders.navigation.registerNavigators(navigator, navigator);
    }

    function field(input) {
        return findChild(input, "verseField");
    }

    function test_theHintNamesTheChaptersVerses_data() {
        return [
            { tag: "seven verses", chapter: chapterOne, range: " (1-7)" },
            { tag: "286 verses", chapter: chapterTwo, range: " (1-286)" },
        ];
    }
    function test_theHintNamesTheChaptersVerses(data) {
        const input = createTemporaryObject(searchInput, testCase, { chapter: data.chapter });
        compare(field(input).placeholderText, AppProviders.localization.text("Goto_aya") + data.range);
        compare(input.height, 40);
    }

    function test_opensTheRangeThatHoldsTheTypedVerse_data() {
        return [
            { tag: "Arabic-Indic five in chapter 2, with Enter", chapter: chapterTwo, text: "٥",
              lookup: "getVerseRangeId 2 5", opens: "/range 2", enter: true },
            { tag: "2:255 in chapter 1 is its verse 2", chapter: chapterOne, text: "2:255",
              lookup: "getVerseRangeId 1 2", opens: "/range 1" },
            { tag: "verse 255 of chapter 2", chapter: chapterTwo, text: "255",
              lookup: "getVerseRangeId 2 255", opens: "/range 35" },
        ];
    }
    function test_opensTheRangeThatHoldsTheTypedVerse(data) {
        const input = createTemporaryObject(searchInput, testCase, { chapter: data.chapter });
        field(input).text = data.text;
        if (data.enter) {
            field(input).forceActiveFocus();
            keyClick(Qt.Key_Return);
        } else {
            mouseClick(findChild(input, "goToVerseButton"));
        }
        tryCompare(navigator, "pushed", [data.opens]);
        compare(testApp.rangeRequests, [data.lookup]);
        compare(field(input).text, data.text, "the field keeps its text");
    }

    function test_inputWithoutAVerseOpensNothing_data() {
        return [
            { tag: "verse 0", text: "0", requests: ["getVerseRangeId 2 0"] },
            { tag: "past the chapter's end", text: "999", requests: ["getVerseRangeId 2 999"] },
            { tag: "30 digits", text: "123456789012345678901234567890", requests: [] },
            { tag: "no digits", text: "آية", requests: [] },
            { tag: "empty", text: "", requests: [] },
        ];
    }
    function test_inputWithoutAVerseOpensNothing(data) {
        const input = createTemporaryObject(searchInput, testCase, { chapter: chapterTwo });
        field(input).text = data.text;
        mouseClick(findChild(input, "goToVerseButton"));
        tryCompare(testApp, "rangeRequests", data.requests);
        wait(100);
        compare(navigator.pushed, []);
        compare(field(input).text, data.text);

        field(input).text = "5"; // and the input still works
        mouseClick(findChild(input, "goToVerseButton"));
        tryCompare(navigator, "pushed", ["/range 2"]);
    }
}
