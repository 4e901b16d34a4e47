import QtQuick
import QtQuick.Controls
import Velarin

// The window's keyboard shortcuts, acting on the page on top of the content navigator: Ctrl+F
// opens the search field, Escape closes it, Alt+Left goes back, Ctrl+Plus, Ctrl+Minus and Ctrl+0
// step the reading size like the settings slider, and Page Up, Page Down, Home and End scroll the
// reading list. The mouse's back button goes back too, anywhere over the navigator this item
// covers. A modal dialog keeps them from its window; the settings sheet keeps all but the reading
// size from the area it covers. None acts while this item is disabled (behind the splash).
Item {
    id: shortcuts

    required property StackView navigator

    readonly property Item page: navigator.currentItem
    readonly property Flickable readingList: page && page.child && page.child.list
                                             ? page.child.list : null
    readonly property bool sheetOpen: Array.prototype.some.call(navigator.children,
                                                                child => child.coversContent === true)
    readonly property bool pageActive: enabled && page !== null && !sheetOpen
    readonly property bool canScroll: pageActive && readingList !== null

    readonly property FlickableScroller scroller: FlickableScroller {
        flickable: shortcuts.readingList
    }

    Shortcut {
        sequences: [StandardKey.Find]
        enabled: shortcuts.pageActive
        onActivated: shortcuts.page.appBar.openSearch()
    }
    Shortcut {
        sequence: "Escape"
        enabled: shortcuts.pageActive && shortcuts.page.appBar.isSearching
        onActivated: shortcuts.page.appBar.isSearching = false
    }
    Shortcut {
        sequences: [StandardKey.Back]
        enabled: shortcuts.pageActive
        onActivated: shortcuts.navigator.goBack()
    }
    // Takes only the back button: every other press, the wheel and hovering reach the pages.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        enabled: shortcuts.pageActive
        onClicked: shortcuts.navigator.goBack()
    }

    Shortcut {
        sequences: [StandardKey.ZoomIn, "Ctrl+="]
        enabled: shortcuts.enabled
        onActivated: AppProviders.fontSize.step(1)
    }
    Shortcut {
        sequences: [StandardKey.ZoomOut]
        enabled: shortcuts.enabled
        onActivated: AppProviders.fontSize.step(-1)
    }
    Shortcut {
        sequence: "Ctrl+0"
        enabled: shortcuts.enabled
        onActivated: AppProviders.fontSize.chooseDefault()
    }

    Shortcut {
        sequence: "PgDown"
        enabled: shortcuts.canScroll
        onActivated: shortcuts.scroller.pageBy(1)
    }
    Shortcut {
        sequence: "PgUp"
        enabled: shortcuts.canScroll
        onActivated: shortcuts.scroller.pageBy(-1)
    }
    Shortcut {
        sequence: "Home"
        enabled: shortcuts.canScroll
        onActivated: shortcuts.scroller.toStart()
    }
    Shortcut {
        sequence: "End"
        enabled: shortcuts.canScroll
        onActivated: shortcuts.scroller.toEnd()
    }
}
