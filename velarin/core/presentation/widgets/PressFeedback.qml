import QtQuick
import QtQuick.Controls
import Velarin

// The hover, press and keyboard-focus tint of a flat button: a light wash over its background.
// Much lighter than the style's ripple, so it suits long lists of rows.
Rectangle {
    id: feedback

    required property AbstractButton button
    property color tint: "white"

    anchors.fill: parent
    color: Qt.rgba(tint.r, tint.g, tint.b,
                   button.down ? 0.2 : (button.hovered || button.visualFocus ? 0.1 : 0))
    border.width: button.visualFocus ? 2 : 0
    border.color: Theme.accent
}
