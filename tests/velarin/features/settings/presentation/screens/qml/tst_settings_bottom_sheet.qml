import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "SettingsBottomSheet"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    // Stands in for the content area the sheet is opened in.
    Item {
        id: contentArea
        x: 308
        width: 716
        height: 768
    }

    Component {
        id: sheetComponent
        SettingsBottomSheet {}
    }

    function init() {
        AppProviders.themeMode.choose(ThemeMode.Light);
        AppProviders.fontSize.chooseIndex(2);
        compare(AppProviders.fontSize.multiplier, 1.0);
    }

    function openSheet() {
        const sheet = sheetComponent.createObject(contentArea);
        tryVerify(() => sheet.lowered === 0);
        return sheet;
    }

    function closeWithEscape(sheet) {
        keyClick(Qt.Key_Escape);
        tryVerify(() => findChild(contentArea, "settingsBottomSheet") === null);
    }

    function cleanup() {
        const open = findChild(contentArea, "settingsBottomSheet");
        if (open)
            open.destroy();
    }

    function slider(sheet) {
        return findChild(sheet, "fontSizeSlider");
    }

    function highlightedBoxes(sheet) {
        return findAll(sheet, "sizeBox").filter(box => box.highlighted).map(box => box.modelData);
    }

    // Clicks the slider's track at stop `position`.
    function clickStop(control, position) {
        mouseClick(control, control.stopX(position), control.height / 2);
    }

    function test_firstRunStandsAtTheMiddleStop() {
        const sheet = openSheet();
        compare(slider(sheet).value, 2);
        compare(highlightedBoxes(sheet), ["1x"]);
        // The sheet's own maroon accent, not the application's orange one.
        const box = findAll(sheet, "sizeBox").filter(box => box.highlighted)[0];
        verify(Qt.colorEqual(box.color, "#800000"), box.color);
        verify(Qt.colorEqual(findChild(sheet, "settingsHeader").color, "#800000"));
        compare(findChild(sheet, "arabicPreview").font.pixelSize, Theme.headlineLarge.scaled(1.0));
        compare(findChild(sheet, "chinesePreview").font.pixelSize, Theme.headlineSmall.scaled(1.0));
        compare(findAll(sheet, "sizeBox").map(box => box.modelData),
                ["-3x", "-2x", "1x", "+2x", "+3x"]);
    }

    function test_thePanelIsCentredAndStartsAtThreeQuarters() {
        const sheet = openSheet();
        const panel = sheet.panel;
        compare(panel.width, 600);
        compare(panel.x, (716 - 600) / 2);
        compare(panel.height, Math.round(768 * 0.75));
        compare(panel.y + panel.height, 768);
    }

    function test_theFirstStopSetsTheSmallestSizeAtOnceAndStays() {
        let sheet = openSheet();
        clickStop(slider(sheet), 0);
        compare(AppProviders.fontSize.multiplier, 0.7);
        compare(highlightedBoxes(sheet), ["-3x"]);
        compare(findChild(sheet, "arabicPreview").font.pixelSize, Theme.headlineLarge.scaled(0.7));
        closeWithEscape(sheet);
        compare(AppProviders.fontSize.multiplier, 0.7);

        sheet = openSheet();
        compare(slider(sheet).value, 0);
        compare(highlightedBoxes(sheet), ["-3x"]);
    }

    function test_eachStopSetsItsSize_data() {
        return [
            { tag: "-2x", position: 1, multiplier: 0.8 },
            { tag: "+2x", position: 3, multiplier: 1.2 },
            { tag: "+3x", position: 4, multiplier: 1.4 },
        ];
    }

    function test_eachStopSetsItsSize(data) {
        const sheet = openSheet();
        clickStop(slider(sheet), data.position);
        compare(AppProviders.fontSize.multiplier, data.multiplier);
        compare(slider(sheet).value, data.position);
        compare(highlightedBoxes(sheet), [data.tag]);
        compare(findChild(sheet, "chinesePreview").font.pixelSize,
                Theme.headlineSmall.scaled(data.multiplier));
    }

    function test_draggingShowsTheStopsLabel() {
        const sheet = openSheet();
        const control = slider(sheet);
        const label = findChild(sheet, "sliderValueLabel");
        verify(!label.visible);
        const from = control.stopX(2);
        const to = control.stopX(4);
        mousePress(control, from, control.height / 2);
        mouseMove(control, (from + to) / 2, control.height / 2);
        mouseMove(control, to, control.height / 2);
        verify(label.visible);
        compare(label.children[0].text, "+3x");
        compare(AppProviders.fontSize.multiplier, 1.4);
        mouseRelease(control, to, control.height / 2);
        verify(!label.visible);
    }

    function test_theHeaderDragsThePanelWithinHalfAndNineTenths_data() {
        return [
            { tag: "up, stopped at nine tenths", dy: -700, fraction: 0.9 },
            { tag: "down, stopped at half", dy: 700, fraction: 0.5 },
        ];
    }

    function test_theHeaderDragsThePanelWithinHalfAndNineTenths(data) {
        const sheet = openSheet();
        const header = findChild(sheet, "settingsHeader");
        mouseDrag(header, 100, 10, 0, data.dy);
        tryCompare(sheet, "fraction", data.fraction);
        compare(sheet.panel.height, Math.round(768 * data.fraction));
        compare(sheet.panel.y + sheet.panel.height, 768);
    }

    function test_closingChangesNothing_data() {
        return [
            { tag: "close button", how: "button" },
            { tag: "Escape", how: "escape" },
            { tag: "a click beside the panel", how: "scrim" },
        ];
    }

    function test_closingChangesNothing(data) {
        AppProviders.fontSize.chooseIndex(1);
        const sheet = openSheet();
        if (data.how === "button")
            mouseClick(findChild(sheet, "settingsCloseButton"));
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(findChild(sheet, "settingsScrim"), 10, 10);
        tryVerify(() => findChild(contentArea, "settingsBottomSheet") === null);
        compare(AppProviders.fontSize.multiplier, 0.8);
    }

    // Tab and Shift+Tab go round the sheet's controls and never reach the page underneath; the
    // arrow keys move the slider, which takes effect at once.
    function test_theKeyboardStaysOnTheSheet() {
        const sheet = openSheet();
        const ring = [findChild(sheet, "settingsCloseButton"), slider(sheet),
                      findChild(sheet, "themeBox_theme_light"), findChild(sheet, "themeBox_theme_dark"),
                      findChild(sheet, "themeBox_theme_system"), findChild(sheet, "startPlaceSwitch")];
        const focused = () => ring.findIndex(control => control.activeFocus);
        keyClick(Qt.Key_Tab);
        let at = focused();
        verify(at >= 0);
        const keys = Array(ring.length + 1).fill(Qt.Key_Tab).concat(Array(3).fill(Qt.Key_Backtab));
        for (const key of keys) {
            keyClick(key);
            at = (at + (key === Qt.Key_Tab ? 1 : ring.length - 1)) % ring.length;
            compare(focused(), at, "after " + (key === Qt.Key_Tab ? "Tab" : "Shift+Tab"));
        }
        while (!slider(sheet).activeFocus)
            keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Right);
        compare(AppProviders.fontSize.multiplier, 1.2);
    }

    // The switch to start at the last place: off at first, set by a click or by the keyboard,
    // and still set when the sheet opens again.
    function test_theStartPlaceSwitchIsRemembered() {
        AppProviders.readingPlace.openAtStart = false;
        let sheet = openSheet();
        let control = findChild(sheet, "startPlaceSwitch");
        verify(!control.checked);
        compare(control.Accessible.name, "启动时打开上次阅读的位置");
        mouseClick(control);
        verify(AppProviders.readingPlace.openAtStart);
        control.forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(!AppProviders.readingPlace.openAtStart);
        keyClick(Qt.Key_Return);
        verify(AppProviders.readingPlace.openAtStart);
        closeWithEscape(sheet);

        sheet = openSheet();
        verify(findChild(sheet, "startPlaceSwitch").checked);
        AppProviders.readingPlace.openAtStart = false;
        verify(!findChild(sheet, "startPlaceSwitch").checked);
    }

    // Each of the three boxes switches the whole theme at once, the sheet's own card with it,
    // and stays the highlighted one.
    function test_theThemeChoicesSwitchTheTheme_data() {
        return [
            { tag: "dark", box: "themeBox_theme_dark", mode: ThemeMode.Dark, dark: true },
            { tag: "light", box: "themeBox_theme_light", mode: ThemeMode.Light, dark: false },
            // No desktop portal in the test: the desktop's colours are the light ones.
            { tag: "system", box: "themeBox_theme_system", mode: ThemeMode.System, dark: false }
        ];
    }
    function test_theThemeChoicesSwitchTheTheme(data) {
        AppProviders.themeMode.choose(data.dark ? ThemeMode.Light : ThemeMode.Dark);
        const sheet = openSheet();
        const box = findChild(sheet, data.box);
        verify(box, data.box);
        const boxes = ["theme_light", "theme_dark", "theme_system"].map(
                          key => findChild(sheet, "themeBox_" + key));
        mouseClick(box);
        compare(AppProviders.themeMode.mode, data.mode);
        compare(Theme.dark, data.dark);
        compare(boxes.filter(each => each.chosen), [box]);
        verify(Qt.colorEqual(findChild(sheet, "settingsHeader").color, Theme.sheetAccent));
        verify(Qt.colorEqual(Theme.pageBackground, data.dark ? "#121417" : "#EEF2F6"),
               Theme.pageBackground);
    }

    function test_aClickOnThePanelKeepsItOpen() {
        const sheet = openSheet();
        mouseClick(sheet.panel, sheet.panel.width / 2, sheet.panel.height - 10);
        wait(300);
        verify(findChild(contentArea, "settingsBottomSheet") !== null);
        verify(!sheet.closing);
    }

    function findAll(item, name) {
        let found = item.objectName === name ? [item] : [];
        for (let i = 0; i < item.children.length; ++i)
            found = found.concat(findAll(item.children[i], name));
        return found;
    }
}
