import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "AppShortcuts"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    Component {
        id: settingsSheet
        SettingsBottomSheet {}
    }

    Component {
        id: infoDialog
        InfoDialog {}
    }

    property var page: null

    function init() {
        page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
        testCase.forceActiveFocus();
    }

    function cleanup() {
        const root = AppProviders.navigation.rootNavigator;
        while (root && root.openPopups.length > 0) {
            const count = root.openPopups.length;
            root.pop();
            tryVerify(() => root.openPopups.length < count);
        }
        AppProviders.fontSize.chooseDefault();
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function currentBar() {
        return navigator().currentItem.appBar;
    }

    function searchField() {
        return findChild(currentBar(), "searchField");
    }

    function pushAndSettle(name, argument) {
        AppProviders.navigation.pushNamed(name, argument);
        tryCompare(navigator(), "busy", false);
    }

    // Chapter 2 with all its cards: scrolled down until the last has come (so that no card
    // arrives while a test scrolls), then back at its start.
    function longChapterList() {
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", 2);
        const list = navigator().currentItem.child.list;
        tryVerify(() => {
            list.contentY = ScrollSteps.endOffset(list.originY, list.contentHeight, list.height);
            return list.isEnd && !list.requesting;
        }, 30000);
        list.contentY = list.originY;
        verify(list.contentHeight > 4 * list.height);
        return list;
    }

    function test_ctrlFOpensTheSearchFieldAndEnterSearches() {
        keyClick(Qt.Key_F, Qt.ControlModifier);
        verify(currentBar().isSearching);
        verify(searchField().activeFocus);
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_B);
        keyClick(Qt.Key_Return);
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.route.name, "/search");
        compare(navigator().currentItem.child.query, "ab");
        verify(navigator().currentItem.activeFocus, "the covered page keeps the keyboard");
    }

    function test_ctrlFAgainReplacesTheLastSearch() {
        keyClick(Qt.Key_F, Qt.ControlModifier);
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_Escape);
        keyClick(Qt.Key_F, Qt.ControlModifier);
        keyClick(Qt.Key_B);
        compare(searchField().text, "b");
    }

    function test_escapeClosesTheSearchField_data() {
        return [
            { tag: "typing in it", focusElsewhere: false },
            { tag: "focus elsewhere", focusElsewhere: true },
        ];
    }
    function test_escapeClosesTheSearchField(data) {
        keyClick(Qt.Key_F, Qt.ControlModifier);
        verify(currentBar().isSearching);
        if (data.focusElsewhere)
            findChild(currentBar(), "searchButton").forceActiveFocus();
        keyClick(Qt.Key_Escape);
        verify(!currentBar().isSearching);
        verify(!searchField().activeFocus, "the hidden field keeps the keyboard");
    }

    function test_backShortcutsLeaveThePushedPage_data() {
        return [
            { tag: "Alt+Left", mouse: false },
            { tag: "mouse back button", mouse: true },
        ];
    }
    function test_backShortcutsLeaveThePushedPage(data) {
        const first = navigator().currentItem;
        pushAndSettle("/range", 2);
        compare(navigator().depth, 2);
        if (data.mouse)
            mouseClick(navigator(), navigator().width / 2, navigator().height / 2, Qt.BackButton);
        else
            keyClick(Qt.Key_Left, Qt.AltModifier);
        tryCompare(navigator(), "busy", false);
        compare(navigator().depth, 1);
        compare(navigator().currentItem, first);
    }

    // From the default size, as the settings slider would step.
    function test_zoomKeysStepTheReadingSize_data() {
        return [
            { tag: "Ctrl+Plus", keys: [Qt.Key_Plus], expected: 1.2 },
            { tag: "Ctrl+= (plus without Shift)", keys: [Qt.Key_Equal], expected: 1.2 },
            { tag: "Ctrl+Minus", keys: [Qt.Key_Minus], expected: 0.8 },
            { tag: "three larger stop at the largest",
              keys: [Qt.Key_Plus, Qt.Key_Plus, Qt.Key_Plus], expected: 1.4 },
            { tag: "three smaller stop at the smallest",
              keys: [Qt.Key_Minus, Qt.Key_Minus, Qt.Key_Minus], expected: 0.7 },
            { tag: "Ctrl+0 goes back to 1x", keys: [Qt.Key_Plus, Qt.Key_Plus, Qt.Key_0],
              expected: 1.0 },
        ];
    }
    function test_zoomKeysStepTheReadingSize(data) {
        compare(AppProviders.fontSize.multiplier, 1.0);
        for (const key of data.keys)
            keyClick(key, Qt.ControlModifier);
        compare(AppProviders.fontSize.multiplier, data.expected);
    }

    function test_pageKeysScrollTheReadingList() {
        const list = longChapterList();
        const page = list.height - ScrollSteps.pageOverlap;
        keyClick(Qt.Key_PageDown);
        compare(list.contentY, list.originY + page);
        keyClick(Qt.Key_PageDown);
        compare(list.contentY, list.originY + 2 * page);
        keyClick(Qt.Key_PageUp);
        compare(list.contentY, list.originY + page);
        keyClick(Qt.Key_End);
        compare(list.contentY, ScrollSteps.endOffset(list.originY, list.contentHeight, list.height));
        keyClick(Qt.Key_Home);
        compare(list.contentY, list.originY);
    }

    function test_homeAndEndStayInTheSearchField() {
        const list = longChapterList();
        keyClick(Qt.Key_F, Qt.ControlModifier);
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_B);
        keyClick(Qt.Key_Home);
        compare(searchField().cursorPosition, 0);
        keyClick(Qt.Key_End);
        compare(searchField().cursorPosition, 2);
        compare(list.contentY, list.originY);
    }

    // The sheet covers the content area: its page neither scrolls nor searches, but the
    // reading size still steps, and the sheet's slider follows.
    function test_settingsSheetKeepsThePageShortcuts() {
        const list = longChapterList();
        const sheet = settingsSheet.createObject(navigator());
        keyClick(Qt.Key_PageDown);
        keyClick(Qt.Key_F, Qt.ControlModifier);
        compare(list.contentY, list.originY);
        verify(!currentBar().isSearching);
        keyClick(Qt.Key_Plus, Qt.ControlModifier);
        compare(AppProviders.fontSize.multiplier, 1.2);
        compare(findChild(sheet, "fontSizeSlider").value, 3);
        keyClick(Qt.Key_Escape);
        tryVerify(() => findChild(navigator(), "settingsBottomSheet") === null);
        keyClick(Qt.Key_PageDown);
        verify(list.contentY > list.originY);
    }

    function test_aModalDialogKeepsTheWindowShortcuts() {
        pushAndSettle("/range", 2);
        const dialog = AppProviders.navigation.rootNavigator.open(infoDialog, {});
        tryVerify(() => dialog.opened);
        keyClick(Qt.Key_Left, Qt.AltModifier);
        keyClick(Qt.Key_F, Qt.ControlModifier);
        compare(navigator().depth, 2);
        verify(!currentBar().isSearching);
        keyClick(Qt.Key_Escape);
        tryVerify(() => AppProviders.navigation.rootNavigator.openPopups.length === 0);
    }

    // The page is built behind the splash, disabled until start-up ends.
    function test_aDisabledPageTakesNoShortcut() {
        pushAndSettle("/range", 2);
        page.enabled = false;
        keyClick(Qt.Key_F, Qt.ControlModifier);
        keyClick(Qt.Key_Plus, Qt.ControlModifier);
        keyClick(Qt.Key_Left, Qt.AltModifier);
        verify(!currentBar().isSearching);
        compare(AppProviders.fontSize.multiplier, 1.0);
        compare(navigator().depth, 2);

        page.enabled = true;
        keyClick(Qt.Key_Plus, Qt.ControlModifier);
        compare(AppProviders.fontSize.multiplier, 1.2);
    }
}
