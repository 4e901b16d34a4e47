import QtQuick
import QtQuick.Controls
import Velarin

// The settings sheet: the reading font size as a slider over the five sizes, the sizes as boxes
// with the current one highlighted, and a preview at that size; then the colours, and whether to
// start where the reader last read. Created inside the content area, it covers only that area
// (the drawer stays in view), rises from its bottom and can be dragged by its header between half
// and nine tenths of the area's height. Every move of the slider takes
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
        color: Theme.scrim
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
        // The sheet's share of the area's height as a drag of the header began.
        property real fractionAtDragStart: sheet.fraction

        width: Math.min(SettingsScreen.panelWidth, sheet.width)
        height: Math.round(sheet.height * sheet.fraction)
        anchors.horizontalCenter: parent.horizontalCenter
        y: sheet.height - height * (1 - sheet.lowered)

        // Clicks and wheel turns on the panel stay with it.
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }

        SheetFrame {
            anchors.fill: parent
            radius: panel.cornerRadius
            color: Theme.pageBackground
        }

        SettingsSheetHeader {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            radius: panel.cornerRadius
            // Tab stays on the sheet, going round its controls.
            nextFocus: sizeSlider.slider
            previousFocus: startPlace.control
            onCloseRequested: sheet.close()
            onDragStarted: panel.fractionAtDragStart = sheet.fraction
            onDraggedBy: distance => sheet.fraction = SettingsScreen.draggedFraction(
                             panel.fractionAtDragStart, distance, sheet.height)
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
                color: Theme.surface
                border.color: Theme.divider

                Column {
                    id: content

                    x: 16
                    y: 16
                    width: card.width - 2 * x
                    spacing: 16

                    IconHeading {
                        icon: "text_fields"
                        text: AppProviders.localization.text("font_size")
                        color: Theme.sheetHeading
                        label.objectName: "fontSizeHeading"
                        label.font.pixelSize: Theme.titleLarge.pixelSize
                        label.font.bold: true
                    }

                    FontSizeSlider {
                        id: sizeSlider
                        width: parent.width
                        multiplier: sheet.multiplier
                        nextFocus: themeChoice.firstBox
                        previousFocus: header.closeButton
                    }

                    FontSizeBoxes {
                        width: parent.width
                        multiplier: sheet.multiplier
                    }

                    IconHeading {
                        icon: "visibility"
                        text: AppProviders.localization.text("preview")
                        color: Theme.sheetHeading
                        label.objectName: "previewHeading"
                        label.font.pixelSize: Theme.headlineLarge.pixelSize
                        label.font.bold: true
                    }

                    FontSizePreview {
                        width: parent.width
                        multiplier: sheet.multiplier
                    }

                    ThemeModeChoice {
                        id: themeChoice
                        width: parent.width
                        previousFocus: sizeSlider.slider
                        nextFocus: startPlace.control
                    }

                    StartPlaceSwitch {
                        id: startPlace
                        width: parent.width
                        nextFocus: header.closeButton
                        previousFocus: themeChoice.lastBox
                    }
                }
            }
        }
    }
}
