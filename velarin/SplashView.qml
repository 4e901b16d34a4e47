import QtQuick
import QtQuick.Controls
import Velarin

// What the window shows while start-up runs: the product's name and, while a newer content
// database downloads, how far it has come.
Rectangle {
    id: splash

    readonly property var progress: AppProviders.downloadProgress

    color: Theme.pageBackground
    radius: 0

    Column {
        anchors.centerIn: parent
        spacing: 16
        width: 360

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppProviders.productName
            color: Theme.splashTitle
            font { pixelSize: 36; weight: Font.Bold }
        }

        Text {
            objectName: "downloadText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: splash.progress.active
            text: splash.progress.text
            color: Theme.textColor
            font.pixelSize: Theme.bodyMedium.pixelSize
        }

        ProgressBar {
            objectName: "downloadBar"
            width: parent.width
            visible: splash.progress.active
            indeterminate: splash.progress.total <= 0
            value: splash.progress.fraction
        }
    }
}
