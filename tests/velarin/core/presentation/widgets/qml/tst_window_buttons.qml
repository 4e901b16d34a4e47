import QtQuick
import QtTest
import Velarin

// The window buttons in a window of their own, so that closing and resizing it leaves the test's
// window alone.
TestCase {
    id: testCase
    name: "WindowButtons"
    when: windowShown

    Component {
        id: hostWindow
        Window {
            readonly property alias buttons: buttons
            width: 400
            height: 300
            visible: true

            WindowButtons {
                id: buttons
            }
        }
    }

    property var host: null

    function init() {
        host = createTemporaryObject(hostWindow, testCase);
        waitForRendering(host.buttons);
    }

    function text(key) {
        return AppProviders.localization.text(key);
    }

    function expectRestoreButton(restore) {
        const button = host.buttons.maximizeButton;
        tryCompare(button, "iconName", restore ? "fullscreen_exit" : "crop_square");
        compare(button.tooltip, text(restore ? "window_restore" : "window_maximize"));
    }

    function test_buttonsAreNamedAndWhite() {
        const buttons = host.buttons;
        compare(buttons.closeButton.iconName, "close");
        compare(buttons.closeButton.tooltip, text("window_close"));
        compare(buttons.minimizeButton.iconName, "remove");
        compare(buttons.minimizeButton.tooltip, text("window_minimize"));
        for (const button of [buttons.closeButton, buttons.maximizeButton, buttons.minimizeButton]) {
            compare(button.iconSize, 16);
            compare(button.color, Qt.color("white"));
        }
    }

    // Whatever changes the window, the middle button follows it.
    function test_middleButtonFollowsTheWindow() {
        expectRestoreButton(false);
        host.showMaximized();
        expectRestoreButton(true);
        host.showNormal();
        expectRestoreButton(false);
    }

    function test_middleButtonMaximisesAndRestores() {
        mouseClick(host.buttons.maximizeButton);
        tryCompare(host, "visibility", Window.Maximized);
        expectRestoreButton(true);
        mouseClick(host.buttons.maximizeButton);
        tryCompare(host, "visibility", Window.Windowed);
        expectRestoreButton(false);
    }

    function test_minimiseButtonMinimises() {
        mouseClick(host.buttons.minimizeButton);
        tryCompare(host, "visibility", Window.Minimized);
    }

    function test_closeButtonClosesTheWindow() {
        mouseClick(host.buttons.closeButton);
        tryCompare(host, "visible", false);
    }
}
