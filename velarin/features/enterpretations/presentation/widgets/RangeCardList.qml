import QtQuick
import QtQuick.Controls
import Velarin

// A scrolling list of a holder's ranges as cards, 20 px in from every side: the `header` items,
// one card per range that has arrived (each followed by 16 px), the loading dots while more may
// come (or, when the last request failed, a line that says so with a button that signals
// `retryWanted`), then the `footer` items. Whenever the reader is within 600 px of the end it
// signals `moreWanted`; a change of the list's or the view's height checks too, so a list too
// short to scroll still reaches its end. Nothing is wanted once `isEnd` is true, nor after a
// failure until the reader asks again. A list that does not begin at its holder's first range
// (`isStart` false, a chapter opened at a place) shows the loading dots above its cards instead of
// the header, and signals `earlierWanted` once the reader has scrolled up and is within 600 px of
// its top; the
// header shows once the first range is in. Content that changes above the view (cards arriving in
// front, a card laid out again) moves nothing in view. A new reading size or width keeps the row
// at the top of the view in place; a new reading size reaches the cards in view first.
Flickable {
    id: list

    // The holder whose ranges the cards show: a ChapterProvider or a SearchProvider.
    property QtObject holder: null
    // The holder's last request returned no range / a request is in flight.
    property bool isEnd: false
    property bool requesting: false
    // The holder's last request failed.
    property bool failed: false
    // The cards begin at the holder's first range / one before them is being read / that read
    // failed.
    property bool isStart: true
    property bool requestingEarlier: false
    property bool earlierFailed: false
    // False until the screen wants ranges.
    property bool active: true
    // The card of one range: gets the Range as its required property `range`.
    property Component rangeCard
    property alias header: headerItems.data
    property alias footer: footerItems.data
    readonly property alias cards: cards

    readonly property real loadAheadDistance: 600
    readonly property real margin: 20

    signal moreWanted()
    signal retryWanted()
    signal earlierWanted()

    // The cards made so far, top to bottom.
    function cardItems() {
        return Array.from(cards.children).filter(child => child !== repeater);
    }

    function contentYOf(item) {
        return item.mapToItem(contentItem, 0, 0).y;
    }

    function layOutNow() {
        headerItems.forceLayout();
        cards.forceLayout();
        footerItems.forceLayout();
        column.forceLayout();
    }

    // The card at the top of the view: the first card while the view's top is above it.
    function cardAtTop() {
        const all = cardItems();
        for (let i = 0; i < all.length; ++i) {
            if (contentYOf(all[i]) + all[i].height > contentY + margin)
                return all[i];
        }
        return all.length > 0 ? all[all.length - 1] : null;
    }

    // Whether the list holds enough below the card to show it at the top of the view.
    function canShowAtTop(card) {
        layOutNow();
        return contentHeight - (contentYOf(card) - margin) >= height;
    }

    function showAtTop(card) {
        layOutNow();
        contentY = Math.min(contentYOf(card) - margin, Math.max(0, contentHeight - height));
    }

    // Shows `card` at the top as the list's own move, not the reader's.
    function placeAtTop(card) {
        anchor.placing = true;
        showAtTop(card);
        anchor.placing = false;
        noteAnchor();
    }

    // The card at the top of the view and how far into it the view begins, while the view begins
    // at or in a card, or above the first card while the ranges before it are still to come.
    function noteAnchor() {
        layOutNow();
        const card = cardAtTop();
        const offset = card ? contentY - contentYOf(card) : 0;
        anchor.card = card && (offset >= -margin || !isStart) ? card : null;
        anchor.offset = offset;
    }

    function keepAnchorInPlace() {
        if (!anchor.card || placeKeeper.place >= 0)
            return;
        // Positions as laid out now, not as the last frame had them.
        layOutNow();
        const wanted = contentYOf(anchor.card) + anchor.offset;
        if (Math.abs(wanted - contentY) < 0.5)
            return;
        anchor.restoring = true;
        contentY = wanted;
        anchor.restoring = false;
    }

    function wantEarlierIfNearTheStart() {
        if (!active || !holder || !visible || isStart || requestingEarlier || earlierFailed ||
                !anchor.readerMovedUp)
            return;
        if (contentY - originY < loadAheadDistance)
            earlierWanted();
    }

    function wantMoreIfNearTheEnd() {
        if (!active || !holder || !visible || isEnd || requesting || failed)
            return;
        // Measure the cards that have arrived, not the layout of the last frame.
        layOutNow();
        const maxOffset = Math.max(0, contentHeight - height);
        if (contentY - originY < maxOffset - loadAheadDistance)
            return;
        moreWanted();
    }

    contentWidth: width
    // Set from the column's height, not bound to it: keeping the anchor lays the column out
    // within the change of the content height, which a binding would drop as a loop.
    contentHeight: 2 * margin
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    FocusInView {
        id: focusKeeper
        flickable: list
    }

    PlaceKeeper {
        id: placeKeeper
        flickable: list
        focusKeeper: focusKeeper
        rows: function() {
            return Array.from(headerItems.children)
                    .concat([earlierLoading, earlierFailedNotice], list.cardItems(),
                            [moreLoading, moreFailed], Array.from(footerItems.children));
        }
    }

    ReadingSizeFollower {
        id: sizeFollower
        flickable: list
        placeKeeper: placeKeeper
    }

    QtObject {
        id: anchor
        property Item card: null
        property real offset: 0
        // The list moves itself: to keep the anchor, or to show a card at the top.
        property bool restoring: false
        property bool placing: false
        // The reader has scrolled up since the list began.
        property bool readerMovedUp: false
        property real lastContentY: 0
    }

    onContentYChanged: {
        // The view rounds a position to whole pixels on its own: that is no move.
        if (!anchor.restoring && Math.abs(contentY - anchor.lastContentY) >= 1) {
            noteAnchor();
            if (!anchor.placing && contentY < anchor.lastContentY)
                anchor.readerMovedUp = true;
        }
        anchor.lastContentY = contentY;
        // Once per pass of the event loop, after the change has settled.
        Qt.callLater(wantMoreIfNearTheEnd);
        Qt.callLater(wantEarlierIfNearTheStart);
    }
    onContentHeightChanged: {
        keepAnchorInPlace();
        Qt.callLater(wantMoreIfNearTheEnd);
        Qt.callLater(wantEarlierIfNearTheStart);
    }
    onHeightChanged: Qt.callLater(wantMoreIfNearTheEnd)
    onVisibleChanged: Qt.callLater(wantMoreIfNearTheEnd)

    Column {
        id: column
        x: list.margin
        y: list.margin
        width: list.width - 2 * list.margin
        onHeightChanged: list.contentHeight = height + 2 * list.margin

        Column {
            id: headerItems
            width: parent.width
            visible: list.isStart
        }

        // Its room is kept, the dots shown only while a range is on its way, so that nothing
        // moves in the view at the place's opening.
        Item {
            id: earlierLoading
            width: parent.width
            height: 30
            visible: !list.isStart && !list.earlierFailed

            DotsLoading {
                objectName: "earlierLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 30
                visible: list.requestingEarlier
            }
        }

        LoadFailedNotice {
            id: earlierFailedNotice
            objectName: "earlierFailed"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !list.isStart && list.earlierFailed
            onRetryClicked: list.retryWanted()
        }

        Column {
            id: cards
            objectName: "rangeCards"
            width: parent.width
            spacing: 16
            bottomPadding: repeater.count > 0 ? 16 : 0

            Repeater {
                id: repeater
                model: RangeListModel {
                    source: list.holder
                }
                delegate: list.rangeCard
                onItemAdded: (index, item) => sizeFollower.adopt(item)
            }
        }

        DotsLoading {
            id: moreLoading
            objectName: "moreLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 30
            visible: !list.isEnd && !list.failed
        }

        LoadFailedNotice {
            id: moreFailed
            objectName: "moreFailed"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: list.failed && !list.isEnd
            onRetryClicked: list.retryWanted()
        }

        Column {
            id: footerItems
            width: parent.width
        }
    }
}
