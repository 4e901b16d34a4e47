import QtQuick
import Velarin

// Moves a scrolling view the way the page keys ask: a page down or up, to its start or to its end.
QtObject {
    property Flickable flickable: null

    function pageBy(direction) {
        flickable.contentY = ScrollSteps.pageOffset(flickable.contentY, direction, flickable.originY,
                                                    flickable.contentHeight, flickable.height);
    }

    function toStart() {
        flickable.contentY = flickable.originY;
    }

    function toEnd() {
        flickable.contentY = ScrollSteps.endOffset(flickable.originY, flickable.contentHeight,
                                                   flickable.height);
    }

    // Moves for Page Up, Page Down, Home or End; whether `key` was one of them.
    function handleKey(key) {
        switch (key) {
        case Qt.Key_PageDown:
            pageBy(1);
            return true;
        case Qt.Key_PageUp:
            pageBy(-1);
            return true;
        case Qt.Key_Home:
            toStart();
            return true;
        case Qt.Key_End:
            toEnd();
            return true;
        }
        return false;
    }
}
