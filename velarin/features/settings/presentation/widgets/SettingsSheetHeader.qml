import QtQuick
import Velarin

// The header of the settings sheet: a drag handle, the title and the close button. Dragging it
// moves the sheet's top edge; the sheet turns the drag into its height.
SheetFrame {
    id: header

    // Where Tab and Shift+Tab go from the close button.
    property Item nextFocus: null
    property Item previousFocus: nextFocus
    readonly property alias closeButton: closeButton

    signal closeRequested()
    signal dragStarted()
    // The pointer has moved `distance` down (up when negative) since the drag started.
    signal draggedBy(real distance)

    objectName: "settingsHeader"
    height: 76
    color: Theme.sheetAccent

    Rectangle {
        objectName: "dragHandle"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
        width: 40
        height: 4
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.6)
    }

    IconHeading {
        anchors {
            left: parent.left
            leftMargin: 16
            verticalCenter: parent.verticalCenter
            verticalCenterOffset: 6
        }
        spacing: 10
        icon: "settings"
        text: AppProviders.localization.text("settings")
        color: Theme.onBar
        label.objectName: "settingsTitle"
        label.font.pixelSize: Theme.headlineSmall.pixelSize
        label.font.bold: true
    }

    IconButton {
        id: closeButton
        objectName: "settingsCloseButton"
        KeyNavigation.tab: header.nextFocus
        KeyNavigation.backtab: header.previousFocus
        anchors {
            right: parent.right
            rightMargin: 8
            verticalCenter: parent.verticalCenter
            verticalCenterOffset: 6
        }
        iconName: "close"
        color: Theme.onBar
        tooltip: AppProviders.localization.text("Close")
        onClicked: header.closeRequested()
    }

    DragHandler {
        target: null
        xAxis.enabled: false
        onActiveChanged: {
            if (active)
                header.dragStarted();
        }
        onTranslationChanged: {
            if (active)
                header.draggedBy(translation.y);
        }
    }
}
