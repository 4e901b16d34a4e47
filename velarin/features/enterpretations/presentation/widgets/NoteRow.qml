import QtQuick
import QtQuick.Controls
import Velarin

// One row of the reader's notes and bookmarks: the reference, the first lines of the note, the
// tags and the day; a click opens the verse. A screen reader hears the reference, the note's
// first lines and the tags.
FocusableButton {
    id: row

    required property int index
    required property string kind
    required property string label
    required property string excerpt
    required property var tags
    required property string date
    required property bool beforeImport
    required property string accessibleText

    topPadding: 10
    bottomPadding: 10
    leftPadding: 16
    rightPadding: 16
    Accessible.name: accessibleText

    contentItem: Column {
        spacing: 4

        Row {
            width: parent.width
            spacing: 8

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: row.kind === "note" ? "sticky_note_2" : "bookmark"
                size: 20
                color: Theme.accent
            }

            Text {
                objectName: "noteRowLabel"
                width: parent.width - 28 - dateText.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.label
                color: Theme.strongText
                elide: Text.ElideRight
                font { pixelSize: Theme.bodyMedium.pixelSize; weight: Font.DemiBold }
            }

            Text {
                id: dateText
                anchors.verticalCenter: parent.verticalCenter
                text: row.date
                color: Theme.textColor
                font.pixelSize: Theme.bodySmall.pixelSize
            }
        }

        Text {
            objectName: "noteRowExcerpt"
            width: parent.width
            visible: text.length > 0
            text: (row.beforeImport ? AppProviders.localization.text("Before_import") + " " : "")
                  + row.excerpt
            color: Theme.textColor
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Theme.bodyMedium.pixelSize
        }

        Text {
            objectName: "noteRowTags"
            width: parent.width
            visible: row.tags.length > 0
            text: row.tags.map(tag => "#" + tag).join("  ")
            color: Theme.accent
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmall.pixelSize
        }
    }

    background: Rectangle {
        radius: 8
        color: Theme.surface
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.accent

        PressFeedback {
            button: row
        }
    }
}
