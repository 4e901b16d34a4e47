import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// Every button of the window, on a chapter page and on a range page, has a name a screen reader
// announces; a button showing only an icon also has a tooltip saying the same.
TestCase {
    id: testCase
    name: "AccessibleNames"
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

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function isButton(item) {
        return item.clicked !== undefined && item.visualFocus !== undefined
                && item.checkable !== undefined;
    }

    function buttonsUnder(item, found) {
        if (isButton(item))
            found.push(item);
        for (let i = 0; i < item.children.length; ++i)
            buttonsUnder(item.children[i], found);
        return found;
    }

    function describe(button) {
        return (button.objectName || button.iconName || String(button)) + "";
    }

    function checkButtons(root, minimum) {
        const buttons = buttonsUnder(root, []);
        verify(buttons.length >= minimum, "found " + buttons.length + " buttons");
        for (const button of buttons) {
            verify(button.Accessible.name !== "", describe(button) + " has a name");
            verify(!button.Accessible.name.includes("<"), describe(button) + " is named in plain text");
            if (button.iconName !== undefined)
                compare(button.ToolTip.text, button.Accessible.name);
        }
    }

    function test_everyButtonIsNamed_data() {
        return [
            // Window, drawer (header, 30 parts, 114 chapters), bar, card and chapter arrows.
            { tag: "chapter page", route: "/chapter", argument: 1, ready: "chapterArrows",
              minimum: 150 },
            { tag: "range page", route: "/range", argument: 2, ready: "rangeArrows", minimum: 150 },
        ];
    }
    function test_everyButtonIsNamed(data) {
        const page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
        AppProviders.navigation.pushNamedAndRemoveAll(data.route, data.argument);
        tryVerify(() => {
            const ready = findChild(navigator().currentItem, data.ready);
            return ready !== null && ready.visible;
        }, 10000);
        checkButtons(page, data.minimum);
    }
}
