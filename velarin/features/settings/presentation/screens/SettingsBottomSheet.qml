import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The settings sheet: the reading font size as a slider over the five sizes, the sizes as boxes
// with the current one highlighted, and a preview at that size. Created inside the content area,
// it covers only that area (the drawer stays in view), rises from its bottom and can be dragged
// by its header between half and nine tenths of the area's height. Every move of the slider takes
// effect at once; closing the sheet (its button, Escape or a click beside it) changes nothing.
FocusScope {
    id: sheet

    objectName: "settingsBottomSheet"

    // The panel's share of the area's height.
    property real fraction: SettingsScreen.initialFraction
    readonly property real multiplier: AppProviders.fontSize.multiplier
    // 1 while below the area, 0 once risen.
    property real lowered: 1
    property bool closing: false
    // Tells the window's shortcuts that the content area underneath is out of reach.
    readonly property bool coversContent: true
    readonly property alias panel: panel

    anchors.fill: parent
    z: 1000
    focus: true

    function close() {
        if (closing)
            return;
        closing = true;
        ToolTipGate.close();
        lowering.start();
    }

    Component.onCompleted: {
        ToolTipGate.close();
        forceActiveFocus();
        rising.start();
    }
    Keys.onEscapePressed: close()

    NumberAnimation {
        id: rising
        target: sheet
        property: "lowered"
        to: 0
        duration: 250
        easing.type: Easing.OutCubic
    }

    SequentialAnimation {
        id: lowering
        NumberAnimation {
            target: sheet
            property: "lowered"
            to: 1
            duration: 200
            easing.type: Easing.InCubic
        }
        ScriptAction { script: sheet.destroy() }
    }

    Rectangle {
        objectName: "settingsScrim"
        anchors.fill: parent
        color: "black"
        opacity: 0.54 * (1 - sheet.lowered)

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: sheet.close()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: panel

        objectName: "settingsPanel"
        readonly property real cornerRadius: 20

        width: Math.min(SettingsScreen.panelWidth, sheet.width)
        height: Math.round(sheet.height * sheet.fraction)
        anchors.horizontalCenter: parent.horizontalCenter
        y: sheet.height - height * (1 - sheet.lowered)

        // Clicks and wheel turns on the panel stay with it.
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }

        // Rounded at the top only: the square strip covers the bottom corners.
        Rectangle {
            anchors.fill: parent
            radius: panel.cornerRadius
            color: Theme.pageBackground

            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: panel.cornerRadius
                color: parent.color
            }
        }

        Rectangle {
            id: header

            objectName: "settingsHeader"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 76
            radius: panel.cornerRadius
            color: SettingsScreen.accent

            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: panel.cornerRadius
                color: parent.color
            }

            Rectangle {
                objectName: "dragHandle"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
                width: 40
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.6)
            }

            Row {
                anchors {
                    left: parent.left
                    leftMargin: 16
                    verticalCenter: parent.verticalCenter
                    verticalCenterOffset: 6
                }
                spacing: 10

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "settings"
                    font.family: Theme.iconFamily
                    Accessible.ignored: true
                    font.pixelSize: Math.round(Theme.iconSize)
                    color: "white"
                }

                Text {
                    objectName: "settingsTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppProviders.localization.text("settings")
                    color: "white"
                    font.pixelSize: Theme.headlineSmall.pixelSize
                    font.bold: true
                }
            }

            IconButton {
                id: closeButton
                objectName: "settingsCloseButton"
                // Tab stays on the sheet: its two controls take turns.
                KeyNavigation.tab: slider
                KeyNavigation.backtab: slider
                anchors {
                    right: parent.right
                    rightMargin: 8
                    verticalCenter: parent.verticalCenter
                    verticalCenterOffset: 6
                }
                iconName: "close"
                color: "white"
                tooltip: AppProviders.localization.text("Close")
                onClicked: sheet.close()
            }

            DragHandler {
                id: drag

                property real startFraction: sheet.fraction

                target: null
                xAxis.enabled: false
                onActiveChanged: {
                    if (active)
                        startFraction = sheet.fraction;
                }
                onTranslationChanged: {
                    if (active)
                        sheet.fraction = SettingsScreen.draggedFraction(startFraction,
                                                                        translation.y,
                                                                        sheet.height);
                }
            }
        }

        Flickable {
            id: list

            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
            clip: true
            contentWidth: width
            contentHeight: card.height + 2 * card.y
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Rectangle {
                id: card

                x: 16
                y: 16
                width: list.width - 2 * x
                height: content.implicitHeight + 2 * content.y
                radius: 12
                color: "white"
                border.color: "#E0E0E0"

                Column {
                    id: content

                    x: 16
                    y: 16
                    width: card.width - 2 * x
                    spacing: 16

                    Row {
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "text_fields"
                            font.family: Theme.iconFamily
                            Accessible.ignored: true
                            font.pixelSize: Math.round(Theme.iconSize)
                            color: SettingsScreen.accent
                        }

                        Text {
                            objectName: "fontSizeHeading"
                            anchors.verticalCenter: parent.verticalCenter
                            text: AppProviders.localization.text("font_size")
                            color: SettingsScreen.accent
                            font.pixelSize: Theme.titleLarge.pixelSize
                            font.bold: true
                        }
                    }

                    // The slider, with the label of the stop under its handle while held.
                    Item {
                        width: parent.width
                        height: slider.implicitHeight

                        Slider {
                            id: slider

                            objectName: "fontSizeSlider"
                            KeyNavigation.tab: closeButton
                            KeyNavigation.backtab: closeButton
                            readonly property string stopLabel:
                                SettingsScreen.stopLabel(Math.round(value))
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
                            value: SettingsScreen.sliderPosition(sheet.multiplier)
                            Material.accent: SettingsScreen.accent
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
                                color: index <= slider.value ? "white" : SettingsScreen.accent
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
                            color: SettingsScreen.accent

                            Text {
                                id: valueText
                                anchors.centerIn: parent
                                text: slider.stopLabel
                                color: "white"
                                font.family: Theme.labelFamily
                                font.pixelSize: Theme.bodySmall.pixelSize
                                font.bold: true
                            }
                        }
                    }

                    Row {
                        id: boxes

                        width: parent.width
                        spacing: 8

                        Repeater {
                            model: AppProviders.fontSize.labels

                            Rectangle {
                                required property int index
                                required property string modelData
                                readonly property bool highlighted:
                                    SettingsScreen.isHighlighted(index, sheet.multiplier)

                                objectName: "sizeBox"
                                width: (boxes.width - (SettingsScreen.lastPosition) * boxes.spacing)
                                       / (SettingsScreen.lastPosition + 1)
                                height: 36
                                radius: 8
                                color: highlighted ? SettingsScreen.accent : "#EEEEEE"
                                border.width: highlighted ? 2 : 1
                                border.color: highlighted ? Qt.darker(SettingsScreen.accent, 1.2) : "#BDBDBD"

                                Text {
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    color: parent.highlighted ? "white" : "#757575"
                                    font.family: Theme.labelFamily
                                    font.pixelSize: Theme.bodySmall.pixelSize
                                    font.weight: parent.highlighted ? Font.Bold : Font.Medium
                                }
                            }
                        }
                    }

                    Row {
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "visibility"
                            font.family: Theme.iconFamily
                            Accessible.ignored: true
                            font.pixelSize: Math.round(Theme.iconSize)
                            color: SettingsScreen.accent
                        }

                        Text {
                            objectName: "previewHeading"
                            anchors.verticalCenter: parent.verticalCenter
                            text: AppProviders.localization.text("preview")
                            color: SettingsScreen.accent
                            font.pixelSize: Theme.headlineLarge.pixelSize
                            font.bold: true
                        }
                    }

                    Rectangle {
                        width: parent.width
                        height: preview.implicitHeight + 2 * preview.y
                        radius: 8
                        color: "#FAFAFA"
                        border.color: "#E0E0E0"

                        Column {
                            id: preview

                            x: 16
                            y: 12
                            width: parent.width - 2 * x
                            spacing: 8

                            Text {
                                objectName: "arabicPreview"
                                width: parent.width
                                text: SettingsScreen.arabicPreview
                                horizontalAlignment: Text.AlignRight
                                wrapMode: Text.Wrap
                                color: Theme.textColor
                                font.family: Theme.quranFamily
                                font.pixelSize: Theme.headlineLarge.scaled(sheet.multiplier)
                                lineHeightMode: Text.FixedHeight
                                lineHeight: Math.round(SettingsScreen.previewLineHeight
                                                       * font.pixelSize)
                            }

                            Rectangle {
                                width: parent.width
                                height: 1
                                color: "#E0E0E0"
                            }

                            Text {
                                objectName: "chinesePreview"
                                width: parent.width
                                text: SettingsScreen.chinesePreview
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                                color: Theme.textColor
                                font.pixelSize: Theme.headlineSmall.scaled(sheet.multiplier)
                                lineHeightMode: Text.FixedHeight
                                lineHeight: Math.round(SettingsScreen.previewLineHeight
                                                       * font.pixelSize)
                            }
                        }
                    }
                }
            }
        }
    }
}
