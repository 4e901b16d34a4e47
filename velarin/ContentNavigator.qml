import QtQuick
import QtQuick.Controls
import Velarin

// The navigator of the content area. Every page is a routed screen under the application bar;
// "/chapter" replaces the whole history at once, the other routes are pushed on top. The
// navigator creates, and so owns, each page.
StackView {
    id: navigator

    clip: true

    Component {
        id: customScreen
        CustomScreen {}
    }

    function operationFor(route) {
        return route.transition === AppRouter.None ? StackView.Immediate : StackView.PushTransition;
    }

    function pushNamed(name, argument) {
        const route = AppRouter.generateRoute(name, argument);
        push(customScreen, { route: route }, operationFor(route));
    }

    function pushNamedAndRemoveAll(name, argument) {
        const route = AppRouter.generateRoute(name, argument);
        replace(null, customScreen, { route: route }, operationFor(route));
    }

    Component.onCompleted: push(customScreen, { route: AppRouter.generateRoute("/", undefined) },
                                StackView.Immediate)
}
