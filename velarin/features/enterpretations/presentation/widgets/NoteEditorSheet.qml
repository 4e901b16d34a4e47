import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The reader's note on a verse or a range, and its tags. What is typed is saved shortly after
// the reader pauses, and at once when the sheet closes (Escape, the close button or a click
// outside) or the window does. Opened on the root navigator with the place:
//     open(noteEditorSheet, { chapterNumber: 2, firstVerse: 255 })
Popup {
    id: sheet
    objectName: "noteEditorSheet"

    property int chapterNumber
    property int firstVerse
    property int lastVerse
    property bool wholeRange: false
    readonly property alias editor: editor
    readonly property alias textField: textField

    anchors.centerIn: parent
    width: Math.min(640, parent.width - 80)
    height: Math.min(implicitHeight, parent.height - 48)
    modal: true
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.elevation: 24
    Overlay.modal: Rectangle { color: Theme.modalDim }
    background: Rectangle { radius: 4; color: Theme.surface }

    NoteEditor {
        id: editor
        providers: AppProviders.providers
        chapterNumber: sheet.chapterNumber
        firstVerse: sheet.firstVerse
        lastVerse: sheet.lastVerse
        wholeRange: sheet.wholeRange
    }

    onOpened: textField.forceActiveFocus()
    onAboutToHide: editor.save()

    contentItem: Column {
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        Row {
            width: parent.width
            spacing: 8

            Text {
                id: title
                objectName: "noteTitle"
                width: parent.width - closeButton.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: AppProviders.localization.text(sheet.wholeRange ? "Note_on_range" : "My_note")
                      + " · " + editor.label
                wrapMode: Text.Wrap
                color: Theme.strongText
                font.pixelSize: Theme.bodyLarge.pixelSize
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            IconButton {
                id: closeButton
                objectName: "closeNoteButton"
                iconName: "close"
                tooltip: AppProviders.localization.text("Close_note")
                onClicked: sheet.close()
            }
        }

        ScrollView {
            id: scroller
            width: parent.width
            height: Math.min(Math.max(textField.implicitHeight, 160), 320)
            clip: true

            TextArea {
                id: textField
                objectName: "noteTextField"
                text: editor.text
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                color: Theme.strongText
                font.pixelSize: Theme.bodyLarge.pixelSize
                placeholderText: AppProviders.localization.text("Note_text")
                Accessible.name: AppProviders.localization.text("Note_text")
                onTextChanged: if (text !== editor.text) editor.text = text
                // Tab leaves the text for the next control instead of writing a tab.
                Keys.onTabPressed: (event) => {
                    tags.field.forceActiveFocus(Qt.TabFocusReason);
                    event.accepted = true;
                }
                Keys.onBacktabPressed: (event) => {
                    closeButton.forceActiveFocus(Qt.BacktabFocusReason);
                    event.accepted = true;
                }
                Keys.onPressed: (event) => {
                    if (length >= editor.maxLength && event.text.length > 0
                            && event.key !== Qt.Key_Backspace && event.key !== Qt.Key_Delete)
                        event.accepted = true;
                }
            }
        }

        Text {
            objectName: "noteLength"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: textField.length + " / " + editor.maxLength + " "
                  + AppProviders.localization.text("Note_characters")
            color: Theme.textColor
            font.pixelSize: Theme.bodySmall.pixelSize
        }

        TagChooser {
            id: tags
            objectName: "noteTags"
            width: parent.width
            tags: editor.tags
            onEdited: (chosen) => editor.tags = chosen
        }

        Row {
            spacing: 12
            layoutDirection: Qt.RightToLeft
            width: parent.width

            Button {
                objectName: "doneNoteButton"
                text: AppProviders.localization.text("Close_note")
                onClicked: sheet.close()
            }

            Button {
                objectName: "deleteNoteButton"
                flat: true
                text: AppProviders.localization.text("Delete_note")
                visible: editor.text.length > 0 || editor.tags.length > 0
                onClicked: {
                    editor.removeNote();
                    sheet.close();
                }
            }
        }
    }
}
