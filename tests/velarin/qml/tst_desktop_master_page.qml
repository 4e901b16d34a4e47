import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "DesktopMasterPage"
    width: 1024
    height: 768
    when: windowShown

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    Component {
        id: toastHost
        ToastHost {}
    }

    property var page: null

    function init() {
        page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function currentBar() {
        return navigator().currentItem.appBar;
    }

    function test_startsWithChapterOneAndNoBackButton() {
        compare(navigator().depth, 1);
        compare(navigator().currentItem.route.name, "/");
        compare(navigator().currentItem.child.chapterNumber, 1);
        verify(!currentBar().canGoBack);
    }

    function test_backButtonOnlyAfterPushNamed() {
        AppProviders.navigation.pushNamed("/nowhere", 0);
        tryCompare(navigator(), "busy", false);
        compare(navigator().depth, 2);
        verify(currentBar().canGoBack);

        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", 2);
        compare(navigator().depth, 1);
        verify(!currentBar().canGoBack);
        compare(navigator().currentItem.child.chapterNumber, 2);
    }

    function test_backReturnsToTheCoveredPage() {
        const first = navigator().currentItem;
        AppProviders.navigation.pushNamed("/nowhere", 0);
        tryCompare(navigator(), "busy", false);
        currentBar().backRequested();
        tryCompare(navigator(), "busy", false);
        compare(navigator().depth, 1);
        compare(navigator().currentItem, first);
    }

    function test_unknownRouteNamesTheRoute() {
        AppProviders.navigation.pushNamed("/nowhere", 0);
        tryCompare(navigator(), "busy", false);
        const screen = navigator().currentItem;
        compare(findChild(screen.child, "message").text, "No route defined for /nowhere");
    }

    function test_chapterReplacesAtOnce() {
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", 3);
        verify(!navigator().busy);
        compare(navigator().currentItem.child.chapterNumber, 3);
    }

    function test_aSecondToastReplacesTheFirst() {
        const host = createTemporaryObject(toastHost, testCase);
        AppProviders.context.showToast("first");
        compare(host.message, "first");
        verify(host.showing);
        AppProviders.context.showToast("second");
        compare(host.message, "second");
        verify(host.showing);
        tryCompare(host, "showing", false, 3000);
    }
}
