import QtQuick
import QtQuick.Controls
import Velarin

// The range shown by the range page: the go-to-verse input, a button to the range's chapter, the
// range's card and, once the chapter's ranges are known, arrows to its neighbours in the chapter.
// The page scrolls it; while the range loads it shows only the loading dots, centred.
Item {
    id: screen

    property int rangeId
    // Empty until the range is there.
    readonly property var shownRange: watch.state.range
    readonly property bool loading: watch.state.loading

    // Asks the page to show the range `id` instead (onRangeChanged).
    signal rangeChanged(int id)

    implicitHeight: loading ? 0 : content.height + 2 * 20

    RangeWatch {
        id: watch
        rangeId: screen.rangeId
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

    Column {
        id: content
        x: 20
        y: 20
        width: parent.width - 2 * 20
        visible: !screen.loading

        Item { width: 1; height: 20 }
        CustomSearchInput {
            objectName: "rangeGoToVerse"
            width: parent.width
            chapter: screen.shownRange.chapter
        }
        Item { width: 1; height: 20 }

        FocusableButton {
            id: chapterButton
            objectName: "chapterButton"
            height: 36
            width: Math.min(implicitWidth, parent.width)
            leftPadding: 8
            rightPadding: 8
            Accessible.name: chapterLabel.text
            onClicked: AppProviders.navigation.pushNamed("/chapter", screen.shownRange.chapter.id)

            background: Rectangle {
                radius: 5
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                               chapterButton.down ? 0.2 : 0.1)
                visible: chapterButton.hovered || chapterButton.down || chapterButton.visualFocus
                border.width: chapterButton.visualFocus ? 2 : 0
                border.color: Theme.accent
            }
            contentItem: Row {
                spacing: 6
                Text {
                    id: chapterLabel
                    objectName: "chapterButtonText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: watch.state.hasRange
                          ? ChapterLatinNames.buttonText(screen.shownRange.chapter.id) : ""
                    color: Theme.textColor
                    font.pixelSize: Theme.titleSmall.pixelSize
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "open_in_new"
                    color: Theme.accent
                    font.family: Theme.iconFamily
                    Accessible.ignored: true
                    font.pixelSize: 22
                }
            }
        }
        Item { width: 1; height: 20 }

        RangeDetails {
            objectName: "rangeCard"
            width: parent.width
            range: screen.shownRange
        }
        Item { width: 1; height: 16 }

        Row {
            objectName: "rangeArrows"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 50
            visible: watch.state.hasChapterRanges

            IconButton {
                objectName: "previousRangeButton"
                iconName: "arrow_back"
                tooltip: AppProviders.localization.text("Previous_range")
                enabled: watch.state.hasChapterRanges && watch.holder.hasPrevRange()
                onClicked: screen.rangeChanged(watch.holder.prevRangeId())
            }
            IconButton {
                objectName: "nextRangeButton"
                iconName: "arrow_forward"
                tooltip: AppProviders.localization.text("Next_range")
                enabled: watch.state.hasChapterRanges && watch.holder.hasNextRange()
                onClicked: screen.rangeChanged(watch.holder.nextRangeId())
            }
        }
    }
}
