import QtQuick
import Velarin

// Lays a new reading size out where the reader looks first. Each row of `placeKeeper` with a
// `multiplier` of its own (a card, the chapter's introduction) is sized here: the rows in view take
// a new size at once, the others one at a time afterwards, nearest first, and a row scrolled into
// view before its turn takes it then. While a row above the view grows, the row at the top of the
// view stays in place.
QtObject {
    id: follower

    required property Flickable flickable
    required property PlaceKeeper placeKeeper

    readonly property real multiplier: AppProviders.fontSize.multiplier
    readonly property bool catchingUp: waitingForFrame || backlog.running

    Component.onCompleted: placeKeeper.rows().forEach(adopt)

    // Called for each new row: from now on its size is set here only.
    function adopt(row) {
        if (row.multiplier !== undefined)
            row.multiplier = multiplier;
    }

    function sizedRows() {
        return placeKeeper.rows().filter(row => row.multiplier !== undefined);
    }

    function isBehind(row) {
        return row.multiplier !== multiplier;
    }

    // How far the row lies outside the view, 0 when any of it is in view.
    function distanceFromView(row) {
        const top = row.mapToItem(flickable.contentItem, 0, 0).y;
        const viewTop = flickable.contentY;
        const viewBottom = viewTop + flickable.height;
        return Math.max(0, top - viewBottom, viewTop - (top + row.height));
    }

    function catchUp(row) {
        const top = row.mapToItem(flickable.contentItem, 0, 0).y;
        if (top < flickable.contentY)
            placeKeeper.takePlace();
        row.multiplier = multiplier;
    }

    function catchUpInView() {
        for (const row of sizedRows()) {
            if (isBehind(row) && distanceFromView(row) === 0)
                catchUp(row);
        }
    }

    // Returns whether any row was left behind.
    function catchUpNearest() {
        const behind = sizedRows().filter(isBehind);
        if (behind.length === 0)
            return false;
        behind.sort((a, b) => distanceFromView(a) - distanceFromView(b));
        catchUp(behind[0]);
        return true;
    }

    // The rows out of view wait until the rows in view are drawn.
    property bool waitingForFrame: false

    onMultiplierChanged: {
        backlog.stop();
        catchUpInView();
        waitingForFrame = true;
    }

    readonly property Connections frameWatch: Connections {
        target: follower.flickable.Window.window
        enabled: follower.waitingForFrame
        function onFrameSwapped() {
            follower.waitingForFrame = false;
            follower.backlog.start();
        }
    }

    readonly property Timer backlog: Timer {
        interval: 10
        repeat: true
        onTriggered: {
            if (!follower.catchUpNearest())
                stop();
        }
    }

    readonly property Connections scrollWatch: Connections {
        target: follower.flickable
        enabled: follower.catchingUp
        function onContentYChanged() { follower.catchUpInView(); }
    }
}
