import QtQuick

// The shape of a sheet that rises from the bottom edge, and of its header: rounded at the top
// corners only, a square strip covers the bottom ones. Children lie over the strip.
Rectangle {
    id: frame

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: frame.radius
        color: frame.color
    }
}
