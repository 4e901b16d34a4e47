import QtQuick
import Velarin

// A verse and its translation at the reading size `multiplier`, one under the other.
Rectangle {
    id: frame

    property real multiplier: 1

    height: preview.implicitHeight + 2 * preview.y
    radius: 8
    color: Theme.previewBox
    border.color: Theme.divider

    Column {
        id: preview

        x: 16
        y: 12
        width: parent.width - 2 * x
        spacing: 8

        Text {
            objectName: "arabicPreview"
            width: parent.width
            text: SettingsScreen.arabicPreview
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: Theme.textColor
            font.family: Theme.quranFamily
            font.pixelSize: Theme.headlineLarge.scaled(frame.multiplier)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(SettingsScreen.previewLineHeight * font.pixelSize)
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }

        Text {
            objectName: "chinesePreview"
            width: parent.width
            text: SettingsScreen.chinesePreview
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.textColor
            font.pixelSize: Theme.headlineSmall.scaled(frame.multiplier)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(SettingsScreen.previewLineHeight * font.pixelSize)
        }
    }
}
