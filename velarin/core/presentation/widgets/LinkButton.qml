import QtQuick
import QtQuick.Controls
import Velarin

// A button that opens a page: its text and the open-in-new icon on a rounded wash of the accent,
// which deepens while the pointer hovers and presses, ringed while the keyboard is on it. The
// text is no wider than `maxWidth` leaves it; a use that may reach that width lets it wrap.
FocusableButton {
    id: button

    // The text item, for the font, the line height and the wrapping of each use.
    readonly property alias label: label
    property real maxWidth: Number.POSITIVE_INFINITY
    property real radius: 5
    // The wash's opacity at rest (0: none), hovered, pressed and with the keyboard's focus.
    property real restTint: 0
    property real hoverTint: 0.1
    property real pressTint: 0.2
    property real focusTint: hoverTint
    readonly property real tint: down ? pressTint
                                      : hovered ? hoverTint : visualFocus ? focusTint : restTint

    Accessible.name: text

    background: Rectangle {
        radius: button.radius
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, button.tint)
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Row {
        spacing: 6

        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.maxWidth - button.leftPadding
                            - button.rightPadding - icon.width - parent.spacing)
            text: button.text
            color: Theme.textColor
        }

        MaterialIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: "open_in_new"
            size: 22
            color: Theme.accent
        }
    }
}
