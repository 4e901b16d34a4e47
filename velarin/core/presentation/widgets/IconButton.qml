import QtQuick
import QtQuick.Controls
import Velarin

// A round, flat button showing one Material icon by name, with a tooltip that also names it for
// screen readers.
FocusableButton {
    id: button

    property string iconName: ""
    property real iconSize: Theme.iconSize
    property color color: Theme.iconColor
    property real splashRadius: 23
    property color hoverColor: Qt.rgba(color.r, color.g, color.b, 0.1)
    property string tooltip: ""

    implicitWidth: 2 * splashRadius
    implicitHeight: 2 * splashRadius
    opacity: enabled ? 1 : 0.38
    Accessible.name: tooltip

    ToolTip.visible: tooltip !== "" && hovered && visible && ToolTipGate.open
    ToolTip.delay: 500
    ToolTip.text: tooltip

    background: Rectangle {
        anchors.centerIn: parent
        width: 2 * button.splashRadius
        height: width
        radius: width / 2
        color: button.down ? Qt.darker(button.hoverColor, 1.2) : button.hoverColor
        visible: button.hovered || button.down || button.visualFocus
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: MaterialIcon {
        name: button.iconName
        size: button.iconSize
        color: button.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
