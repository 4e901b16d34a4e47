import QtQuick
import Velarin

// Keeps the reader's place in `flickable` when its texts reflow: after a change of the reading
// size or of the view's width (a maximise, a restore) the row that was at the top of the view is
// there again, as far into it as before, and the control the keyboard is on stays in view. The
// place is taken while the rows still lie where the reader saw them, and given back once the
// next frame has laid them out anew, before it is drawn.
QtObject {
    id: keeper

    required property Flickable flickable
    // The rows of the content, top to bottom.
    property var rows: function() { return []; }
    // Shows the control the keyboard has reached, once the place is back.
    property FocusInView focusKeeper: null

    // The place to give back; below 0 while none is waiting.
    property real place: -1

    // The tops of the content's start and of each visible row.
    function tops() {
        const content = flickable.contentItem;
        return [flickable.originY].concat(rows().filter(row => row.visible)
                                                .map(row => row.mapToItem(content, 0, 0).y));
    }

    function contentEnd() {
        return flickable.originY + flickable.contentHeight;
    }

    function takePlace() {
        if (place >= 0)
            return;
        place = ScrollSteps.placeAt(flickable.contentY, tops(), contentEnd());
        if (flickable.Window.window)
            flickable.Window.window.update();
    }

    function givePlaceBack() {
        const wanted = place;
        place = -1;
        flickable.contentY = ScrollSteps.offsetOfPlace(wanted, tops(), contentEnd(),
                                                       flickable.originY, flickable.contentHeight,
                                                       flickable.height);
        if (focusKeeper)
            focusKeeper.reveal(flickable.Window.activeFocusItem);
    }

    readonly property Connections sizeWatch: Connections {
        target: AppProviders.fontSize
        function onMultiplierChanged() { keeper.takePlace(); }
    }

    readonly property Connections widthWatch: Connections {
        target: keeper.flickable
        function onWidthChanged() { keeper.takePlace(); }
    }

    // Every row has its new height by now; the frame is not drawn yet.
    readonly property Connections frameWatch: Connections {
        target: keeper.flickable.Window.window
        enabled: keeper.place >= 0
        function onAfterAnimating() { keeper.givePlaceBack(); }
    }
}
