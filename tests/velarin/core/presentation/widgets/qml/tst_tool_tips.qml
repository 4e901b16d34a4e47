import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// Tooltips and the sheets, dialogs and menus that open over their controls: a tooltip shown
// before one opened goes away, a control under it shows none, and the controls of the sheet or
// menu itself still show theirs.
TestCase {
    id: testCase
    name: "ToolTips"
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

    Component {
        id: toastHost
        ToastHost {}
    }

    function init() {
        createTemporaryObject(toastHost, testCase);
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
        tryCompare(navigator(), "busy", false);
    }

    function cleanup() {
        const root = AppProviders.navigation.rootNavigator;
        root.pop();
        tryVerify(() => root.openPopups.length === 0);
        const menu = findChild(bar(), "moreMenuPopup");
        menu.close();
        tryCompare(menu, "visible", false);
        mouseMove(testCase, 1, testCase.height - 1);
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function bar() {
        return navigator().get(0).appBar;
    }

    function openSearchField() {
        mouseClick(findChild(bar(), "searchButton"));
        tryVerify(() => findChild(bar(), "closeSearchButton").visible);
        waitForRendering(bar());
    }

    function shownToolTip() {
        const tip = ToolTip.toolTip;
        return tip.visible && tip.opacity > 0 ? tip.text : "";
    }

    function hover(control) {
        mouseMove(control, control.width / 2, control.height / 2);
        tryCompare(testCase, "hoveredTip", control.tooltip, 3000);
    }

    // Read through a property so that tryCompare re-reads it.
    readonly property string hoveredTip: ToolTip.toolTip.visible ? ToolTip.toolTip.text : ""

    function openOver(what) {
        if (what === "about sheet")
            AppProviders.navigation.rootNavigator.openInfoSheet();
        else if (what === "settings sheet")
            navigator().openSettingsSheet();
        else
            findChild(bar(), "moreMenuPopup").open();
        wait(700); // longer than a tooltip's delay
    }

    function test_openingHidesTheToolTipShownBefore_data() {
        return [{
                "tag": "about sheet"
            }, {
                "tag": "settings sheet"
            }, {
                "tag": "more menu"
            }];
    }

    function test_openingHidesTheToolTipShownBefore(data) {
        openSearchField();
        const close = findChild(bar(), "closeSearchButton");
        hover(close);

        openOver(data.tag);
        tryCompare(testCase, "hoveredTip", "", 1000);
        verify(!close.ToolTip.visible);
    }

    function test_aControlUnderASheetShowsNoToolTip_data() {
        return [{
                "tag": "about sheet"
            }, {
                "tag": "settings sheet"
            }];
    }

    function test_aControlUnderASheetShowsNoToolTip(data) {
        openOver(data.tag);
        const search = findChild(bar(), "searchButton");
        mouseMove(search, search.width / 2, search.height / 2);
        wait(700);
        compare(hoveredTip, "");
    }

    // The about entry of the more menu lies where the about sheet's close button lands: a reader
    // who chose it sees no tooltip over the sheet until the pointer moves.
    function test_aControlThatComesUnderTheStillPointerWaitsForAMove() {
        const root = AppProviders.navigation.rootNavigator;
        let sheet = root.openInfoSheet();
        tryVerify(() => sheet.opened);
        const close = findChild(sheet, "infoCloseButton");
        const spot = close.mapToItem(testCase, close.width / 2, close.height / 2);
        root.pop();
        tryVerify(() => root.openPopups.length === 0);

        mouseMove(testCase, spot.x, spot.y);
        sheet = root.openInfoSheet();
        tryVerify(() => sheet.opened);
        wait(700);
        compare(hoveredTip, "");

        mouseMove(testCase, spot.x + 1, spot.y);
        tryCompare(testCase, "hoveredTip", findChild(sheet, "infoCloseButton").tooltip, 3000);
    }
}
