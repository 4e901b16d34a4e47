import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtCore
import Velarin

// The reader's notes and bookmarks, newest first: narrowed to one tag, searched by their text
// as the main search folds it, each row opening its verse's range with the verse chosen. The tag
// chosen can be renamed or deleted on every note and bookmark. From here the reader exports
// their data to a file chosen in the desktop's file dialog, and imports such a file.
Item {
    id: screen
    objectName: "notesScreen"

    readonly property alias entries: entries
    readonly property alias searchField: searchField
    readonly property alias tagFilter: tagFilter
    readonly property alias rows: rows
    readonly property alias exportDialog: exportDialog
    readonly property alias importDialog: importDialog
    readonly property alias transfer: transfer

    MyNotesList {
        id: entries
        providers: AppProviders.providers
        tag: tagFilter.currentIndex > 0 ? tagFilter.currentText : ""
        query: searchField.text
    }

    ReaderDataTransfer {
        id: transfer
        providers: AppProviders.providers
    }

    FileDialog {
        id: exportDialog
        objectName: "exportDialog"
        title: AppProviders.localization.text("Export_my_data")
        fileMode: FileDialog.SaveFile
        currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
        defaultSuffix: "json"
        nameFilters: ["JSON (*.json)"]
        onAccepted: transfer.exportTo(selectedFile)
    }

    FileDialog {
        id: importDialog
        objectName: "importDialog"
        title: AppProviders.localization.text("Import_my_data")
        fileMode: FileDialog.OpenFile
        currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
        nameFilters: ["JSON (*.json)"]
        onAccepted: transfer.importFrom(selectedFile)
    }

    Flickable {
        id: list
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: content.height + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        FocusInView {
            flickable: list
        }

        Column {
            id: content
            x: 20
            y: 20
            width: list.width - 40
            spacing: 12

            Row {
                width: parent.width
                spacing: 12

                Text {
                    objectName: "notesTitle"
                    width: parent.width - exportButton.width - importButton.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppProviders.localization.text("My_notes_and_bookmarks")
                    color: Theme.strongText
                    elide: Text.ElideRight
                    font { pixelSize: Theme.titleMedium.pixelSize; weight: Font.Medium }
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                Button {
                    id: exportButton
                    objectName: "exportButton"
                    text: AppProviders.localization.text("Export_my_data")
                    enabled: !transfer.busy
                    onClicked: exportDialog.open()
                }

                Button {
                    id: importButton
                    objectName: "importButton"
                    text: AppProviders.localization.text("Import_my_data")
                    enabled: !transfer.busy
                    onClicked: importDialog.open()
                }
            }

            Row {
                width: parent.width
                spacing: 12

                TextField {
                    id: searchField
                    objectName: "notesSearchField"
                    width: parent.width - tagFilter.width - renameTagButton.width
                           - deleteTagButton.width - 36
                    placeholderText: AppProviders.localization.text("Search_my_notes")
                    Accessible.name: placeholderText
                    selectByMouse: true
                }

                ComboBox {
                    id: tagFilter
                    objectName: "tagFilter"
                    width: 180
                    model: [AppProviders.localization.text("All_tags")].concat(AppProviders.notes.tags)
                    Accessible.name: AppProviders.localization.text("Tags") + " " + displayText
                }

                IconButton {
                    id: renameTagButton
                    objectName: "renameTagButton"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "edit"
                    enabled: tagFilter.currentIndex > 0
                    opacity: enabled ? 1 : 0.4
                    tooltip: AppProviders.localization.text("Rename_tag")
                    onClicked: renameSheet.openFor(tagFilter.currentText)
                }

                IconButton {
                    id: deleteTagButton
                    objectName: "deleteTagButton"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "delete"
                    enabled: tagFilter.currentIndex > 0
                    opacity: enabled ? 1 : 0.4
                    tooltip: AppProviders.localization.text("Delete_tag")
                    onClicked: {
                        const tag = tagFilter.currentText;
                        tagFilter.currentIndex = 0;
                        AppProviders.notes.deleteTag(tag);
                    }
                }
            }

            Text {
                objectName: "notesEmpty"
                width: parent.width
                visible: entries.count === 0 && !entries.searching
                text: AppProviders.localization.text(
                          searchField.text.length > 0 || tagFilter.currentIndex > 0
                          ? "No_notes_found" : "No_notes_yet")
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.bodyMedium.pixelSize
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Repeater {
                id: rows
                model: entries

                NoteRow {
                    objectName: "noteRow"
                    width: content.width
                    onClicked: entries.open(index)
                }
            }
        }
    }

    Popup {
        id: renameSheet
        objectName: "renameTagSheet"

        property string tag

        function openFor(name) {
            tag = name;
            newName.text = name;
            open();
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 320
        modal: true
        focus: true
        padding: 16
        background: Rectangle { radius: 4; color: Theme.surface }
        Overlay.modal: Rectangle { color: Theme.modalDim }
        onOpened: newName.forceActiveFocus()

        contentItem: Column {
            spacing: 12

            TextField {
                id: newName
                objectName: "newTagName"
                width: parent.width
                placeholderText: AppProviders.localization.text("New_tag")
                Accessible.name: AppProviders.localization.text("Rename_tag")
                onAccepted: renameButton.clicked()
            }

            Button {
                id: renameButton
                objectName: "confirmRenameTag"
                anchors.right: parent.right
                text: AppProviders.localization.text("Rename_tag")
                enabled: newName.text.trim().length > 0
                onClicked: {
                    const newTag = newName.text.trim();
                    AppProviders.notes.renameTag(renameSheet.tag, newTag);
                    renameSheet.close();
                    const at = tagFilter.model.indexOf(newTag);
                    tagFilter.currentIndex = at > 0 ? at : 0;
                }
            }
        }
    }
}
