import QtQuick
import QtTest
import Velarin

// A multiplier left in the store that is none of the five sizes. This file's installation is
// its own: the store is written before anything reads the font size.
TestCase {
    id: testCase
    name: "SettingsBottomSheetStoredSize"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    Component {
        id: sheetComponent
        SettingsBottomSheet {}
    }

    function initTestCase() {
        testApp.storeSetting("font_size_multiplier", "1.1");
    }

    function findAll(item, name) {
        let found = item.objectName === name ? [item] : [];
        for (let i = 0; i < item.children.length; ++i)
            found = found.concat(findAll(item.children[i], name));
        return found;
    }

    function test_anUnknownStoredSizeHighlightsNoBoxAndStandsAtPlusTwo() {
        const sheet = createTemporaryObject(sheetComponent, testCase);
        compare(AppProviders.fontSize.multiplier, 1.1);
        const slider = findChild(sheet, "fontSizeSlider");
        compare(slider.value, 3);
        compare(slider.stopLabel, "+2x");
        compare(findAll(sheet, "sizeBox").filter(box => box.highlighted).length, 0);
        compare(findChild(sheet, "arabicPreview").font.pixelSize, Theme.headlineLarge.scaled(1.1));
    }
}
