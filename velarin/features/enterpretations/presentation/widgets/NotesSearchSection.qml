import QtQuick
import QtQuick.Controls
import Velarin

// The reader's notes whose text holds a search's text, as a further section of the search's
// results; a row opens its verse.
Column {
    id: section

    property string query
    readonly property alias notes: notes

    spacing: 8

    MyNotesList {
        id: notes
        providers: AppProviders.providers
        includeBookmarks: false
        query: section.query
    }

    Text {
        objectName: "notesResultsTitle"
        width: parent.width
        text: AppProviders.localization.text("My_notes_results") + " (" + notes.count + ")"
        color: Theme.strongText
        font { pixelSize: Theme.bodyMedium.pixelSize; weight: Font.Medium }
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: notes

        NoteRow {
            objectName: "notesResultRow"
            width: section.width
            onClicked: notes.open(index)
        }
    }

    Item { width: 1; height: 12 }
}
