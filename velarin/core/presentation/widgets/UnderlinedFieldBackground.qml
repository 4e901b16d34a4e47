import QtQuick
import Velarin

// The look of an underlined text field: a label that rests in the empty field and floats above
// it otherwise, and an underline that thickens and turns blue with the focus.
Item {
    id: frame

    required property Item control
    required property string label
    readonly property bool floating: control.activeFocus || control.text !== ""

    Text {
        objectName: "label"
        text: frame.label
        color: frame.control.activeFocus ? Theme.focusedField : Theme.textColor
        font.pixelSize: Theme.bodyMedium.pixelSize
        transformOrigin: Item.TopLeft
        y: frame.floating ? 4 : frame.control.topPadding
        scale: frame.floating ? 0.75 : 1

        Behavior on y { NumberAnimation { duration: 150 } }
        Behavior on scale { NumberAnimation { duration: 150 } }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: frame.control.activeFocus ? 2 : 1
        color: frame.control.activeFocus ? Theme.focusedField : Theme.fieldLine
    }
}
