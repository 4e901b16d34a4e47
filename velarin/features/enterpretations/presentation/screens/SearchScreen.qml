import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The results of one search text: a bar with the number of matching ranges, then the matching
// ranges as cards, one more fetched whenever the reader comes within 600 px of the end of the
// list, until the search has none left. The first match and the count come without scrolling:
// the search starts when the screen first watches its text. A failed search says so below the
// results instead of showing the loading dots. Each card marks what the search matched.
Item {
    id: screen

    required property string query
    // The card of one range: gets the Range as its required property `range`.
    property Component rangeCard: Component {
        RangeDetails {
            required range
            width: list.cards.width
            searchQuery: screen.query
            searchTerms: watch.state.terms
        }
    }
    readonly property alias list: list
    // Whether the reader's notes are searched too, shown as a section above the ranges.
    property bool includesNotes: false

    FamilyWatch {
        id: watch
        providers: AppProviders.providers
        family: FamilyWatch.Search
        key: screen.query
    }

    RangeCardList {
        id: list
        objectName: "searchList"
        anchors.fill: parent
        holder: watch.holder
        isEnd: watch.state.isEnd || watch.state.failed
        requesting: watch.state.rangesLoading
        rangeCard: screen.rangeCard
        onMoreWanted: watch.holder.requestMore()

        header: [
            Rectangle {
                objectName: "searchResultsBar"
                width: parent.width
                height: title.height + 2 * 12
                radius: 10
                color: Theme.barColor

                Text {
                    id: title
                    objectName: "searchResultsTitle"
                    anchors {
                        left: parent.left
                        leftMargin: 16
                        right: notesSwitch.left
                        rightMargin: 8
                        verticalCenter: parent.verticalCenter
                    }
                    text: AppProviders.localization.text("Search_results")
                    color: Theme.onBar
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(1.2 * Theme.bodyMedium.pixelSize)
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                Switch {
                    id: notesSwitch
                    objectName: "includeNotesSwitch"
                    anchors {
                        right: count.left
                        rightMargin: 8
                        verticalCenter: parent.verticalCenter
                    }
                    text: AppProviders.localization.text("Include_my_notes")
                    checked: screen.includesNotes
                    onToggled: screen.includesNotes = checked
                    Material.foreground: Theme.onBar
                    Accessible.name: text
                }

                Text {
                    id: count
                    objectName: "searchResultCount"
                    anchors {
                        right: parent.right
                        rightMargin: 16
                        verticalCenter: parent.verticalCenter
                    }
                    text: watch.state.count.toString()
                    color: Theme.onBar
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(1.2 * Theme.bodyMedium.pixelSize)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            },
            Item { width: 1; height: 20 },
            Loader {
                objectName: "notesResults"
                width: parent.width
                active: screen.includesNotes
                visible: active
                sourceComponent: NotesSearchSection {
                    width: parent ? parent.width : 0
                    query: screen.query
                }
            }
        ]

        footer: [
            Text {
                objectName: "searchFailedMessage"
                width: parent.width
                visible: watch.state.failed
                text: AppProviders.localization.text("Search_failed")
                color: Theme.readingTextColor
                font.pixelSize: Theme.bodyMedium.pixelSize
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        ]
    }
}
