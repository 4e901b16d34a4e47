import QtQuick
import QtQuick.Controls
import Velarin

// The thirty parts of the Quran folded under one header. The header (and its arrow) opens and
// closes the list; choosing a part closes it and opens the range where that part begins.
Column {
    id: accordion

    property bool expanded: false
    // The height once the body has finished opening or folding.
    readonly property real restingHeight: header.height + (expanded ? partsColumn.implicitHeight : 0)
    readonly property alias header: header
    readonly property alias body: body

    // The row of a part (1 to 30), or null.
    function partRow(part) {
        return parts.itemAt(part - 1);
    }

    function choose(part) {
        expanded = false;
        partOpener.open(part);
    }

    PartOpener {
        id: partOpener
    }

    FocusableButton {
        id: header
        objectName: "partsHeader"

        width: accordion.width
        height: DrawerValues.partsHeaderHeight
        Accessible.name: title.text
        onClicked: accordion.expanded = !accordion.expanded

        contentItem: Item {
            Text {
                id: title
                anchors { left: parent.left; right: arrow.left; verticalCenter: parent.verticalCenter }
                text: AppProviders.localization.text("Quran_juzs")
                color: "white"
                elide: Text.ElideRight
                font { family: Theme.defaultFamily; pixelSize: Theme.titleMedium.pixelSize; weight: Font.Medium }
            }

            MaterialIcon {
                id: arrow
                anchors { right: parent.right; rightMargin: 8 + 16; verticalCenter: parent.verticalCenter }
                name: "expand_more"
                size: 24
                color: Qt.rgba(0, 0, 0, 0.54)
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
        objectName: "partsBody"

        width: accordion.width
        height: accordion.expanded ? partsColumn.implicitHeight : 0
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
            id: partsColumn
            width: parent.width

            Repeater {
                id: parts

                model: DrawerValues.partCount

                FocusableButton {
                    id: partRow

                    required property int index
                    readonly property int part: index + 1
                    readonly property alias label: partLabel

                    width: partsColumn.width
                    bottomPadding: 1 // the bottom border
                    Accessible.name: partLabel.text
                    onClicked: accordion.choose(part)

                    contentItem: Text {
                        id: partLabel
                        text: AppProviders.localization.text("Juz_" + partRow.part)
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        font { family: Theme.defaultFamily; pixelSize: Theme.bodyMedium.pixelSize; weight: Font.DemiBold }
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Theme.bodyMedium.lineHeight * Theme.bodyMedium.pixelSize
                    }

                    background: Rectangle {
                        color: Theme.drawerColor

                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 1
                            color: Theme.drawerColor
                        }

                        PressFeedback {
                            button: partRow
                        }
                    }
                }
            }
        }
    }
}
