import QtQuick
import Velarin

// Keeps the control that Tab or Shift+Tab has reached inside `flickable` in view, scrolling no
// further than needed. A click does not scroll: the pointer is already on what it pressed.
Connections {
    id: keeper

    required property Flickable flickable

    function isInside(item) {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === flickable.contentItem)
                return true;
        }
        return false;
    }

    function reachedByTab(item) {
        return item.focusReason === Qt.TabFocusReason || item.focusReason === Qt.BacktabFocusReason;
    }

    function reveal(item) {
        if (!item || !reachedByTab(item) || !isInside(item))
            return;
        const top = item.mapToItem(flickable.contentItem, 0, 0).y;
        flickable.contentY = ScrollSteps.revealOffset(flickable.contentY, top, top + item.height,
                                                      flickable.originY, flickable.contentHeight,
                                                      flickable.height);
    }

    target: flickable.Window.window
    function onActiveFocusItemChanged() {
        reveal(flickable.Window.activeFocusItem);
    }
}
