import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The about sheet: the publisher's introduction to the work under a header with its close
// button. It rises from the bottom centre of the window; its close button closes the sheet and
// nothing else. Links in the text open in the browser.
Popup {
    id: sheet

    parent: Overlay.overlay
    width: InfoSheetLayout.width(parent ? parent.width : 0)
    height: InfoSheetLayout.height(parent ? parent.height : 0)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height : 0
    padding: 0
    modal: true

    // The dim behind the dialog, as the style draws it but in the theme's colour.
    Overlay.modal: Rectangle {
        color: Theme.modalDim

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.elevation: 0

    AboutDocument {
        id: about
        providers: AppProviders.providers
    }

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            to: sheet.parent ? sheet.parent.height - sheet.height : 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    background: SheetFrame {
        radius: InfoSheetLayout.cornerRadius
        color: Theme.surface
    }

    contentItem: Item {
        SheetFrame {
            id: header
            objectName: "infoHeader"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: InfoSheetLayout.headerHeight
            radius: InfoSheetLayout.cornerRadius
            color: Theme.dialogHeader

            Text {
                objectName: "infoTitle"
                anchors {
                    left: parent.left
                    right: closeButton.left
                    rightMargin: InfoSheetLayout.headerGap
                    leftMargin: InfoSheetLayout.headerPadding
                    verticalCenter: parent.verticalCenter
                }
                text: AppProviders.localization.text("about_app")
                color: Theme.accent
                font.pixelSize: Theme.titleMedium.pixelSize
                elide: Text.ElideRight
            }

            IconButton {
                id: closeButton
                objectName: "infoCloseButton"
                anchors {
                    right: parent.right
                    rightMargin: InfoSheetLayout.headerPadding
                    verticalCenter: parent.verticalCenter
                }
                // The 46-wide button scaled down into the bar's inner height.
                splashRadius: (header.height - 2 * InfoSheetLayout.headerPadding) / 2
                iconSize: Theme.iconSize * splashRadius / 23
                iconName: "close"
                color: Theme.accent
                tooltip: AppProviders.localization.text("Close")
                onClicked: AppProviders.navigation.popBottomSheet()
            }
        }

        // The sheet has the keyboard while open: the page keys scroll the text.
        focus: true
        Keys.onPressed: event => event.accepted = keyScroller.handleKey(event.key)

        FlickableScroller {
            id: keyScroller
            flickable: scroller
        }

        Flickable {
            id: scroller
            objectName: "infoScroller"
            anchors {
                left: parent.left
                right: parent.right
                top: header.bottom
                bottom: parent.bottom
            }
            clip: true
            contentWidth: width
            contentHeight: blocks.implicitHeight + 2 * InfoSheetLayout.textPadding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: blocks
                x: InfoSheetLayout.textPadding
                y: InfoSheetLayout.textPadding
                width: scroller.width - 2 * InfoSheetLayout.textPadding
                spacing: Theme.bodyMedium.pixelSize

                Repeater {
                    model: about.blocks

                    Text {
                        required property var modelData

                        objectName: "infoBlock"
                        width: blocks.width
                        // A rich text's implicit height ignores a fixed line height taller
                        // than the font's own line.
                        height: contentHeight
                        text: about.withLinkColor(modelData.html, Theme.link)
                        textFormat: Text.RichText
                        wrapMode: Text.Wrap
                        color: Theme.strongText
                        font.family: Theme.arabicUiFamily
                        font.pixelSize: Theme.bodyMedium.pixelSize
                        lineHeightMode: Text.FixedHeight
                        lineHeight: InfoSheetLayout.lineHeight(Theme.bodyMedium.pixelSize,
                                                               modelData.scale)
                        onLinkActivated: link => about.openLink(link)

                        HoverHandler {
                            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor
                                                                   : Qt.ArrowCursor
                        }
                    }
                }
            }
        }
    }
}
