import QtQuick
import QtQuick.Controls
import Velarin

// What the window shows while start-up runs: the product's name and, while a newer content
// database downloads, how far it has come and a button that skips it.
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

        FocusableButton {
            id: skipButton
            objectName: "skipDownloadButton"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 32
            leftPadding: 20
            rightPadding: 20
            visible: splash.progress.active
            // Looked up when a download starts: the splash shows from the first frame, before
            // the texts are loaded.
            text: splash.progress.active ? AppProviders.localization.text("Skip_update") : ""
            Accessible.name: splash.progress.active
                             ? AppProviders.localization.text("Skip_update_name") : ""
            onClicked: AppProviders.skipContentDownload()

            background: Rectangle {
                radius: 4
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                               skipButton.down ? 0.3 : skipButton.hovered ? 0.15 : 0)
                border.width: skipButton.visualFocus ? 2 : 1
                border.color: Theme.accent
            }

            contentItem: Text {
                text: skipButton.text
                color: Theme.textColor
                font.pixelSize: Theme.bodyMedium.pixelSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
