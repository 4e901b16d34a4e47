import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The host window: frameless, drawn by the application, resized by grips along its edges. Until
// start-up has finished it shows the splash; then the master page with the drawer and the
// content navigator, which is built behind the splash as soon as the services are ready.
ApplicationWindow {
    id: window

    flags: Qt.Window | Qt.FramelessWindowHint
    width: 1024
    height: 768
    minimumWidth: 1024
    minimumHeight: 768
    color: "transparent"
    visible: false

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    Material.primary: Theme.barColor
    font.family: Theme.defaultFamily

    Binding {
        target: Theme
        property: "screenSize"
        value: Qt.size(window.width, window.height)
    }

    Loader {
        anchors.fill: parent
        active: AppProviders.servicesReady
        enabled: AppProviders.started
        sourceComponent: DesktopMasterPage {}
    }

    // Gone once started, so that its hidden controls never reach a screen reader.
    Loader {
        anchors.fill: parent
        active: !AppProviders.started
        sourceComponent: SplashView {}
    }

    WindowResizeGrips {
        z: 1
    }

    ToastHost {}
}
