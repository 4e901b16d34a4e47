import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// Buttons the keyboard reaches and presses, and a scrolling view that follows Tab.
TestCase {
    id: testCase
    name: "KeyboardFocus"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: buttonRow
        Row {
            readonly property alias first: first
            readonly property alias second: second
            FocusableButton { id: first; width: 40; height: 40 }
            IconButton { id: second; iconName: "search"; tooltip: "Search" }
        }
    }

    // A column of buttons taller than its view.
    Component {
        id: scrollingColumn
        Flickable {
            id: view
            readonly property alias buttons: repeater
            width: 200
            height: 200
            contentHeight: column.height
            FocusInView { flickable: view }
            Column {
                id: column
                Repeater {
                    id: repeater
                    model: 20
                    FocusableButton { width: 200; height: 50 }
                }
            }
        }
    }

    function test_returnEnterAndSpacePress_data() {
        return [
            { tag: "Return", key: Qt.Key_Return },
            { tag: "Enter", key: Qt.Key_Enter },
            { tag: "Space", key: Qt.Key_Space },
        ];
    }
    function test_returnEnterAndSpacePress(data) {
        const row = createTemporaryObject(buttonRow, testCase);
        for (const button of [row.first, row.second]) {
            const clicks = createTemporaryObject(spy, testCase, { target: button });
            button.forceActiveFocus(Qt.TabFocusReason);
            keyClick(data.key);
            compare(clicks.count, 1);
        }
    }

    function test_tabAndShiftTabMoveWithAVisibleMark() {
        const row = createTemporaryObject(buttonRow, testCase);
        row.first.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        verify(row.second.activeFocus);
        verify(row.second.visualFocus);
        verify(row.second.background.visible);
        compare(row.second.background.border.width, 2);
        keyClick(Qt.Key_Backtab, Qt.ShiftModifier);
        verify(row.first.activeFocus);
        verify(row.first.visualFocus);
    }

    function test_iconButtonsAreNamedByTheirTooltip() {
        const row = createTemporaryObject(buttonRow, testCase);
        compare(row.second.Accessible.name, "Search");
        compare(row.second.Accessible.role, Accessible.Button);
        compare(row.second.ToolTip.text, "Search");
    }

    function test_tabScrollsTheReachedButtonIntoView() {
        const view = createTemporaryObject(scrollingColumn, testCase);
        const last = view.buttons.itemAt(19);
        last.forceActiveFocus(Qt.TabFocusReason);
        compare(view.contentY, view.contentHeight - view.height);
        view.buttons.itemAt(5).forceActiveFocus(Qt.BacktabFocusReason);
        compare(view.contentY, 5 * 50 - ScrollSteps.revealMargin);
    }

    function test_aClickedButtonDoesNotScroll() {
        const view = createTemporaryObject(scrollingColumn, testCase);
        view.buttons.itemAt(19).forceActiveFocus(Qt.MouseFocusReason);
        compare(view.contentY, 0);
    }

    Component {
        id: spy
        SignalSpy { signalName: "clicked" }
    }
}
