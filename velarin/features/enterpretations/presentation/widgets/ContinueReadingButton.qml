import QtQuick
import QtQuick.Controls
import Velarin

// One line that takes the reader back to where the last run left off: "继续阅读：" and the
// place, on a light wash of the accent. Shown while the place is offered.
FocusableButton {
    id: button

    objectName: "continueReadingButton"
    readonly property real tint: down ? 0.3 : hovered || visualFocus ? 0.22 : 0.12

    visible: AppProviders.readingPlace.offered
    text: AppProviders.localization.text("Continue_reading").arg(AppProviders.readingPlace.offerLabel)
    padding: 14
    Accessible.name: text

    onClicked: AppProviders.readingPlace.takeOffer()

    background: Rectangle {
        radius: 8
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, button.tint)
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Row {
        spacing: 10

        MaterialIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: "history"
            size: 24
            color: Theme.accent
        }

        Text {
            objectName: "continueReadingText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.availableWidth - icon.width - parent.spacing)
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.readingTextColor
            font.pixelSize: Theme.titleMedium.pixelSize
        }
    }
}
