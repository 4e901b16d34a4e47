import QtQuick
import Velarin

// The reading sizes side by side as labelled boxes, the one in use highlighted.
Row {
    id: boxes

    property real multiplier: 1

    spacing: 8

    Repeater {
        model: AppProviders.fontSize.labels

        Rectangle {
            required property int index
            required property string modelData
            readonly property bool highlighted: SettingsScreen.isHighlighted(index,
                                                                             boxes.multiplier)

            objectName: "sizeBox"
            width: (boxes.width - (SettingsScreen.lastPosition) * boxes.spacing)
                   / (SettingsScreen.lastPosition + 1)
            height: 36
            radius: 8
            color: highlighted ? Theme.sheetAccent : Theme.sizeBox
            border.width: highlighted ? 2 : 1
            border.color: highlighted ? Qt.darker(Theme.sheetAccent, 1.2) : Theme.sizeBoxBorder

            Text {
                anchors.centerIn: parent
                text: parent.modelData
                color: parent.highlighted ? Theme.onBar : Theme.sizeBoxText
                font.family: Theme.labelFamily
                font.pixelSize: Theme.bodySmall.pixelSize
                font.weight: parent.highlighted ? Font.Bold : Font.Medium
            }
        }
    }
}
