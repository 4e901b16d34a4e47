import QtQuick
import QtQuick.Controls
import Velarin

// The reading view of one chapter: its introduction, the go-to-verse input and its ranges as
// cards, one more fetched whenever the reader comes within 600 px of the end of the list; at the
// end, arrows to the previous and the next chapter.
Item {
    id: screen

    required property int chapterNumber
    // The card of one range: gets the range's view map as its required property `range`.
    property Component rangeCard: Component {
        RangeDetails {
            required range
            width: cards.width
        }
    }
    readonly property alias list: list
    readonly property bool started: d.started

    readonly property real loadAheadDistance: 600
    readonly property int lastChapter: 114

    QtObject {
        id: d
        property bool started: false
    }

    ChapterWatch {
        id: watch
        chapterNumber: screen.chapterNumber
    }

    // Asks for the next range when the view is within loadAheadDistance of the end of the list.
    // Besides scrolling, a change of the list's or the view's height runs it too, so a list too
    // short to scroll still reaches its end.
    function loadMoreIfNearTheEnd() {
        if (!d.started || !watch.holder || !list.visible)
            return;
        const state = watch.state;
        if (state.isEnd || state.rangesLoading)
            return;
        // Measure the cards that have arrived, not the layout of the last frame.
        cards.forceLayout();
        column.forceLayout();
        const maxOffset = Math.max(0, list.contentHeight - list.height);
        if (list.contentY - list.originY < maxOffset - screen.loadAheadDistance)
            return;
        watch.holder.requestNextRange();
    }

    // Runs once the first frame is up: mark the chapter in the drawer, fetch its first range.
    function start() {
        AppProviders.chapterNumber.value = screen.chapterNumber;
        d.started = true;
        if (watch.holder)
            watch.holder.requestNextRange();
    }

    Component.onCompleted: Qt.callLater(start)

    DotsLoading {
        objectName: "chapterLoading"
        anchors.centerIn: parent
        size: 30
        visible: watch.state.loading
    }

    Flickable {
        id: list
        objectName: "chapterList"
        anchors.fill: parent
        visible: !watch.state.loading
        contentWidth: width
        contentHeight: column.height + 2 * 20
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // Once per pass of the event loop, after the change has settled.
        onContentYChanged: Qt.callLater(screen.loadMoreIfNearTheEnd)
        onContentHeightChanged: Qt.callLater(screen.loadMoreIfNearTheEnd)
        onHeightChanged: Qt.callLater(screen.loadMoreIfNearTheEnd)
        onVisibleChanged: Qt.callLater(screen.loadMoreIfNearTheEnd)

        Column {
            id: column
            x: 20
            y: 20
            width: list.width - 2 * 20

            ChapterInformation {
                width: parent.width
                introduction: watch.state.chapterIntroduction
            }
            Item { width: 1; height: 20 }
            CustomSearchInput {
                objectName: "chapterGoToVerse"
                width: parent.width
                chapter: watch.state.chapter
            }
            Item { width: 1; height: 20 }

            Column {
                id: cards
                objectName: "rangeCards"
                width: parent.width
                spacing: 16
                bottomPadding: repeater.count > 0 ? 16 : 0

                Repeater {
                    id: repeater
                    model: RangeListModel {
                        source: watch.holder
                    }
                    delegate: screen.rangeCard
                }
            }

            DotsLoading {
                objectName: "moreLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 30
                visible: !watch.state.isEnd
            }

            Row {
                objectName: "chapterArrows"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 50
                visible: watch.state.isEnd

                IconButton {
                    objectName: "previousChapterButton"
                    iconName: "arrow_back"
                    tooltip: AppProviders.localization.text("Previous_chapter")
                    enabled: screen.chapterNumber >= 2
                    onClicked: AppProviders.navigation.pushNamedAndRemoveAll(
                                   "/chapter", screen.chapterNumber - 1)
                }
                IconButton {
                    objectName: "nextChapterButton"
                    iconName: "arrow_forward"
                    tooltip: AppProviders.localization.text("Next_chapter")
                    enabled: screen.chapterNumber <= screen.lastChapter - 1
                    onClicked: AppProviders.navigation.pushNamedAndRemoveAll(
                                   "/chapter", screen.chapterNumber + 1)
                }
            }
        }
    }
}
