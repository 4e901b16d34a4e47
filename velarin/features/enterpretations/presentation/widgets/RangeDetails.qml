import QtQuick
import QtQuick.Controls
import Velarin

// The card of one range: its subject, which opens the range on its own page, the Arabic verses,
// the translation, explanation and meaning, and the buttons that report an error, copy the range
// and share a link. `range` is a Range with its translation, or an object with the same fields.
// Ctrl+C anywhere in the card copies the range (or the verse chosen in its panel). In search
// results, what the search matched is marked in the verses and the texts.
Item {
    id: card

    property var range
    // The reading size the card is laid out for: a list holds it back while the card is out of
    // view, so that a new size lays out only what the reader sees.
    property real multiplier: AppProviders.fontSize.multiplier
    // The query that found the range and its forms for the texts; empty outside search results.
    property string searchQuery
    property var searchTerms: []
    // A verse to choose in the verses, 0 for none.
    property int chosenVerse
    readonly property var translation: range && range.translation ? range.translation : ({})
    readonly property real padding: 10

    implicitHeight: 20 + frame.height

    Keys.onPressed: (event) => {
        if (event.matches(StandardKey.Copy) && card.range) {
            copying.copy(card.range.id);
            event.accepted = true;
        } else if (event.key === Qt.Key_H && event.modifiers === Qt.ControlModifier) {
            versesPanel.memorisation.active = !versesPanel.memorisation.active;
            event.accepted = true;
        }
    }

    Component {
        id: reporter
        RangeReporter {}
    }

    Component {
        id: rangeNoteEditor
        NoteEditorSheet { wholeRange: true }
    }

    RangeCopying {
        id: copying
        providers: AppProviders.providers
    }

    RangeSharing {
        id: sharing
        providers: AppProviders.providers
    }

    Rectangle {
        id: frame
        y: 20
        width: card.width
        height: body.height + 2 * card.padding
        radius: 10
        color: Theme.surface

        Column {
            id: body
            x: card.padding
            y: card.padding
            width: frame.width - 2 * card.padding

            Item { width: 1; height: 10 }

            LinkButton {
                objectName: "subjectButton"
                anchors.horizontalCenter: parent.horizontalCenter
                maxWidth: Math.min(310, body.width)
                implicitHeight: Math.max(Theme.buttonMinHeight,
                                         contentItem.implicitHeight + topPadding + bottomPadding)
                padding: 8
                leftPadding: 16
                rightPadding: 16
                radius: 15
                restTint: 0.08
                hoverTint: 0.16
                pressTint: 0.24
                focusTint: restTint
                text: RangeText.subject(card.translation.subject || "")
                label.objectName: "subject"
                label.wrapMode: Text.Wrap
                label.horizontalAlignment: Text.AlignHCenter
                label.font.pixelSize: Theme.bodyLarge.pixelSize
                label.font.weight: Font.Medium
                label.lineHeightMode: Text.FixedHeight
                label.lineHeight: Math.round(1.2 * Theme.bodyLarge.pixelSize)
                onClicked: AppProviders.navigation.pushNamed("/range", card.range.id)
            }

            Item { width: 1; height: 10 }

            VersesPanel {
                id: versesPanel
                objectName: "versesPanel"
                width: body.width
                rangeId: card.range ? card.range.id : 0
                chapterNumber: card.range ? card.range.chapterNumber : 0
                chosenVerse: card.chosenVerse
                multiplier: card.multiplier
                searchQuery: card.searchQuery
            }

            Item { width: 1; height: 20 }

            Repeater {
                model: RangeText.sections(card.translation)

                Column {
                    required property var modelData
                    width: body.width

                    InformationSection {
                        objectName: "section"
                        width: parent.width
                        // Hidden with the Arabic for a reader who recites the meaning.
                        visible: !(versesPanel.memorisation.active
                                   && versesPanel.memorisation.hidesTranslation
                                   && modelData.key === "translation")
                        title: modelData.title
                        content: modelData.content
                        multiplier: card.multiplier
                        searchTerms: card.searchTerms
                    }

                    Item { width: 1; height: 8 }
                }
            }

            Row {
                width: body.width
                spacing: 10

                IconButton {
                    objectName: "reportButton"
                    iconName: "warning"
                    iconSize: 30
                    tooltip: AppProviders.localization.text("Add_note")
                    onClicked: AppProviders.navigation.rootNavigator.open(reporter,
                                                                        { rangeId: card.range.id })
                }

                IconButton {
                    objectName: "copyButton"
                    iconName: "content_copy"
                    iconSize: 26
                    tooltip: AppProviders.localization.text("Copy_range")
                    onClicked: copying.copy(card.range.id)
                }

                IconButton {
                    objectName: "shareButton"
                    iconName: "share"
                    iconSize: 26
                    tooltip: AppProviders.localization.text("Share_range")
                    onClicked: sharing.share(card.range.id, Theme.screenSize)
                }

                IconButton {
                    objectName: "bookmarkButton"

                    readonly property bool marked: AppProviders.bookmarks.revision >= 0
                                                   && !!card.range
                                                   && AppProviders.bookmarks.isMarked(
                                                       card.range.chapterNumber,
                                                       card.range.fromVerseNumber)

                    iconName: marked ? "bookmark" : "bookmark_border"
                    iconSize: 26
                    tooltip: AppProviders.localization.text(marked ? "Remove_bookmark"
                                                                   : "Add_bookmark")
                    onClicked: AppProviders.bookmarks.toggle(card.range.chapterNumber,
                                                             card.range.fromVerseNumber,
                                                             card.range.toVerseNumber)
                }

                IconButton {
                    objectName: "learntButton"

                    readonly property bool learnt: AppProviders.learntRanges.revision >= 0
                                                   && !!card.range
                                                   && AppProviders.learntRanges.isLearnt(
                                                       card.range.chapterNumber,
                                                       card.range.fromVerseNumber)

                    iconName: learnt ? "check_circle" : "check_circle_outline"
                    iconSize: 26
                    tooltip: AppProviders.localization.text(learnt ? "Unmark_learnt" : "Mark_learnt")
                    onClicked: AppProviders.learntRanges.toggle(card.range.chapterNumber,
                                                                card.range.fromVerseNumber,
                                                                card.range.toVerseNumber)
                }

                IconButton {
                    objectName: "rangeNoteButton"

                    readonly property bool noted: AppProviders.notes.revision >= 0
                                                  && !!card.range
                                                  && AppProviders.notes.hasRangeNote(
                                                      card.range.chapterNumber,
                                                      card.range.fromVerseNumber)

                    iconName: noted ? "sticky_note_2" : "note_add"
                    iconSize: 26
                    color: noted ? Theme.accent : Theme.iconColor
                    tooltip: AppProviders.localization.text(noted ? "Edit_my_note"
                                                                  : "Add_my_note")
                    onClicked: AppProviders.navigation.rootNavigator.open(rangeNoteEditor, {
                        chapterNumber: card.range.chapterNumber,
                        firstVerse: card.range.fromVerseNumber,
                        lastVerse: card.range.toVerseNumber
                    })
                }
            }
        }
    }
}
