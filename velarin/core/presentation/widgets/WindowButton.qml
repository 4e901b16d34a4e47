import QtQuick
import Velarin

// One of the window buttons: a white icon with a tooltip, lit red when it closes the window and
// faintly white otherwise.
IconButton {
    property bool isClose: false

    width: 40
    height: 40
    iconSize: 16
    color: Theme.onBar
    splashRadius: 23
    hoverColor: isClose ? Qt.rgba(1, 0, 0, 0.2) : Qt.rgba(1, 1, 1, 0.1)
}
