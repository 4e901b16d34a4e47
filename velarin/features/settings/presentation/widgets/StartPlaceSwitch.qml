import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// Whether the application starts where the reader last read, instead of offering it as a line
// on the first chapter.
Item {
    id: row

    // Where Tab and Shift+Tab go from the switch.
    property Item nextFocus: null
    property Item previousFocus: nextFocus
    readonly property alias control: control

    implicitHeight: Math.max(label.implicitHeight, control.implicitHeight)

    // As Space does: `toggle()` alone would not tell `toggled`.
    function flip() {
        control.toggle();
        control.toggled();
    }

    // A click anywhere on the row flips the switch, as on the switch itself.
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.flip()
    }

    Text {
        id: label
        anchors { left: parent.left; right: control.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: control.text
        wrapMode: Text.Wrap
        color: Theme.textColor
        font.pixelSize: Theme.titleMedium.pixelSize
    }

    Switch {
        id: control

        objectName: "startPlaceSwitch"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        text: AppProviders.localization.text("Open_last_place_at_start")
        // The row's text is the label; the switch keeps its name for screen readers.
        contentItem: Item {}
        Material.accent: Theme.sheetAccent
        checked: AppProviders.readingPlace.openAtStart
        KeyNavigation.tab: row.nextFocus
        KeyNavigation.backtab: row.previousFocus
        Keys.onReturnPressed: row.flip()
        Keys.onEnterPressed: row.flip()
        onToggled: {
            AppProviders.readingPlace.openAtStart = checked;
            // A toggle sets `checked` itself: follow the setting again.
            checked = Qt.binding(() => AppProviders.readingPlace.openAtStart);
        }
        Accessible.name: text
    }
}
