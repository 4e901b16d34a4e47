import QtQuick
import QtQuick.Controls
import Velarin

// The reading view of one chapter: its introduction, the go-to-verse input and its ranges as
// cards, one more fetched whenever the reader comes within 600 px of the end of the list; at the
// end, arrows to the previous and the next chapter. Opened at a verse, it fetches ranges until
// the one holding the verse can be shown at the top, and shows the list from there; opened at a
// place of the reader's own (a bookmark, the last reading place), it starts at that range at once
// and reads the ranges before it as the reader scrolls up. It tells the
// reading place keeper which range is at the top whenever that changes while it is the page on
// top; the start page only once the reader has scrolled it, and it offers the last run's place.
// A read that fails says so where the loading dots were, with a button that reads again.
Item {
    id: screen

    required property int chapterNumber
    // The verse whose range the chapter opens at; 0 for the top.
    property int startVerse: 0
    // The start verse is a place of the reader's own.
    property bool openAtPlace: false
    // The page the application starts on.
    property bool startPage: false
    // The page on top of the navigator.
    property bool current: true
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
        // Fetching ranges until the start verse's range can be shown at the top.
        property bool seeking: screen.startVerse > 0 && !screen.openAtPlace
        // Opened at a place: its range is still to be shown at the top.
        property bool placing: screen.startVerse > 0 && screen.openAtPlace
        property bool readerMoved: false
    }

    // Every opening reads the chapter afresh, even while a page of it is still alive below (the
    // range page's chapter button) or about to go (the drawer's row of the chapter shown).
    FamilyWatch {
        id: watch
        providers: AppProviders.providers
        family: FamilyWatch.Chapter
        fresh: true
        key: screen.chapterNumber
    }

    // Runs once the first frame is up: mark the chapter in the drawer, fetch its first range.
    function start() {
        AppProviders.chapterNumber.value = screen.chapterNumber;
        d.started = true;
        if (!watch.holder)
            return;
        if (d.placing)
            watch.holder.requestRangesFromVerse(screen.startVerse);
        else
            watch.holder.requestNextRange();
    }

    // Once the list holds enough below the place's range to show it at the top.
    function showPlace() {
        const card = list.cardItems()[0];
        if (!d.placing || !card || (!list.canShowAtTop(card) && !watch.state.isEnd))
            return;
        d.placing = false;
        list.placeAtTop(card);
        notePlace();
    }

    Component.onCompleted: Qt.callLater(start)

    function seekStartVerse() {
        if (!d.seeking || !d.started || !watch.holder)
            return;
        const card = list.cardItems().find(item => item.range.toVerseNumber >= screen.startVerse);
        if (watch.state.isEnd || (card && list.canShowAtTop(card))) {
            d.seeking = false;
            if (card)
                list.placeAtTop(card);
            notePlace();
        } else if (!watch.state.rangesLoading && !watch.state.rangesFailed) {
            watch.holder.requestNextRange();
        }
    }

    function notePlace() {
        if (!d.started || d.seeking || d.placing || !screen.current || (screen.startPage && !d.readerMoved))
            return;
        const card = list.cardAtTop();
        if (card)
            AppProviders.readingPlace.noteChapterPlace(card.range.chapterNumber,
                                                       card.range.fromVerseNumber,
                                                       card.range.toVerseNumber);
    }

    onCurrentChanged: Qt.callLater(notePlace)

    Connections {
        target: watch.holder
        function onStateChanged() {
            Qt.callLater(screen.seekStartVerse);
            Qt.callLater(screen.showPlace);
            Qt.callLater(screen.notePlace);
        }
    }

    Connections {
        target: list
        function onContentYChanged() {
            if (d.started && !d.seeking && !d.placing)
                d.readerMoved = true;
            Qt.callLater(screen.notePlace);
        }
    }

    DotsLoading {
        objectName: "chapterLoading"
        anchors.centerIn: parent
        size: 30
        visible: (watch.state.loading || d.seeking || d.placing) && !chapterFailed.visible
    }

    RangeCardList {
        id: list
        objectName: "chapterList"
        anchors.fill: parent
        visible: !watch.state.loading && !watch.state.failed
        opacity: d.seeking || d.placing ? 0 : 1
        holder: watch.holder
        isEnd: watch.state.isEnd
        requesting: watch.state.rangesLoading
        failed: watch.state.rangesFailed
        isStart: watch.state.isStart
        requestingEarlier: watch.state.earlierLoading
        earlierFailed: watch.state.earlierFailed
        active: d.started
        rangeCard: screen.rangeCard
        onMoreWanted: watch.holder.requestNextRange()
        onEarlierWanted: watch.holder.requestEarlierRange()
        onRetryWanted: watch.holder.retry()

        header: [
            ContinueReadingButton {
                width: parent.width
                visible: screen.startPage && AppProviders.readingPlace.offered
            },
            Item { width: 1; height: 4; visible: screen.startPage && AppProviders.readingPlace.offered },
            TodayPlanLine {
                objectName: "chapterTodayPlanLine"
                width: parent.width
                visible: screen.startPage && AppProviders.readingPlans.todayShown
            },
            Item { width: 1; height: 4; visible: screen.startPage && AppProviders.readingPlans.todayShown },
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
            // In the gap between the field and the first card.
            ChapterAudioDownloadRow {
                width: parent.width
                height: 20
                chapterNumber: screen.chapterNumber
            }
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

    // The chapter or its introduction could not be read, or, while the list seeks its start
    // verse, a range. Above the list, which takes the pointer even while it is hidden by seeking.
    LoadFailedNotice {
        id: chapterFailed
        objectName: "chapterFailed"
        anchors.centerIn: parent
        visible: watch.state.failed || ((d.seeking || d.placing) && watch.state.rangesFailed)
        onRetryClicked: watch.holder.retry()
    }
}
