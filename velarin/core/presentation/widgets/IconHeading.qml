import QtQuick
import Velarin

// A heading led by a Material icon of the same colour.
Row {
    id: heading

    property alias icon: icon.name
    property alias text: label.text
    property color color: Theme.textColor
    // The text item, for the font and the name tests find it by.
    readonly property alias label: label

    spacing: 8

    MaterialIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        color: heading.color
    }

    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        color: heading.color
    }
}
