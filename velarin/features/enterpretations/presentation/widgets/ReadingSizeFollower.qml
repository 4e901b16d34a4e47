import QtQuick
import Velarin

// Lays a new reading size out where the reader looks first. Each card of `cards` has its own
// `multiplier`: the cards in view take a new size at once, the others one at a time afterwards,
// nearest first, and a card scrolled into view before its turn takes it then. While a card above
// the view grows, the row at the top of the view stays in place.
QtObject {
    id: follower

    required property Flickable flickable
    // The column whose children are the cards (and their Repeater).
    required property Item cards
    required property PlaceKeeper placeKeeper

    readonly property real multiplier: AppProviders.fontSize.multiplier
    readonly property bool catchingUp: backlog.running

    // Called for each new card: from now on the card's size is set here only.
    function adopt(card) {
        card.multiplier = multiplier;
    }

    function cardList() {
        return Array.from(cards.children).filter(child => child.multiplier !== undefined);
    }

    function isBehind(card) {
        return card.multiplier !== multiplier;
    }

    // How far the card lies outside the view, 0 when any of it is in view.
    function distanceFromView(card) {
        const top = card.mapToItem(flickable.contentItem, 0, 0).y;
        const viewTop = flickable.contentY;
        const viewBottom = viewTop + flickable.height;
        return Math.max(0, top - viewBottom, viewTop - (top + card.height));
    }

    function catchUp(card) {
        const top = card.mapToItem(flickable.contentItem, 0, 0).y;
        if (top < flickable.contentY)
            placeKeeper.takePlace();
        card.multiplier = multiplier;
    }

    function catchUpInView() {
        for (const card of cardList()) {
            if (isBehind(card) && distanceFromView(card) === 0)
                catchUp(card);
        }
    }

    // Returns whether any card was left behind.
    function catchUpNearest() {
        const behind = cardList().filter(isBehind);
        if (behind.length === 0)
            return false;
        behind.sort((a, b) => distanceFromView(a) - distanceFromView(b));
        catchUp(behind[0]);
        return true;
    }

    onMultiplierChanged: {
        catchUpInView();
        backlog.restart();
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
