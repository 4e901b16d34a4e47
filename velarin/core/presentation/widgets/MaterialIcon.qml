import QtQuick
import Velarin

// One Material icon, drawn from the icon font by its ligature name. Screen readers pass over
// it: the control around it carries the name.
Text {
    property string name: ""
    property real size: Theme.iconSize

    text: name
    font.family: Theme.iconFamily
    font.pixelSize: Math.round(size)
    Accessible.ignored: true
}
