import QtQuick
import QtQuick.Controls
import Velarin

// The fixed left panel: the window strip (window buttons, and a handle that moves the window),
// then the current reading plan's line, then one list with the parts, the bookmarks and the chapters. Whenever the current chapter changes, the list
// scrolls its row to the top.
Rectangle {
    id: drawer
    objectName: "drawer"

    readonly property alias list: list
    readonly property alias windowStrip: windowStrip
    readonly property alias windowButtons: windowButtons
    readonly property alias todayPlanLine: todayPlanLine
    readonly property alias partsAccordion: partsAccordion
    readonly property alias bookmarksAccordion: bookmarksAccordion
    readonly property alias myNotesButton: myNotesButton
    readonly property alias chaptersMenu: chaptersMenu
    property bool scrollPending: false
    // Set while the parts or the bookmarks are still folding or opening: the scroll is measured
    // again once they rest, as a slow frame may have let the first measure see them midway.
    property bool scrollAgainWhenPartsRest: false

    color: Theme.drawerColor

    // After the next frame, when every row has its height.
    function scheduleScrollToCurrentChapter() {
        scrollPending = true;
        if (drawer.Window.window)
            drawer.Window.window.update();
    }

    // Measured as the list will be once the parts have finished folding (after a part is chosen)
    // or opening.
    function scrollToCurrentChapter() {
        scrollPending = false;
        const stillMoving = partsAccordion.shownHeight - partsAccordion.restingHeight
                + bookmarksAccordion.shownHeight - bookmarksAccordion.restingHeight;
        const rowTop = partsAccordion.restingHeight + bookmarksAccordion.restingHeight
                + myNotesButton.height + chaptersMenu.rowTop(AppProviders.chapterNumber.value);
        scrollAnimation.to = DrawerValues.scrollOffset(rowTop, list.contentHeight - stillMoving,
                                                       list.height);
        scrollAnimation.restart();
        scrollAgainWhenPartsRest = stillMoving !== 0;
    }

    Rectangle {
        id: windowStrip

        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: windowButtons.height + 16
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.25) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.1) }
            GradientStop { position: 1; color: "transparent" }
        }

        // Moves the window once the pointer has travelled far enough to be a drag, so that a
        // double click still arrives; the buttons above it keep their own clicks.
        MouseArea {
            id: moveHandle

            property point pressedAt
            property bool moving: false

            anchors.fill: parent
            onPressed: mouse => {
                pressedAt = Qt.point(mouse.x, mouse.y);
                moving = false;
            }
            onPositionChanged: mouse => {
                const travelled = Math.max(Math.abs(mouse.x - pressedAt.x),
                                           Math.abs(mouse.y - pressedAt.y));
                if (moving || travelled < Qt.styleHints.startDragDistance || !drawer.Window.window)
                    return;
                moving = true; // the window manager has the pointer until the next press
                drawer.Window.window.startSystemMove();
            }
            onDoubleClicked: windowButtons.toggleMaximized()
        }

        WindowButtons {
            id: windowButtons
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        }
    }

    // The current reading plan's portion of today, above the list and out of its scrolling.
    Item {
        id: todayPlanArea

        anchors { left: parent.left; right: parent.right; top: windowStrip.bottom }
        height: AppProviders.readingPlans.todayShown ? todayPlanLine.height + 8 : 0
        visible: AppProviders.readingPlans.todayShown

        TodayPlanLine {
            id: todayPlanLine
            x: 8
            width: parent.width - 16
            textColor: Theme.onBar
            mutedColor: Theme.onDrawerMuted
        }
    }

    Flickable {
        id: list

        anchors { left: parent.left; right: parent.right; top: todayPlanArea.bottom; bottom: parent.bottom }
        clip: true
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        FocusInView {
            flickable: list
        }

        Column {
            id: content
            width: list.width

            PartsAccordion {
                id: partsAccordion
                width: parent.width
            }

            BookmarksAccordion {
                id: bookmarksAccordion
                width: parent.width
            }

            // Opens the page of the reader's notes and bookmarks.
            FocusableButton {
                id: myNotesButton
                objectName: "myNotesButton"
                width: parent.width
                height: DrawerValues.partsHeaderHeight
                Accessible.name: myNotesTitle.text
                onClicked: AppProviders.navigation.pushNamed("/notes")

                contentItem: Item {
                    Text {
                        id: myNotesTitle
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                        text: AppProviders.localization.text("My_notes_and_bookmarks")
                        color: Theme.onBar
                        elide: Text.ElideRight
                        font { family: Theme.defaultFamily; pixelSize: Theme.titleMedium.pixelSize; weight: Font.Medium }
                    }
                }

                background: Rectangle {
                    color: Theme.drawerColor

                    PressFeedback {
                        button: myNotesButton
                    }
                }
            }

            ChaptersMenu {
                id: chaptersMenu
                width: parent.width
            }
        }
    }

    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] // ease in-out
    }

    Connections {
        target: drawer.Window.window
        enabled: drawer.scrollPending
        function onFrameSwapped() { drawer.scrollToCurrentChapter(); }
    }

    Connections {
        target: partsAccordion
        enabled: drawer.scrollAgainWhenPartsRest
        function onHeightChanged() {
            if (partsAccordion.shownHeight === partsAccordion.restingHeight)
                drawer.scrollToCurrentChapter();
        }
    }

    Connections {
        target: AppProviders.chapterNumber
        function onValueChanged() { drawer.scheduleScrollToCurrentChapter(); }
    }

    // Also when the drawer is not in a window yet: the window's first frame runs it.
    Component.onCompleted: scheduleScrollToCurrentChapter()
}
