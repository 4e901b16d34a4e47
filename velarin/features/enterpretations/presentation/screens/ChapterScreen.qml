import QtQuick
import QtQuick.Controls
import Velarin

// The reading view of one chapter: its introduction, the go-to-verse input and its ranges as
// cards, one more fetched whenever the reader comes within 600 px of the end of the list; at the
// end, arrows to the previous and the next chapter.
Item {
    id: screen

    required property int chapterNumber
    // The card of one range: gets the Range as its required property `range`.
    property Component rangeCard: Component {
        RangeDetails {
            required range
            width: list.cards.width
        }
    }
    readonly property alias list: list
    readonly property bool started: d.started

    readonly property int lastChapter: 114

    QtObject {
        id: d
        property bool started: false
    }

    // Every opening reads the chapter afresh, even while a page of it is still alive below (the
    // range page's chapter button) or about to go (the drawer's row of the chapter shown).
    ChapterWatch {
        id: watch
        fresh: true
        chapterNumber: screen.chapterNumber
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

    RangeCardList {
        id: list
        objectName: "chapterList"
        anchors.fill: parent
        visible: !watch.state.loading
        holder: watch.holder
        isEnd: watch.state.isEnd
        requesting: watch.state.rangesLoading
        active: d.started
        rangeCard: screen.rangeCard
        onMoreWanted: watch.holder.requestNextRange()

        header: [
            ChapterInformation {
                width: parent.width
                introduction: watch.state.chapterIntroduction
            },
            Item { width: 1; height: 20 },
            CustomSearchInput {
                objectName: "chapterGoToVerse"
                width: parent.width
                chapter: watch.state.chapter
            },
            Item { width: 1; height: 20 }
        ]

        footer: StepArrows {
            objectName: "chapterArrows"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: watch.state.isEnd
            previousButton {
                objectName: "previousChapterButton"
                tooltip: AppProviders.localization.text("Previous_chapter")
                enabled: screen.chapterNumber >= 2
            }
            nextButton {
                objectName: "nextChapterButton"
                tooltip: AppProviders.localization.text("Next_chapter")
                enabled: screen.chapterNumber <= screen.lastChapter - 1
            }
            onPreviousClicked: AppProviders.navigation.pushNamedAndRemoveAll(
                                   "/chapter", screen.chapterNumber - 1)
            onNextClicked: AppProviders.navigation.pushNamedAndRemoveAll(
                               "/chapter", screen.chapterNumber + 1)
        }
    }
}
