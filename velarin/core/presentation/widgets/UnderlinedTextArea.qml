import QtQuick
import QtQuick.Controls
import Velarin

// An underlined text field of several wrapped lines with a floating label; never lower than
// `minimumLines` lines.
TextArea {
    id: input

    property string label
    property int minimumLines: 3
    readonly property int lineHeight: Math.round(1.4 * Theme.bodySmall.pixelSize)

    width: parent.width
    height: Math.max(implicitHeight, topPadding + bottomPadding + minimumLines * lineHeight)
    leftPadding: 0
    rightPadding: 0
    topPadding: 28
    bottomPadding: 20
    wrapMode: TextEdit.Wrap
    color: Theme.strongText
    font.pixelSize: Theme.bodySmall.pixelSize
    selectByMouse: true
    Accessible.name: label
    background: UnderlinedFieldBackground { control: input; label: input.label }
}
