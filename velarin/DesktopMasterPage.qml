import QtQuick
import Velarin

// The home page of the window: the drawer, the accent separator and the content navigator, in
// which every routed screen is shown, above the recitation's bar while a recitation is loaded.
Rectangle {
    id: page

    color: Theme.pageBackground

    CustomDrawer {
        id: drawer
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 300
    }

    Rectangle {
        id: separator
        anchors { left: drawer.right; top: parent.top; bottom: parent.bottom }
        width: 8
        color: Theme.accent
    }

    ContentNavigator {
        id: contentNavigator
        anchors { left: separator.right; right: parent.right; top: parent.top; bottom: playerBar.top }
    }

    PlayerBar {
        id: playerBar
        anchors { left: separator.right; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
    }

    AppShortcuts {
        anchors.fill: contentNavigator
        navigator: contentNavigator
    }

    RootNavigator {
        id: rootNavigator
    }

    Component.onCompleted: AppProviders.navigation.registerNavigators(contentNavigator.handle,
                                                                          rootNavigator.handle)
}
