import QtQuick
import QtQuick.Controls
import Velarin

// The range shown by the range page: the go-to-verse input, a button to the range's chapter, the
// range's card and, once the chapter's ranges are known, arrows to its neighbours in the chapter.
// The page scrolls it; while the range loads it shows only the loading dots, centred, and when
// the range cannot be read, a line that says so with a button that reads again.
Item {
    id: screen

    property int rangeId
    // A verse to choose in the range, 0 for none.
    property int chosenVerse
    // Empty until the range is there.
    readonly property var shownRange: watch.state.range
    readonly property bool loading: watch.state.loading
    readonly property bool failed: watch.state.failed

    // Asks the page to show the range `id` instead (onRangeChanged).
    signal rangeChanged(int id)

    implicitHeight: loading || failed ? 0 : content.height + 2 * 20

    FamilyWatch {
        id: watch
        providers: AppProviders.providers
        family: FamilyWatch.Range
        key: screen.rangeId
    }

    // Marks the range's chapter in the drawer once the range is there.
    function markChapter() {
        if (!watch.state.loading && watch.state.hasRange)
            AppProviders.chapterNumber.value = watch.state.range.chapter.id;
    }
    onLoadingChanged: Qt.callLater(markChapter)
    Component.onCompleted: Qt.callLater(markChapter)

    DotsLoading {
        objectName: "rangeLoading"
        anchors.centerIn: parent
        size: 30
        visible: screen.loading
    }

    LoadFailedNotice {
        objectName: "rangeFailed"
        anchors.centerIn: parent
        visible: screen.failed
        onRetryClicked: watch.holder.retry()
    }

    Column {
        id: content
        x: 20
        y: 20
        width: parent.width - 2 * 20
        visible: !screen.loading && !screen.failed

        Item { width: 1; height: 20 }
        CustomSearchInput {
            objectName: "rangeGoToVerse"
            width: parent.width
            chapter: screen.shownRange.chapter
        }
        Item { width: 1; height: 20 }

        LinkButton {
            objectName: "chapterButton"
            height: 36
            width: Math.min(implicitWidth, parent.width)
            leftPadding: 8
            rightPadding: 8
            text: watch.state.hasRange ? ChapterLatinNames.buttonText(screen.shownRange.chapter.id) : ""
            label.objectName: "chapterButtonText"
            label.font.pixelSize: Theme.titleSmall.pixelSize
            onClicked: AppProviders.navigation.pushNamed("/chapter", screen.shownRange.chapter.id)
        }
        Item { width: 1; height: 20 }

        RangeDetails {
            objectName: "rangeCard"
            width: parent.width
            range: screen.shownRange
            chosenVerse: screen.chosenVerse
        }
        Item { width: 1; height: 16 }

        StepArrows {
            objectName: "rangeArrows"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: watch.state.hasChapterRanges
            previousButton {
                objectName: "previousRangeButton"
                tooltip: AppProviders.localization.text("Previous_range")
                enabled: watch.state.hasChapterRanges && watch.holder.hasPrevRange()
            }
            nextButton {
                objectName: "nextRangeButton"
                tooltip: AppProviders.localization.text("Next_range")
                enabled: watch.state.hasChapterRanges && watch.holder.hasNextRange()
            }
            onPreviousClicked: screen.rangeChanged(watch.holder.prevRangeId())
            onNextClicked: screen.rangeChanged(watch.holder.nextRangeId())
        }
    }
}
