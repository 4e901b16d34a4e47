import QtQuick
import Velarin

// The reader's colours: light, dark, or the desktop's, as three boxes with the chosen one
// highlighted. A click takes effect at once and is remembered.
Column {
    id: choice

    // Where Tab leaves the last box and Shift+Tab the first.
    property Item nextFocus: null
    property Item previousFocus: null
    readonly property Item firstBox: boxes.itemAt(0)
    readonly property Item lastBox: boxes.itemAt(boxes.count - 1)

    spacing: 16

    IconHeading {
        icon: "dark_mode"
        text: AppProviders.localization.text("theme")
        color: Theme.sheetHeading
        label.objectName: "themeHeading"
        label.font.pixelSize: Theme.titleLarge.pixelSize
        label.font.bold: true
    }

    Row {
        width: choice.width
        spacing: 8

        Repeater {
            id: boxes

            model: [
                { mode: ThemeMode.Light, key: "theme_light" },
                { mode: ThemeMode.Dark, key: "theme_dark" },
                { mode: ThemeMode.System, key: "theme_system" }
            ]

            FocusableButton {
                id: box

                required property var modelData
                required property int index
                readonly property bool chosen: AppProviders.themeMode.mode === modelData.mode

                objectName: "themeBox_" + modelData.key
                width: (choice.width - 2 * parent.spacing) / 3
                height: 36
                text: AppProviders.localization.text(modelData.key)
                checkable: false
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: chosen
                onClicked: AppProviders.themeMode.choose(modelData.mode)
                KeyNavigation.tab: index < boxes.count - 1 ? boxes.itemAt(index + 1) : choice.nextFocus
                KeyNavigation.backtab: index > 0 ? boxes.itemAt(index - 1) : choice.previousFocus

                background: Rectangle {
                    radius: 8
                    color: box.chosen ? Theme.sheetAccent : Theme.sizeBox
                    border.width: box.chosen || box.visualFocus ? 2 : 1
                    border.color: box.chosen ? Qt.darker(Theme.sheetAccent, 1.2) : Theme.sizeBoxBorder

                    PressFeedback {
                        button: box
                        radius: parent.radius
                        tint: Theme.iconColor
                    }
                }

                contentItem: Text {
                    text: box.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: box.chosen ? Theme.onBar : Theme.sizeBoxText
                    font.family: Theme.labelFamily
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: box.chosen ? Font.Bold : Font.Medium
                }
            }
        }
    }
}
