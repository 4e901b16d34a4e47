import QtQuick
import QtQuick.Controls
import Velarin

// The reader's bookmarks, newest first, folded under one header with their count; shown once
// there is one. A row opens the range page of its bookmark; its cross removes it.
DrawerAccordion {
    id: accordion

    readonly property BookmarksModel bookmarks: AppProviders.bookmarks

    title: AppProviders.localization.text("Bookmarks") + " (" + bookmarks.count + ")"
    present: bookmarks.count > 0
    header.objectName: "bookmarksHeader"
    body.objectName: "bookmarksBody"

    // The row of the bookmark at `index` (0 is the newest), or null.
    function bookmarkRow(index) {
        return entries.itemAt(index);
    }

    Repeater {
        id: entries

        model: accordion.bookmarks

        FocusableButton {
            id: bookmarkRow

            required property int chapterNumber
            required property int firstVerse
            required property string label
            required property string date
            readonly property alias removeButton: removeButton

            width: accordion.width
            topPadding: 6
            bottomPadding: 6
            leftPadding: 16
            rightPadding: 8
            Accessible.name: label + " " + date
            onClicked: accordion.bookmarks.open(chapterNumber, firstVerse)

            contentItem: Item {
                implicitHeight: Math.max(texts.implicitHeight, removeButton.implicitHeight)

                Column {
                    id: texts
                    anchors { left: parent.left; right: removeButton.left; verticalCenter: parent.verticalCenter }

                    Text {
                        objectName: "bookmarkLabel"
                        width: parent.width
                        text: bookmarkRow.label
                        color: Theme.onBar
                        wrapMode: Text.Wrap
                        font { family: Theme.defaultFamily; pixelSize: Theme.bodyMedium.pixelSize; weight: Font.DemiBold }
                    }

                    Text {
                        objectName: "bookmarkDate"
                        width: parent.width
                        text: bookmarkRow.date
                        color: Theme.onDrawerMuted
                        font { family: Theme.defaultFamily; pixelSize: Theme.bodySmall.pixelSize }
                    }
                }

                IconButton {
                    id: removeButton
                    objectName: "removeBookmarkButton"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "close"
                    iconSize: 20
                    color: Theme.onBar
                    tooltip: AppProviders.localization.text("Remove_bookmark")
                    onClicked: accordion.bookmarks.remove(bookmarkRow.chapterNumber,
                                                          bookmarkRow.firstVerse)
                }
            }

            background: Rectangle {
                color: Theme.drawerColor

                PressFeedback {
                    button: bookmarkRow
                }
            }
        }
    }
}
