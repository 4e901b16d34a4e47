import QtQuick
import QtQuick.Controls
import Velarin

// A one-line underlined text field with a floating label. One line high whatever script is
// typed: a Chinese or Arabic name, drawn in a fallback font with a taller line, does not push
// the fields below it down.
TextField {
    id: input

    property string label

    width: parent.width
    height: topPadding + bottomPadding + tallestLine.implicitHeight
    leftPadding: 0
    rightPadding: 0
    topPadding: 28
    bottomPadding: 20
    color: Theme.strongText
    font.pixelSize: Theme.bodySmall.pixelSize
    selectByMouse: true
    Accessible.name: label
    background: UnderlinedFieldBackground { control: input; label: input.label }

    Text {
        id: tallestLine
        visible: false
        text: "Ag阿أ"
        font: input.font
    }
}
