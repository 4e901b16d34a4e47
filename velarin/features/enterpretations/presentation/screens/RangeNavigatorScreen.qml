import QtQuick
import QtQuick.Controls
import Velarin

// One range on its own page, stepping through its neighbours in the chapter. A step shows the
// other range in place (no page is pushed, so Back leaves the page) and scrolls back to the top.
// The range shown is the reader's place while the page is on top.
Item {
    id: page

    required property int rangeId
    // A verse to choose in the range the page opened on, 0 for none.
    property int chosenVerse
    // The page on top of the navigator.
    property bool current: true
    // The range shown; the route's range until the reader steps.
    property int shownRangeId: rangeId
    readonly property alias list: list
    readonly property alias rangeScreen: rangeScreen

    // While the list scrolls back up after a step it keeps its height: the new range starts
    // with only its loading dots, and the way up should not be cut short under it.
    property bool goingUp: false
    property real heightOnTheWayUp: 0

    function showRange(id) {
        heightOnTheWayUp = list.contentHeight;
        goingUp = true;
        shownRangeId = id;
        Qt.callLater(scrollToTop);
    }

    function notePlace() {
        const range = rangeScreen.shownRange;
        if (page.current && range && range.id === page.shownRangeId)
            AppProviders.readingPlace.noteRangePage(range.chapterNumber, range.fromVerseNumber,
                                                    range.toVerseNumber);
    }

    onCurrentChanged: notePlace()

    function scrollToTop() {
        backToTop.from = list.contentY;
        backToTop.to = list.originY;
        if (backToTop.from !== backToTop.to)
            backToTop.restart();
        else
            goingUp = false;
    }

    Flickable {
        id: list
        objectName: "rangeList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.goingUp ? Math.max(rangeScreen.height, page.heightOnTheWayUp)
                                    : rangeScreen.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        FocusInView {
            id: focusKeeper
            flickable: list
        }

        PlaceKeeper {
            flickable: list
            focusKeeper: focusKeeper
            rows: function() { return [rangeScreen]; }
        }

        RangeScreen {
            id: rangeScreen
            width: list.width
            height: Math.max(implicitHeight, list.height)
            rangeId: page.shownRangeId
            chosenVerse: page.shownRangeId === page.rangeId ? page.chosenVerse : 0
            onRangeChanged: id => page.showRange(id)
            onShownRangeChanged: Qt.callLater(page.notePlace)
        }
    }

    NumberAnimation {
        id: backToTop
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] // ease-out
        onStopped: page.goingUp = false
    }
}
