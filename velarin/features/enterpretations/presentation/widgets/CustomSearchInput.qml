import QtQuick
import QtQuick.Controls
import Velarin

// The go-to-verse input of a chapter: the reader types a verse number of the chapter (Arabic-Indic
// digits too) and, with Enter or the search button, opens the range that holds that verse.
Rectangle {
    id: input

    // The chapter the input jumps within (a Chapter value: id, versesCount, ...).
    property var chapter
    readonly property alias text: field.text

    function goToRange() {
        goTo.goToRange(field.text);
    }

    implicitHeight: 40
    radius: 5
    color: Theme.surface
    clip: true
    border { width: field.activeFocus ? 2 : 0; color: Theme.accent }

    GoToVerse {
        id: goTo
        providers: AppProviders.providers
        chapterNumber: input.chapter ? input.chapter.id : 0
    }

    TextField {
        id: field
        objectName: "verseField"
        anchors { left: parent.left; right: searchButton.left; verticalCenter: parent.verticalCenter }
        leftPadding: 12
        rightPadding: 8
        topPadding: 0
        bottomPadding: 0
        height: parent.height
        verticalAlignment: TextInput.AlignVCenter
        background: null
        color: Theme.readingTextColor
        font.pixelSize: Theme.bodySmall.pixelSize
        placeholderText: AppProviders.localization.text("Goto_aya") + " (1-"
                         + (input.chapter ? input.chapter.versesCount : 0) + ")"
        placeholderTextColor: "grey"
        Accessible.name: placeholderText
        selectByMouse: true
        EnterKey.type: Qt.EnterKeyGo
        onAccepted: input.goToRange()
    }

    IconButton {
        id: searchButton
        objectName: "goToVerseButton"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: height
        iconName: "search"
        color: Theme.onAccent
        tooltip: AppProviders.localization.text("Goto_aya")
        background: Rectangle {
            color: searchButton.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent
            radius: input.radius
            border { width: searchButton.visualFocus ? 2 : 0; color: Theme.onAccent }
        }
        onClicked: input.goToRange()
    }
}
