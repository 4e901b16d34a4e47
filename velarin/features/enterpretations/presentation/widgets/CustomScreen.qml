import QtQuick
import QtQuick.Controls
import Velarin

// A routed page: the application bar above the screen the route names. The bar offers Back only
// when the navigator holds a page below this one.
Page {
    id: screen

    // What the router made of the route: the screen, its arguments and how it enters.
    required property route route
    readonly property Item child: body.item
    readonly property alias appBar: appBar

    // The page on top holds the keyboard, not a control on a page it covers.
    StackView.onActivated: forceActiveFocus()

    background: Rectangle {
        color: Theme.pageBackground
    }

    header: CustomAppBar {
        id: appBar
        title: AppProviders.localization.text("Quran_tafsir")
        canGoBack: screen.StackView.index > 0
        onBackRequested: screen.StackView.view.goBack()
    }

    RoutedScreen {
        id: body
        anchors.fill: parent
        route: screen.route
        current: screen.StackView.status === StackView.Active
    }
}
