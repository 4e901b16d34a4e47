import QtQuick
import QtQuick.Controls
import Velarin

// The tags of a note or a bookmark: each as a chip whose cross removes it, then a field that
// offers the tags used before and takes a new one typed, added with Return.
Column {
    id: chooser

    property var tags: []
    // Every tag used so far, offered in the field's list.
    property var knownTags: AppProviders.notes.tags
    readonly property alias field: field
    signal edited(var tags)

    spacing: 6

    function add(tag) {
        const word = tag.trim();
        if (word.length === 0 || chooser.tags.indexOf(word) >= 0)
            return;
        chooser.edited(chooser.tags.concat([word]));
    }

    Flow {
        width: chooser.width
        spacing: 6
        visible: chooser.tags.length > 0

        Repeater {
            model: chooser.tags

            Rectangle {
                id: chip
                required property string modelData
                objectName: "tagChip"
                width: chipRow.width + 12
                height: 30
                radius: 15
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.18)

                Row {
                    id: chipRow
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData
                        color: Theme.strongText
                        font.pixelSize: Theme.bodySmall.pixelSize
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    IconButton {
                        objectName: "removeTagButton"
                        width: 26
                        height: 26
                        splashRadius: 13
                        iconName: "close"
                        iconSize: 16
                        tooltip: AppProviders.localization.text("Remove_tag") + " " + chip.modelData
                        onClicked: chooser.edited(chooser.tags.filter(tag => tag !== chip.modelData))
                    }
                }
            }
        }
    }

    ComboBox {
        id: field
        objectName: "tagField"
        width: Math.min(chooser.width, 260)
        editable: true
        model: chooser.knownTags.filter(tag => chooser.tags.indexOf(tag) < 0)
        Accessible.name: AppProviders.localization.text("Add_tag")
        onAccepted: {
            chooser.add(editText);
            editText = "";
        }
        onActivated: (index) => {
            chooser.add(textAt(index));
            editText = "";
        }
        Component.onCompleted: editText = ""

        Text {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            visible: field.editText.length === 0 && !field.inputMethodComposing
            text: AppProviders.localization.text("Add_tag")
            color: Theme.textColor; opacity: 0.6
            font.pixelSize: Theme.bodySmall.pixelSize
        }
    }
}
