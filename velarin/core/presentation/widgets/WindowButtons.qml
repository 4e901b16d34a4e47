import QtQuick
import Velarin

// Close, maximise or restore, and minimise the window. The middle button follows the window's
// own state, whatever changed it.
Rectangle {
    id: buttons

    readonly property var window: Window.window
    readonly property bool isMaximized: window !== null && window.visibility === Window.Maximized
    readonly property alias closeButton: closeButton
    readonly property alias maximizeButton: maximizeButton
    readonly property alias minimizeButton: minimizeButton

    function toggleMaximized() {
        if (!window)
            return;
        if (isMaximized)
            window.showNormal();
        else
            window.showMaximized();
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    radius: 12
    color: Qt.rgba(1, 1, 1, 0.1)

    Row {
        id: row

        WindowButton {
            id: closeButton
            isClose: true
            iconName: "close"
            tooltip: AppProviders.localization.text("window_close")
            onClicked: buttons.window.close()
        }

        WindowButton {
            id: maximizeButton
            iconName: buttons.isMaximized ? "fullscreen_exit" : "crop_square"
            tooltip: AppProviders.localization.text(buttons.isMaximized ? "window_restore"
                                                                        : "window_maximize")
            onClicked: buttons.toggleMaximized()
        }

        WindowButton {
            id: minimizeButton
            iconName: "remove"
            tooltip: AppProviders.localization.text("window_minimize")
            onClicked: buttons.window.showMinimized()
        }
    }
}
