import QtQuick
import QtQuick.Controls
import Velarin

// The chapters under their header, one row each. The row of the chapter on screen is highlighted;
// clicking a row opens its chapter as the content's only page.
Column {
    id: menu

    // The row of a chapter (1 to 114), or null.
    function row(chapterNumber) {
        return rows.itemAt(chapterNumber - 1);
    }

    // Where a chapter's row starts within the menu.
    function rowTop(chapterNumber) {
        const found = row(chapterNumber);
        return found ? found.y : 0;
    }

    Rectangle {
        objectName: "chaptersHeader"
        width: menu.width
        height: DrawerValues.chaptersHeaderHeight
        color: Theme.drawerColor

        Text {
            x: 8
            y: 24
            width: parent.width - 16
            text: AppProviders.localization.text("Sura")
            color: Theme.onBar
            font { family: Theme.defaultFamily; pixelSize: Theme.titleMedium.pixelSize; weight: Font.Bold }
        }

        // How many ranges of the Quran are learnt, once any is.
        Text {
            objectName: "learntTotal"
            anchors { right: parent.right; rightMargin: 12; bottom: parent.bottom; bottomMargin: 8 }
            visible: AppProviders.learntRanges.learntCount > 0
            text: AppProviders.learntRanges.revision >= 0
                  ? AppProviders.localization.text("Learnt") + " " + AppProviders.learntRanges.totalCount()
                  : ""
            color: Theme.onBar
            opacity: 0.8
            font { family: Theme.defaultFamily; pixelSize: Theme.bodySmall.pixelSize }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }

    Repeater {
        id: rows

        model: DrawerValues.chapterCount

        FocusableButton {
            id: chapterRow

            required property int index
            readonly property int chapterNumber: index + 1
            readonly property bool selected: AppProviders.chapterNumber.value === chapterNumber
            readonly property alias label: label

            width: menu.width
            padding: 12
            bottomPadding: 12 + 1 // and the bottom border
            implicitHeight: Math.max(DrawerValues.chapterRowMinHeight,
                                     implicitContentHeight + topPadding + bottomPadding)
            // How many of the chapter's ranges are learnt ("3/40"), once any is.
            readonly property string learnt: AppProviders.learntRanges.revision >= 0
                                             ? AppProviders.learntRanges.chapterCount(chapterNumber)
                                             : ""
            rightPadding: learnt ? 12 + learntCount.implicitWidth + 8 : 12
            Accessible.name: DrawerValues.chapterRowName(chapterNumber)
                             + (learnt ? " " + AppProviders.localization.text("Learnt") + " " + learnt
                                       : "")

            Text {
                id: learntCount
                objectName: "learntCount"
                anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 12 }
                visible: chapterRow.learnt !== ""
                text: chapterRow.learnt
                color: chapterRow.selected ? Theme.selectedChapter : Theme.onBar
                opacity: 0.8
                font { family: Theme.defaultFamily; pixelSize: Theme.bodySmall.pixelSize }
            }

            contentItem: Text {
                id: label
                text: DrawerValues.chapterRowText(chapterRow.chapterNumber, Theme.arabicUiFamily)
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignTop
                color: chapterRow.selected ? Theme.selectedChapter : Theme.onBar
                font { family: Theme.defaultFamily; pixelSize: Theme.bodyMedium.pixelSize; weight: Font.DemiBold }
                lineHeightMode: Text.FixedHeight
                lineHeight: Theme.bodyMedium.lineHeight * Theme.bodyMedium.pixelSize
            }

            background: Rectangle {
                color: chapterRow.selected ? Theme.accent : Theme.drawerColor

                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: Theme.drawerColor
                }

                PressFeedback {
                    button: chapterRow
                }
            }

            onClicked: AppProviders.navigation.pushNamedAndRemoveAll("/chapter", chapterNumber)
        }
    }
}
