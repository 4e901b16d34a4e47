import QtQuick

// Thin grips along the edges and corners of the frameless window: a press hands the pointer to
// the window manager as a resize from that edge or corner, which keeps the window's minimum size.
// Off while the window is maximised or full screen.
Item {
    id: grips

    readonly property int thickness: 4
    // Small enough to leave the window buttons and the more menu in the corners their clicks.
    readonly property int cornerSize: 8
    readonly property Window window: Window.window

    anchors.fill: parent
    visible: window !== null && window.visibility === Window.Windowed

    component Grip: MouseArea {
        required property int edges

        width: grips.thickness
        height: grips.thickness
        onPressed: grips.window.startSystemResize(edges)
    }

    Grip {
        objectName: "topGrip"
        edges: Qt.TopEdge
        cursorShape: Qt.SizeVerCursor
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: grips.cornerSize }
        anchors.topMargin: 0
    }
    Grip {
        objectName: "bottomGrip"
        edges: Qt.BottomEdge
        cursorShape: Qt.SizeVerCursor
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: grips.cornerSize }
        anchors.bottomMargin: 0
    }
    Grip {
        objectName: "leftGrip"
        edges: Qt.LeftEdge
        cursorShape: Qt.SizeHorCursor
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: grips.cornerSize }
        anchors.leftMargin: 0
    }
    Grip {
        objectName: "rightGrip"
        edges: Qt.RightEdge
        cursorShape: Qt.SizeHorCursor
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: grips.cornerSize }
        anchors.rightMargin: 0
    }
    Grip {
        objectName: "topLeftGrip"
        edges: Qt.TopEdge | Qt.LeftEdge
        cursorShape: Qt.SizeFDiagCursor
        width: grips.cornerSize
        height: grips.cornerSize
        anchors { top: parent.top; left: parent.left }
    }
    Grip {
        objectName: "topRightGrip"
        edges: Qt.TopEdge | Qt.RightEdge
        cursorShape: Qt.SizeBDiagCursor
        width: grips.cornerSize
        height: grips.cornerSize
        anchors { top: parent.top; right: parent.right }
    }
    Grip {
        objectName: "bottomLeftGrip"
        edges: Qt.BottomEdge | Qt.LeftEdge
        cursorShape: Qt.SizeBDiagCursor
        width: grips.cornerSize
        height: grips.cornerSize
        anchors { bottom: parent.bottom; left: parent.left }
    }
    Grip {
        objectName: "bottomRightGrip"
        edges: Qt.BottomEdge | Qt.RightEdge
        cursorShape: Qt.SizeFDiagCursor
        width: grips.cornerSize
        height: grips.cornerSize
        anchors { bottom: parent.bottom; right: parent.right }
    }
}
