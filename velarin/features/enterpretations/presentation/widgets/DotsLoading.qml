import QtQuick
import Velarin

// Three bouncing dots in the accent colour: data is on its way. Runs only while visible.
Item {
    id: loading

    property real size: 30
    readonly property int cycle: 1400

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: "loading"

    Row {
        anchors.centerIn: parent
        spacing: loading.size / 10

        Repeater {
            model: 3
            Rectangle {
                id: dot
                required property int index
                readonly property real diameter: loading.size / 4
                width: diameter
                height: diameter
                radius: diameter / 2
                color: Theme.accent

                SequentialAnimation on y {
                    running: loading.visible
                    loops: Animation.Infinite
                    PauseAnimation { duration: dot.index * loading.cycle / 6 }
                    NumberAnimation {
                        from: 0; to: -loading.size / 4
                        duration: loading.cycle / 4; easing.type: Easing.OutQuad
                    }
                    NumberAnimation {
                        from: -loading.size / 4; to: 0
                        duration: loading.cycle / 4; easing.type: Easing.InQuad
                    }
                    PauseAnimation { duration: loading.cycle / 2 - dot.index * loading.cycle / 6 }
                }
            }
        }
    }
}
