import QtQuick
import QtQuick.Controls
import Velarin

// Stands where the loading dots stood when a read has failed: "加载失败" and a button that reads
// again. Screen readers hear the line as an alert; the button is reached with Tab.
Column {
    id: notice

    readonly property alias retryButton: retryButton

    signal retryClicked()

    spacing: 8

    Text {
        objectName: "loadFailedText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: AppProviders.localization.text("Load_failed")
        textFormat: Text.PlainText
        color: Theme.readingTextColor
        font.pixelSize: Theme.bodyMedium.pixelSize
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.ignored: !notice.visible
    }

    FocusableButton {
        id: retryButton
        objectName: "retryButton"

        readonly property real tint: down ? 0.3 : hovered || visualFocus ? 0.22 : 0.12

        anchors.horizontalCenter: parent.horizontalCenter
        text: AppProviders.localization.text("Retry")
        padding: 8
        leftPadding: 16
        rightPadding: 16
        Accessible.name: text
        onClicked: notice.retryClicked()

        background: Rectangle {
            radius: 8
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, retryButton.tint)
            border.width: retryButton.visualFocus ? 2 : 0
            border.color: Theme.accent
        }

        contentItem: Row {
            spacing: 6

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "refresh"
                size: 20
                color: Theme.accent
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: retryButton.text
                textFormat: Text.PlainText
                color: Theme.readingTextColor
                font.pixelSize: Theme.bodyMedium.pixelSize
            }
        }
    }
}
