import QtQuick
import QtQuick.Controls
import Velarin

// A compact button of the player bar showing one setting's value beside its icon; a click lists
// the choices, the one in use checked.
FocusableButton {
    id: choice

    property string symbol
    property string title
    property var choices: []
    property var current
    property var textOf: value => String(value)
    readonly property alias menu: menu

    signal chosen(var value)

    padding: 4
    Accessible.name: title + " " + textOf(current)
    ToolTip.visible: hovered && ToolTipGate.open
    ToolTip.delay: 500
    ToolTip.text: title

    background: Rectangle {
        radius: 6
        color: choice.hovered || choice.down ? Qt.rgba(Theme.readingTextColor.r, Theme.readingTextColor.g, Theme.readingTextColor.b, 0.08) : "transparent"
        border.width: choice.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Row {
        spacing: 2

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: choice.symbol
            size: 20
            color: Theme.iconColor
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: choice.textOf(choice.current)
            color: Theme.readingTextColor
            font.pixelSize: 14
        }
    }

    onClicked: menu.open()

    Menu {
        id: menu
        y: -height

        Repeater {
            model: choice.choices

            MenuItem {
                required property var modelData
                text: choice.textOf(modelData)
                checkable: true
                checked: modelData === choice.current
                onTriggered: choice.chosen(modelData)
            }
        }
    }
}
