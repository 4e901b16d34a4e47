import QtQuick
import QtTest
import Velarin

// The drawer inside the real master page, over the shipped content.
TestCase {
    id: testCase
    name: "CustomDrawer"
    width: 1024
    height: 768
    visible: true // so that clicks reach the page
    when: windowShown

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    Component {
        id: rangeWatch
        FamilyWatch {
            providers: AppProviders.providers
            family: FamilyWatch.Range
        }
    }

    property var page: null
    property var drawer: null

    function initTestCase() {
        Theme.screenSize = Qt.size(1024, 768);
    }

    function init() {
        AppProviders.chapterNumber.value = 1;
        page = createTemporaryObject(masterPage, testCase);
        drawer = findChild(page, "drawer");
        verify(drawer);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
        waitForRendering(drawer);
        expectOffset(149); // the scroll at start, which hides the parts header and the notes entry
    }

    function cleanup() {
        testCase.Window.window.showNormal();
        tryCompare(testCase.Window.window, "visibility", Window.Windowed);
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function list() {
        return drawer.list;
    }

    function row(chapterNumber) {
        return drawer.chaptersMenu.row(chapterNumber);
    }

    function rowTopInList(chapterNumber) {
        return drawer.chaptersMenu.y + row(chapterNumber).y;
    }

    function endOffset() {
        return list().contentHeight - list().height;
    }

    // Waits for the scroll animation to settle at `offset`, a number or a function measuring it.
    // A measure is taken again at every look, as the rows' column lays itself out a frame after
    // the parts have folded.
    function expectOffset(offset) {
        const expected = typeof offset === "function" ? offset : () => offset;
        const settled = () => Math.abs(list().contentY - expected()) < 0.5 && !list().moving;
        tryVerify(settled, 10000);
        wait(50);
        verify(settled(), "offset " + list().contentY + " instead of " + expected());
    }

    function expectOnlySelected(chapterNumber) {
        for (let i = 1; i <= DrawerValues.chapterCount; ++i)
            compare(row(i).selected, i === chapterNumber, "row " + i);
        const selected = row(chapterNumber);
        compare(selected.background.color, Theme.accent);
        compare(selected.label.color, Theme.readingTextColor);
        compare(row(chapterNumber === 1 ? 2 : 1).background.color, Theme.drawerColor);
        compare(row(chapterNumber === 1 ? 2 : 1).label.color, Qt.color("white"));
    }

    // The parts header, 48 high, the entry of the reader's notes, 48 high, and the chapters
    // header, 53 high, above a 51-high first row.
    function test_startsAtChapterOne() {
        compare(drawer.partsAccordion.height, 48);
        compare(drawer.myNotesButton.height, 48);
        compare(findChild(drawer.chaptersMenu, "chaptersHeader").height, 53);
        compare(row(1).height, 51);
        compare(list().contentY, 149);
        expectOnlySelected(1);
    }

    function test_followsTheChapterNumberToTheEndOfTheList() {
        AppProviders.chapterNumber.value = 114;
        expectOnlySelected(114);
        verify(rowTopInList(114) > endOffset(), "row 114 can reach the top");
        expectOffset(endOffset);
    }

    // A title that wraps makes its row taller than 51, so rows below it do not start at 51 n + 50.
    function test_wrappedRowsDoNotShiftTheScroll() {
        let wrapped = 0;
        for (let i = 1; i <= DrawerValues.chapterCount && wrapped === 0; ++i)
            if (row(i).height > 51.5)
                wrapped = i;
        verify(wrapped > 0 && wrapped < 100, "a title wraps early enough: " + wrapped);
        const chapterNumber = wrapped + 1;
        verify(rowTopInList(chapterNumber) > 51 * chapterNumber + 50);

        AppProviders.chapterNumber.value = chapterNumber;

        expectOffset(() => rowTopInList(chapterNumber));
    }

    function test_clickingAChapterOpensItAlone() {
        AppProviders.navigation.pushNamed("/nowhere", 0);
        tryCompare(navigator(), "busy", false);

        mouseClick(row(3));

        compare(navigator().depth, 1);
        compare(navigator().currentItem.route.name, "/chapter");
        compare(navigator().currentItem.child.chapterNumber, 3);
        expectOnlySelected(1); // until the chapter screen reports its chapter
    }

    function test_partsAreFoldedUntilTheHeaderIsClicked() {
        const accordion = drawer.partsAccordion;
        verify(!accordion.expanded);
        compare(accordion.body.height, 0);
        list().contentY = 0;
        console.log('acc', JSON.stringify(accordion.mapToItem(testCase, 0, 0)), accordion.height, accordion.header.height, drawer.partsAccordion.height, JSON.stringify(drawer.partsAccordion.mapToItem(testCase,0,0)), accordion.visible, accordion.header.visible);

        mouseClick(accordion.header);
        verify(accordion.expanded);
        tryCompare(accordion.body, "height", accordion.partRow(30).y + accordion.partRow(30).height);
        compare(accordion.partRow(1).label.text, AppProviders.localization.text("Juz_1"));
        compare(accordion.partRow(30).label.text, AppProviders.localization.text("Juz_30"));

        mouseClick(accordion.header);
        verify(!accordion.expanded);
        tryCompare(accordion.body, "height", 0);
    }

    // The bookmarks show under their own header once there is one, newest first; a row opens
    // the range page of its bookmark and its cross removes it.
    function test_bookmarksOpenTheirRangeAndGoAway() {
        const accordion = drawer.bookmarksAccordion;
        verify(!accordion.visible);
        compare(accordion.restingHeight, 0);
        AppProviders.bookmarks.toggle(1, 1, 7);
        AppProviders.bookmarks.toggle(2, 21, 29);
        verify(accordion.visible);
        compare(accordion.header.Accessible.name,
                AppProviders.localization.text("Bookmarks") + " (2)");
        list().contentY = 0;
        waitForRendering(drawer);

        mouseClick(accordion.header);
        verify(accordion.expanded);
        tryVerify(() => accordion.body.height > 0
                  && accordion.body.height === accordion.restingHeight - accordion.header.height);
        waitForRendering(drawer);
        compare(findChild(accordion.bookmarkRow(0), "bookmarkLabel").text, "第2章 黄牛章 第21至29节");
        compare(findChild(accordion.bookmarkRow(1), "bookmarkLabel").text, "第1章 开端章 第1至7节");
        compare(findChild(accordion.bookmarkRow(0), "bookmarkDate").text,
                Qt.formatDate(new Date(), "yyyy-MM-dd"));

        mouseClick(accordion.bookmarkRow(0));
        tryCompare(navigator(), "depth", 2);
        compare(navigator().currentItem.route.name, "/range");
        compare(navigator().currentItem.child.rangeId, 4);

        mouseClick(accordion.bookmarkRow(1).removeButton);
        compare(AppProviders.bookmarks.count, 1);
        compare(findChild(accordion.bookmarkRow(0), "bookmarkLabel").text, "第2章 黄牛章 第21至29节");
        mouseClick(accordion.bookmarkRow(0).removeButton);
        verify(!accordion.visible);
    }

    // Each click of a double click toggles, as two single clicks would.
    function test_doubleClickOnThePartsHeaderTogglesTwice() {
        const accordion = drawer.partsAccordion;
        list().contentY = 0;
        mouseDoubleClickSequence(accordion.header);
        verify(!accordion.expanded);
        mouseClick(accordion.header);
        verify(accordion.expanded);
    }

    function openPart(part) {
        const accordion = drawer.partsAccordion;
        list().contentY = 0;
        mouseClick(accordion.header);
        tryCompare(accordion.body, "height", accordion.partRow(30).y + accordion.partRow(30).height);
        testApp.clearRequests();

        mouseClick(accordion.partRow(part));

        verify(!accordion.expanded);
        tryVerify(() => navigator().currentItem.route.name === "/range");
        compare(navigator().depth, 1);
        return navigator().currentItem.route.rangeId;
    }

    function expectRangeHolds(rangeId, chapterNumber, verse) {
        const watch = createTemporaryObject(rangeWatch, testCase, { key: rangeId });
        tryVerify(() => !watch.state.loading);
        const range = watch.state.range;
        compare(range.chapterNumber, chapterNumber);
        verify(range.fromVerseNumber <= verse && verse <= range.toVerseNumber,
               "range " + rangeId + " holds " + chapterNumber + ":" + verse);
    }

    function test_choosingAPartOpensTheRangeWhereItBegins_data() {
        return [
            { tag: "part 2", part: 2, chapter: 2, verse: 142 },
            { tag: "part 30", part: 30, chapter: 78, verse: 1 },
        ];
    }

    function test_choosingAPartOpensTheRangeWhereItBegins(data) {
        const rangeId = openPart(data.part);
        compare(testApp.rangeRequests[0], "getVerseRangeId " + data.chapter + " " + data.verse);
        expectRangeHolds(rangeId, data.chapter, data.verse);
        tryCompare(drawer.partsAccordion.body, "height", 0);
        // Once the range page has marked its chapter, the chapter's row is at the top, measured
        // with the parts folded.
        tryCompare(AppProviders.chapterNumber, "value", data.chapter);
        expectOffset(() => Math.min(rowTopInList(data.chapter), endOffset()));
    }

    function test_doubleClickOnTheStripTogglesMaximised() {
        const window = testCase.Window.window;
        const strip = drawer.windowStrip;
        const maximizeButton = drawer.windowButtons.maximizeButton;
        const freeX = strip.width - 20;

        mouseDoubleClickSequence(strip, freeX, strip.height / 2);
        tryCompare(window, "visibility", Window.Maximized);
        compare(maximizeButton.iconName, "fullscreen_exit");

        mouseDoubleClickSequence(strip, freeX, strip.height / 2);
        tryCompare(window, "visibility", Window.Windowed);
        compare(maximizeButton.iconName, "crop_square");
    }

    // A click on a button inside the strip stays the button's.
    function test_buttonsInTheStripKeepTheirClicks() {
        const window = testCase.Window.window;
        mouseClick(drawer.windowButtons.maximizeButton);
        tryCompare(window, "visibility", Window.Maximized);
    }
}
