import QtQuick
import QtQuick.Controls
import Velarin

// A labelled bar of a reading plan's progress ("今日" and a bar and "45%"). Screen readers meet
// the bar alone, as a progress bar named with its label and share that gives its value.
Row {
    id: bar

    property string label
    property real value: 0
    property color textColor: Theme.textColor
    readonly property int percent: Math.round(value * 100)

    readonly property alias progressBar: progressBar

    spacing: 8

    Text {
        id: caption
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        text: bar.label
        color: bar.textColor
        font.pixelSize: Theme.bodySmall.pixelSize
    }

    ProgressBar {
        id: progressBar
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width - caption.width - amount.width - 2 * bar.spacing
        from: 0
        to: 1
        value: bar.value
        Accessible.role: Accessible.ProgressBar
        Accessible.name: bar.label + " " + bar.percent + "%"
    }

    Text {
        id: amount
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        horizontalAlignment: Text.AlignRight
        text: bar.percent + "%"
        color: bar.textColor
        font.pixelSize: Theme.bodySmall.pixelSize
    }
}
