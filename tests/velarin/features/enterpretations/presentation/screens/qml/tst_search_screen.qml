import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// The search screen over the shipped content, opened the way the reader opens it.
TestCase {
    id: testCase
    name: "SearchScreen"
    width: 1024
    height: 768
    when: windowShown
    visible: true

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    Connections {
        id: frameCounter
        property int frames: 0
        target: testCase.Window.window
        function onFrameSwapped() { ++frames; }
    }

    function init() {
        testApp.clearRequests();
        AppProviders.chapterNumber.value = 1;
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function openMasterPage() {
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
    }

    function openSearch(query) {
        AppProviders.navigation.pushNamed("/search", query);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem;
        compare(page.route.name, "/search");
        return page.child;
    }

    function cardsOf(screen) {
        const column = findChild(screen, "rangeCards");
        const cards = [];
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].range !== undefined)
                cards.push(column.children[i]);
        }
        return cards;
    }

    function countShownBy(screen) {
        return findChild(screen, "searchResultCount").text;
    }

    // Scrolls `list` until `item` lies wholly inside it, near its top: cards above grow as their
    // verses arrive, so a click must wait until the item stays put.
    function bringIntoView(list, item) {
        tryVerify(() => {
            const topInContent = item.mapToItem(list.contentItem, 0, 0).y;
            list.contentY = Math.min(Math.max(0, list.contentHeight - list.height),
                                     Math.max(0, topInContent - 50));
            const top = item.mapToItem(list, 0, 0).y;
            return top >= 0 && top + item.height <= list.height;
        });
    }

    // Reads the results to their end the way a reader does, scrolling down.
    function scrollToTheEnd(screen) {
        const list = screen.list;
        tryVerify(() => {
            list.contentY = Math.max(0, list.contentHeight - list.height);
            return !findChild(screen, "moreLoading").visible;
        }, 10000);
    }

    // Types `text` into the first page's search field and presses Enter.
    function submitFromTheBar(text) {
        const bar = navigator().get(0).appBar;
        mouseClick(findChild(bar, "searchButton"));
        const field = findChild(bar, "searchField");
        tryVerify(() => field.activeFocus);
        field.text = text;
        keyClick(Qt.Key_Return);
    }

    // Texts that look like statements are searched for as they stand and break nothing.
    function test_awkwardTextsAreSearchedAsTheyStand_data() {
        return [
            { tag: "quotes closing a string", text: "x' OR '1'='1", count: "0" },
            { tag: "a double quote and a comment", text: "\"); DROP TABLE \"ayas\"; --",
              count: "0" },
            { tag: "a double quote alone", text: "\"", count: "3" },
            { tag: "a backslash", text: "\\路", count: "0" },
        ];
    }
    function test_awkwardTextsAreSearchedAsTheyStand(data) {
        openMasterPage();
        submitFromTheBar(data.text);
        const screen = navigator().currentItem.child;
        compare(screen.query, data.text);
        tryCompare(findChild(screen, "searchResultCount"), "text", data.count);
        if (data.count === "0") {
            tryCompare(findChild(screen, "moreLoading"), "visible", false);
            compare(cardsOf(screen).length, 0);
        } else {
            tryVerify(() => cardsOf(screen).length > 0);
        }

        const next = openSearch("真主");
        tryCompare(findChild(next, "searchResultCount"), "text", "2");
        tryVerify(() => cardsOf(next).length > 0);
    }

    // A text of 10 000 characters is sought off the window's thread: while the database is
    // busy the window goes on drawing, and the answer comes once it is free.
    function test_aVeryLongTextLeavesTheWindowDrawing() {
        openMasterPage();
        const text = "真".repeat(10000); // longer than the bar's field takes: opened by route
        testApp.holdDatabase();
        const screen = openSearch(text);
        const dots = findChild(screen, "moreLoading");
        frameCounter.frames = 0;
        tryVerify(() => frameCounter.frames >= 5, 5000, "the window draws the loading dots");
        verify(dots.visible);
        compare(testApp.rangeRequests.filter(request => request.startsWith("search")),
                ["searchResultCount " + text]);

        testApp.releaseDatabase();
        tryCompare(dots, "visible", false, 10000);
        compare(findChild(screen, "searchResultCount").text, "0");
        compare(cardsOf(screen).length, 0);
    }

    // A text the database cannot match (past its LIKE pattern limit) ends in a message, not in
    // loading dots, and is not asked again.
    function test_aFailedSearchSaysSo() {
        openMasterPage();
        const text = "真".repeat(17000);
        const screen = openSearch(text);
        const message = findChild(screen, "searchFailedMessage");
        tryVerify(() => message.visible, 10000);
        compare(message.text, AppProviders.localization.text("Search_failed"));
        verify(!findChild(screen, "moreLoading").visible);
        compare(cardsOf(screen).length, 0);
        screen.list.contentY = Math.max(0, screen.list.contentHeight - screen.list.height);
        wait(200);
        compare(testApp.rangeRequests.filter(request => request.startsWith("search")),
                ["searchResultCount " + text]);
    }

    function test_aChineseWordShowsItsTwoMatches() {
        openMasterPage();
        const screen = openSearch("真主");
        tryCompare(findChild(screen, "searchResultCount"), "text", "2");
        scrollToTheEnd(screen);
        compare(countShownBy(screen), "2");
        compare(cardsOf(screen).length, 2);
        compare(testApp.rangeRequests.filter(request => request.startsWith("search ")).length, 3);
    }

    // The stored verses carry no marks; the search drops the marks a reader types.
    function test_anArabicWordWithAndWithoutMarks() {
        openMasterPage();
        const plain = openSearch("الرحمن");
        tryCompare(findChild(plain, "searchResultCount"), "text", "33", 10000);
        tryVerify(() => cardsOf(plain).length > 0, 10000);
        const firstPlain = cardsOf(plain)[0].range.id;

        const marked = openSearch("الرَّحْمَٰنِ");
        tryCompare(findChild(marked, "searchResultCount"), "text", "33", 10000);
        tryVerify(() => cardsOf(marked).length > 0, 10000);
        compare(cardsOf(marked)[0].range.id, firstPlain);
    }

    function test_aMatchsSubjectOpensItsRangePage() {
        openMasterPage();
        const screen = openSearch("真主");
        scrollToTheEnd(screen);
        const card = cardsOf(screen)[1];
        const subject = findChild(card, "subjectButton");
        bringIntoView(screen.list, subject);
        mouseClick(subject);
        tryCompare(navigator(), "depth", 3);
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.route.name, "/range");
        compare(navigator().currentItem.child.rangeId, card.range.id);

        navigator().currentItem.appBar.backRequested();
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.child, screen, "back to the same results");
        compare(cardsOf(screen).length, 2);
    }

    Component {
        id: noteEditor
        NoteEditor {
            providers: AppProviders.providers
        }
    }

    // The switch on the results bar adds the reader's notes that hold the text, folded as the
    // search folds it, as a section above the ranges; a note found opens its verse.
    function test_theSwitchAddsTheReadersNotes() {
        const note = noteEditor.createObject(testCase, { chapterNumber: 2, firstVerse: 255 });
        note.text = "宝座经文：真主的知识";
        note.save();
        openMasterPage();
        const screen = openSearch("寶座");
        tryVerify(() => cardsOf(screen).length > 0 || findChild(screen, "searchResultCount").text === "0", 10000);
        const notesSwitch = findChild(screen, "includeNotesSwitch");
        verify(notesSwitch.Accessible.name.length > 0);
        compare(findChild(screen, "notesResultRow"), null, "no notes until switched on");
        mouseClick(notesSwitch);
        tryVerify(() => findChild(screen, "notesResultRow") !== null);
        compare(findChild(screen, "notesResultsTitle").text, "我的笔记 (1)");
        mouseClick(findChild(screen, "notesResultRow"));
        tryVerify(() => navigator().currentItem.route.name === "/range" && !navigator().busy);
        compare(navigator().currentItem.route.verse, 255);
        note.removeNote();
        note.destroy();
    }
}
