import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The Arabic verses of one range with the recitation button: the opening formula above the first
// verse of most chapters, the verses as one right-to-left paragraph, the verse being recited on
// yellow. The verses, the recitation and the chosen verse all live in one RangeVerses. Verses
// that cannot be read leave a line that says so, with a button that reads them again.
Column {
    id: panel

    property int rangeId
    // The range's chapter, for the reader's notes on its verses.
    property int chapterNumber
    // A verse to choose once the verses are there (a note opened from the notes page), 0 for none.
    property int chosenVerse
    // The reading size the verses are laid out for.
    property real multiplier: AppProviders.fontSize.multiplier
    // Marks what this search query matched in the verses.
    property string searchQuery
    readonly property alias rangeVerses: paragraph
    readonly property RangeMemorisation memorisation: paragraph.memorisation

    spacing: 10

    RangeVerses {
        id: paragraph
        providers: AppProviders.providers
        rangeId: panel.rangeId
        verseStyle: Theme.headlineLarge
        multiplier: panel.multiplier
        textColor: Theme.readingTextColor
        marks: Theme.marks
        searchQuery: panel.searchQuery
    }

    RangeCopying {
        id: copying
        providers: AppProviders.providers
    }

    function applyChosenVerse() {
        if (chosenVerse > 0 && paragraph.verseNumbers.indexOf(chosenVerse) >= 0)
            paragraph.selectedVerse = chosenVerse;
    }
    onChosenVerseChanged: applyChosenVerse()
    Component.onCompleted: applyChosenVerse()

    Connections {
        target: paragraph
        function onVersesChanged() { panel.applyChosenVerse(); }
    }

    function openNote(verse) {
        AppProviders.navigation.rootNavigator.open(noteEditor, {
            chapterNumber: panel.chapterNumber, firstVerse: verse, lastVerse: verse
        });
    }

    Component {
        id: noteEditor
        NoteEditorSheet {}
    }

    Rectangle {
        id: box
        width: panel.width
        height: verses.height + 2 * verses.padding
        radius: 10
        color: Theme.arabicBox
        border.width: paragraphText.activeFocus ? 2 : 0
        border.color: Theme.accent

        Column {
            id: verses

            readonly property real padding: 10

            x: padding
            y: padding
            width: box.width - 2 * padding

            LoadFailedNotice {
                objectName: "versesFailed"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: paragraph.failed
                onRetryClicked: paragraph.retry()
            }

            Text {
                objectName: "openingFormula"
                width: parent.width
                visible: paragraph.showsOpeningFormula
                text: "بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ"
                horizontalAlignment: Text.AlignHCenter
                color: Theme.readingTextColor
                font.family: Theme.quranFamily
                font.pixelSize: paragraph.pixelSize
                font.weight: Font.Black
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }

            // A click chooses the verse under the pointer, Ctrl+C copies it and the right button
            // offers to copy the verse or the range, or to write a note on the verse. From the
            // keyboard, Tab reaches the verses, Left and Right step through them and the menu key
            // (or Shift+F10) opens the same menu.
            Text {
                id: paragraphText
                objectName: "paragraph"
                visible: !paragraph.failed
                width: parent.width
                // Qt leaves part of the last fixed-height line out of a rich text's implicit height.
                height: contentHeight
                text: paragraph.html
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignJustify
                lineHeightMode: Text.FixedHeight
                lineHeight: paragraph.lineHeight
                color: Theme.readingTextColor
                font.family: Theme.quranFamily
                font.pixelSize: Theme.titleLarge.pixelSize
                Accessible.role: Accessible.Paragraph
                Accessible.name: paragraph.spokenText
                activeFocusOnTab: true

                function stepVerse(steps) {
                    const numbers = paragraph.verseNumbers;
                    const index = numbers.indexOf(paragraph.selectedVerse) + steps;
                    if (index >= 0 && index < numbers.length)
                        paragraph.selectedVerse = numbers[index];
                }

                onActiveFocusChanged: {
                    if (!activeFocus && !(verseMenu.item && verseMenu.item.visible))
                        paragraph.selectedVerse = 0;
                    else if (activeFocus && paragraph.selectedVerse === 0)
                        stepVerse(1);
                }

                // Right to left: the next verse lies to the left.
                Keys.onLeftPressed: stepVerse(1)
                Keys.onRightPressed: stepVerse(-1)
                Keys.onPressed: (event) => {
                    if (event.matches(StandardKey.Copy) && paragraph.selectedVerse > 0) {
                        copying.copy(panel.rangeId, paragraph.selectedVerse);
                        event.accepted = true;
                    } else if (event.key === Qt.Key_Menu
                               || (event.key === Qt.Key_F10 && event.modifiers & Qt.ShiftModifier)) {
                        // The verse's menu from the keyboard, beside the verses.
                        verseMenu.popupFor(paragraph.selectedVerse, paragraphText);
                        event.accepted = true;
                    } else if (panel.memorisation.active) {
                        event.accepted = memorisationKey(event);
                    }
                }

                // Space reveals the next word, Shift+Space the rest of its verse, Backspace
                // hides the last word revealed.
                function memorisationKey(event) {
                    const memorisation = panel.memorisation;
                    if (event.key === Qt.Key_Space && event.modifiers === Qt.NoModifier)
                        memorisation.revealNext();
                    else if (event.key === Qt.Key_Space && event.modifiers === Qt.ShiftModifier)
                        memorisation.revealRestOfVerse();
                    else if (event.key === Qt.Key_Backspace && event.modifiers === Qt.NoModifier)
                        memorisation.hideLast();
                    else
                        return false;
                    return true;
                }

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: (mouse) => {
                        const link = paragraphText.linkAt(mouse.x, mouse.y);
                        const verse = parseInt(link) || 0;
                        const rightClick = mouse.button === Qt.RightButton;
                        // A click on a hidden word brings it back and chooses nothing.
                        if (!rightClick && panel.memorisation.revealAt(link)) {
                            paragraphText.forceActiveFocus(Qt.MouseFocusReason);
                            return;
                        }
                        const chosen = !rightClick && verse === paragraph.selectedVerse ? 0 : verse;
                        paragraphText.forceActiveFocus(Qt.MouseFocusReason);
                        paragraph.selectedVerse = chosen;
                        if (rightClick)
                            verseMenu.popupFor(verse);
                    }
                }
            }
        }
    }

    // Made on the first right click: most cards never need it.
    QtObject {
        id: verseMenu

        property Menu item: null

        function popupFor(verse, beside) {
            if (!item)
                item = verseMenuComponent.createObject(panel);
            item.verse = verse;
            if (beside)
                item.popup(beside, beside.width / 2, 0);
            else
                item.popup();
        }
    }

    Component {
        id: verseMenuComponent

        Menu {
            id: menu
            objectName: "verseMenu"

            // The verse under the pointer when the menu opened, 0 for none.
            property int verse
            // The verse whose note opens once the menu has closed.
            property int noteVerse: 0

            MenuItem {
                objectName: "copyVerseItem"
                text: AppProviders.localization.text("Copy_verse")
                enabled: menu.verse > 0
                Accessible.onPressAction: if (enabled) clicked()
                onTriggered: copying.copy(panel.rangeId, menu.verse)
            }
            MenuItem {
                objectName: "copyRangeItem"
                text: AppProviders.localization.text("Copy_range")
                Accessible.onPressAction: clicked()
                onTriggered: copying.copy(panel.rangeId)
            }
            MenuItem {
                objectName: "addNoteItem"
                text: AppProviders.localization.text(
                          AppProviders.notes.revision >= 0
                          && AppProviders.notes.hasVerseNote(panel.chapterNumber, menu.verse)
                          ? "Edit_my_note" : "Add_my_note")
                enabled: menu.verse > 0 && panel.chapterNumber > 0
                Accessible.onPressAction: if (enabled) clicked()
                onTriggered: menu.noteVerse = menu.verse
            }
            onAboutToShow: ToolTipGate.close()
            onAboutToHide: ToolTipGate.close()
            // The menu hands the keyboard back after it has closed.
            onClosed: {
                if (menu.noteVerse > 0)
                    panel.openNote(menu.noteVerse);
                menu.noteVerse = 0;
                Qt.callLater(() => {
                    if (!paragraphText.activeFocus)
                        paragraph.selectedVerse = 0;
                });
            }
        }
    }

    // A mark for each verse of the range the reader wrote a note on; it opens the note.
    Flow {
        objectName: "verseNoteMarks"
        width: panel.width
        spacing: 6
        visible: noteMarks.count > 0

        Repeater {
            id: noteMarks
            model: AppProviders.notes.revision >= 0 && panel.chapterNumber > 0
                   ? paragraph.verseNumbers.filter(
                         verse => AppProviders.notes.hasVerseNote(panel.chapterNumber, verse))
                   : []

            Button {
                required property int modelData
                objectName: "verseNoteMark"
                flat: true
                padding: 4
                leftPadding: 8
                rightPadding: 8
                topInset: 0
                bottomInset: 0
                text: "✎ " + modelData
                font.pixelSize: Theme.bodySmall.pixelSize
                Material.foreground: Theme.accent
                Accessible.name: AppProviders.localization.text("My_note") + " "
                                 + panel.chapterNumber + ":" + modelData
                ToolTip.visible: hovered && ToolTipGate.open
                ToolTip.delay: 500
                ToolTip.text: Accessible.name
                onClicked: panel.openNote(modelData)
            }
        }
    }

    FocusableButton {
        id: reciteButton
        objectName: "reciteButton"

        readonly property string iconName: paragraph.reciting ? "stop" : "play_arrow"

        width: 80
        height: 30
        padding: 0
        topInset: 0
        bottomInset: 0
        Accessible.name: AppProviders.localization.text(paragraph.reciting ? "Pause" : "Play")
        ToolTip.visible: hovered && ToolTipGate.open
        ToolTip.delay: 500
        ToolTip.text: Accessible.name

        background: Rectangle {
            radius: height / 2
            color: reciteButton.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent
            border.width: reciteButton.visualFocus ? 2 : 0
            border.color: Theme.readingTextColor
        }

        contentItem: MaterialIcon {
            name: reciteButton.iconName
            size: 22
            color: Theme.onAccent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        onClicked: paragraph.toggle()
    }

    MemorisationControls {
        objectName: "memorisationControls"
        width: panel.width
        memorisation: panel.memorisation
    }
}
