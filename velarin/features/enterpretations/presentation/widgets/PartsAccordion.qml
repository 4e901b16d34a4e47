import QtQuick
import QtQuick.Controls
import Velarin

// The thirty parts of the Quran folded under one header; choosing a part closes the list and
// opens the range where that part begins.
DrawerAccordion {
    id: accordion

    title: AppProviders.localization.text("Quran_juzs")
    header.objectName: "partsHeader"
    body.objectName: "partsBody"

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
        providers: AppProviders.providers
    }

    Repeater {
        id: parts

        model: DrawerValues.partCount

        FocusableButton {
            id: partRow

            required property int index
            readonly property int part: index + 1
            readonly property alias label: partLabel

            width: accordion.width
            bottomPadding: 1 // the bottom border
            Accessible.name: partLabel.text
            onClicked: accordion.choose(part)

            contentItem: Text {
                id: partLabel
                text: AppProviders.localization.text("Juz_" + partRow.part)
                color: Theme.onBar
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
