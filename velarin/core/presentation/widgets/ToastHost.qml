import QtQuick
import QtQuick.Controls
import Velarin

// Draws the short messages asked for through the context service: bottom centre of the window,
// 2 s each, fading in and out; a new message replaces the one shown.
Item {
    id: host

    readonly property string message: label.text
    readonly property bool showing: toast.shown

    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000
    // Only drawn: a window-wide item above a modal popup would otherwise take the wheel turns
    // meant for the popup, and the overlay throws them away.
    enabled: false

    Connections {
        target: AppProviders.context
        function onToastRequested(message) {
            label.text = message;
            toast.shown = true;
            hideTimer.restart();
        }
    }

    Timer {
        id: hideTimer
        interval: 2000
        onTriggered: toast.shown = false
    }

    Rectangle {
        id: toast
        objectName: "toast"

        property bool shown: false

        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 120 }
        width: Math.min(label.implicitWidth + 32, parent.width - 40)
        height: label.implicitHeight + 24
        radius: 10
        color: Theme.toast
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: label.text

        Behavior on opacity {
            NumberAnimation { duration: 250; easing.type: Easing.InQuad }
        }

        Text {
            id: label
            anchors { fill: parent; margins: 12; leftMargin: 16; rightMargin: 16 }
            color: Theme.onToast
            font.pixelSize: Theme.bodyLarge.pixelSize
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
