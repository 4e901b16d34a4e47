import QtQuick
import QtQuick.Controls
import Velarin

// The window's top navigator: modal dialogs and sheets that cover the whole window open here,
// and pop() closes the one on top. The about and reading plan sheets are made here, so that they
// outlive the page they were opened from.
Item {
    id: navigator

    property var openPopups: []
    // What the navigation service asks of this navigator.
    readonly property NavigatorHandle handle: NavigatorHandle {
        view: navigator
        onPopRequested: navigator.pop()
    }

    // Opens `component` (a Popup) over the whole window with `properties`; returns it.
    function open(component, properties) {
        const popup = component.createObject(Overlay.overlay, properties || {});
        openPopups.push(popup);
        popup.aboutToShow.connect(ToolTipGate.close);
        popup.aboutToHide.connect(ToolTipGate.close);
        popup.closed.connect(() => {
            openPopups = openPopups.filter(open => open !== popup);
            popup.destroy();
        });
        popup.open();
        return popup;
    }

    Component {
        id: infoSheet
        InfoDialog {}
    }

    function openInfoSheet() {
        return open(infoSheet, {});
    }

    Component {
        id: readingPlanSheet
        ReadingPlanSheet {}
    }

    function openReadingPlanSheet() {
        return open(readingPlanSheet, {});
    }

    function pop() {
        if (openPopups.length > 0)
            openPopups[openPopups.length - 1].close();
    }
}
