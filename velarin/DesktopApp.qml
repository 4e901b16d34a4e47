import QtQuick
import QtQuick.Controls
import Velarin

// The host window: frameless, drawn by the application. Until start-up has finished it shows the
// splash; then the application's pages.
Window {
    id: window

    flags: Qt.Window | Qt.FramelessWindowHint
    width: 1024
    height: 768
    minimumWidth: 1024
    minimumHeight: 768
    color: "transparent"
    visible: false

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"

        Loader {
            anchors.fill: parent
            active: AppProviders.started
            sourceComponent: Item {
                Rectangle {
                    id: titleBar
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 56
                    color: "#E49423"

                    MouseArea {
                        anchors.fill: parent
                        onPressed: window.startSystemMove()
                    }
                    Label {
                        anchors.centerIn: parent
                        text: AppProviders.localization.text("Quran_tafsir")
                        color: "white"
                        font { pixelSize: 20; bold: true }
                    }
                }
            }
        }

        Label {
            anchors.centerIn: parent
            visible: !AppProviders.started
            text: "Velarin"
            color: "#E49423"
            font { pixelSize: 32; bold: true }
        }
    }
}
