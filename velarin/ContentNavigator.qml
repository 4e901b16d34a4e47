import QtQuick
import QtQuick.Controls
import Velarin

// The navigator of the content area. Every page is a routed screen under the application bar;
// "/chapter" replaces the whole history at once, the other routes are pushed on top. A
// full-screen dialog ("/search") rises from below over the page it covers, which stays in place,
// and sinks back when closed; the other pages slide in from the side. The navigator creates, and
// so owns, each page, and the settings sheet that covers them: the sheet outlives the page it
// was opened from, and replacing the whole history closes it.
StackView {
    id: navigator

    clip: true

    // Whether the page that comes on top, or goes away from the top, is a full-screen dialog.
    // Set before every operation; the transitions read it.
    property bool dialogMotion: false
    // What the navigation service asks of this navigator.
    readonly property NavigatorHandle handle: NavigatorHandle {
        view: navigator
        onPushRequested: route => navigator.pushRoute(route)
        onReplaceAllRequested: route => navigator.replaceAllWith(route)
        onBackRequested: navigator.goBack()
    }
    readonly property int slideDuration: 200
    readonly property int riseDuration: 300

    Component {
        id: customScreen
        CustomScreen {}
    }

    Component {
        id: settingsSheet
        SettingsBottomSheet {}
    }

    function openSettingsSheet() {
        return settingsSheet.createObject(navigator);
    }

    function closeSheets() {
        for (let i = 0; i < children.length; ++i) {
            if (children[i].coversContent === true)
                children[i].close();
        }
    }

    function isDialog(route) {
        return route.transition === AppRouter.FullScreenDialog;
    }

    function operationFor(route) {
        return route.transition === AppRouter.None ? StackView.Immediate : StackView.PushTransition;
    }

    function pushRoute(route) {
        dialogMotion = isDialog(route);
        push(customScreen, { route: route }, operationFor(route));
    }

    function replaceAllWith(route) {
        closeSheets();
        dialogMotion = isDialog(route);
        replace(null, customScreen, { route: route }, operationFor(route));
    }

    // Removes the top page, the way it came.
    function goBack() {
        if (depth < 2)
            return;
        dialogMotion = isDialog(currentItem.route);
        pop();
    }

    // The page on top: from the side, or from below for a dialog.
    pushEnter: Transition {
        NumberAnimation {
            property: "x"
            from: navigator.dialogMotion ? 0 : 0.5 * navigator.width
            to: 0
            duration: navigator.slideDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "y"
            from: navigator.dialogMotion ? navigator.height : 0
            to: 0
            duration: navigator.dialogMotion ? navigator.riseDuration : 0
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "opacity"
            from: navigator.dialogMotion ? 1 : 0
            to: 1
            duration: navigator.slideDuration
            easing.type: Easing.OutCubic
        }
    }

    // The page covered: slides away, or stays put under a dialog.
    pushExit: Transition {
        NumberAnimation {
            property: "x"
            from: 0
            to: navigator.dialogMotion ? 0 : -0.5 * navigator.width
            duration: navigator.dialogMotion ? navigator.riseDuration : navigator.slideDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "opacity"
            from: 1
            to: navigator.dialogMotion ? 1 : 0
            duration: navigator.slideDuration
            easing.type: Easing.OutCubic
        }
    }

    // The page uncovered: slides back, or is already in place under a dialog.
    popEnter: Transition {
        NumberAnimation {
            property: "x"
            from: navigator.dialogMotion ? 0 : -0.5 * navigator.width
            to: 0
            duration: navigator.dialogMotion ? navigator.riseDuration : navigator.slideDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "opacity"
            from: navigator.dialogMotion ? 1 : 0
            to: 1
            duration: navigator.slideDuration
            easing.type: Easing.OutCubic
        }
    }

    // The page leaving the top: to the side, or down for a dialog.
    popExit: Transition {
        NumberAnimation {
            property: "x"
            from: 0
            to: navigator.dialogMotion ? 0 : 0.5 * navigator.width
            duration: navigator.slideDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "y"
            from: 0
            to: navigator.dialogMotion ? navigator.height : 0
            duration: navigator.dialogMotion ? navigator.riseDuration : 0
            easing.type: Easing.InCubic
        }
        NumberAnimation {
            property: "opacity"
            from: 1
            to: navigator.dialogMotion ? 1 : 0
            duration: navigator.slideDuration
            easing.type: Easing.OutCubic
        }
    }

    onCurrentItemChanged: handle.pageChanged()

    Component.onCompleted: push(customScreen, { route: AppRouter.generateRoute("/", undefined) },
                                StackView.Immediate)
}
