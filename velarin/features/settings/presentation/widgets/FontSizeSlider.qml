import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The reading size as a slider over its stops, marked on the track, with the label of the stop
// under the handle while it is held. Every move chooses that size at once.
Item {
    id: control

    property real multiplier: 1
    // Where Tab and Shift+Tab go from the slider.
    property Item nextFocus: null
    property Item previousFocus: nextFocus
    readonly property alias slider: slider

    height: slider.implicitHeight

    Slider {
        id: slider

        objectName: "fontSizeSlider"
        KeyNavigation.tab: control.nextFocus
        KeyNavigation.backtab: control.previousFocus
        readonly property string stopLabel: SettingsScreen.stopLabel(Math.round(value))
        // Where the handle's centre stands at `position`.
        function stopX(position) {
            return leftPadding + implicitHandleWidth / 2
                    + position * (availableWidth - implicitHandleWidth) / to;
        }

        anchors.fill: parent
        from: 0
        to: SettingsScreen.lastPosition
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: SettingsScreen.sliderPosition(control.multiplier)
        Material.accent: Theme.sheetAccent
        Accessible.name: AppProviders.localization.text("font_size")
        onMoved: AppProviders.fontSize.chooseIndex(Math.round(value))
    }

    // The stops, as small marks on the track; the handle hides its own.
    Repeater {
        model: SettingsScreen.lastPosition + 1

        Rectangle {
            required property int index

            visible: index !== Math.round(slider.value)
            x: slider.stopX(index) - width / 2
            y: slider.height / 2 - height / 2
            width: 4
            height: 4
            radius: 2
            color: index <= slider.value ? Theme.onBar : Theme.sheetAccent
            opacity: 0.8
        }
    }

    Rectangle {
        objectName: "sliderValueLabel"
        visible: slider.pressed
        x: slider.stopX(slider.visualPosition * slider.to) - width / 2
        y: slider.height / 2 - 16 - height
        width: Math.max(36, valueText.implicitWidth + 16)
        height: 26
        radius: 13
        color: Theme.sheetAccent

        Text {
            id: valueText
            anchors.centerIn: parent
            text: slider.stopLabel
            color: Theme.onBar
            font.family: Theme.labelFamily
            font.pixelSize: Theme.bodySmall.pixelSize
            font.bold: true
        }
    }
}
