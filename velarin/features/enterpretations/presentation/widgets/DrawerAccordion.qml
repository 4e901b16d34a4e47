import QtQuick
import QtQuick.Controls
import Velarin

// One section of the drawer folded under its header: the header (and its arrow) opens and
// closes the rows given as its content. A section that is not `present` takes no room.
Column {
    id: accordion

    property string title
    property bool expanded: false
    property bool present: true
    default property alias rows: rowsColumn.data
    // The height once the body has finished opening or folding.
    readonly property real restingHeight: present ? header.height + (expanded ? rowsColumn.implicitHeight : 0) : 0
    // The height it takes in the drawer now.
    readonly property real shownHeight: present ? height : 0
    readonly property alias header: header
    readonly property alias body: body

    visible: present

    FocusableButton {
        id: header

        width: accordion.width
        height: DrawerValues.partsHeaderHeight
        Accessible.name: title.text
        onClicked: accordion.expanded = !accordion.expanded

        contentItem: Item {
            Text {
                id: title
                anchors { left: parent.left; right: arrow.left; verticalCenter: parent.verticalCenter }
                text: accordion.title
                color: Theme.onBar
                elide: Text.ElideRight
                font { family: Theme.defaultFamily; pixelSize: Theme.titleMedium.pixelSize; weight: Font.Medium }
            }

            MaterialIcon {
                id: arrow
                anchors { right: parent.right; rightMargin: 8 + 16; verticalCenter: parent.verticalCenter }
                name: "expand_more"
                size: 24
                color: Theme.drawerArrow
                rotation: accordion.expanded ? 180 : 0

                Behavior on rotation {
                    NumberAnimation { duration: 200 }
                }
            }
        }

        background: Rectangle {
            color: Theme.drawerColor

            PressFeedback {
                button: header
            }
        }
    }

    Item {
        id: body

        width: accordion.width
        height: accordion.expanded ? rowsColumn.implicitHeight : 0
        visible: height > 0
        clip: true

        Behavior on height {
            NumberAnimation {
                duration: 200
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] // fast out, slow in
            }
        }

        Rectangle {
            anchors.fill: parent
            color: Theme.drawerColor
        }

        Column {
            id: rowsColumn
            width: parent.width
        }
    }
}
