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

    // Follows `page` and `below` frame by frame until the navigator rests: the largest offsets
    // of `page` and whether `below` ever left its place.
    function followTransition(page, below) {
        const seen = { x: 0, y: 0, belowMoved: false };
        tryVerify(() => {
            if (!navigator().busy)
                return true; // a popped page is gone by now
            seen.x = Math.max(seen.x, Math.abs(page.x));
            seen.y = Math.max(seen.y, page.y);
            seen.belowMoved = seen.belowMoved || below.x !== 0 || below.opacity !== 1;
            return false;
        });
        return seen;
    }

    // The search page is a full-screen dialog: it rises over the page it covers, which stays in
    // place, and sinks back on Back. Other pages slide in from the side.
    function test_searchRisesFromBelowOtherPagesSlideIn_data() {
        return [
            { tag: "search", name: "/search", argument: "abc", rises: true },
            { tag: "range", name: "/range", argument: 2, rises: false },
        ];
    }
    function test_searchRisesFromBelowOtherPagesSlideIn(data) {
        const below = navigator().currentItem;
        AppProviders.navigation.pushNamed(data.name, data.argument);
        const page = navigator().currentItem;
        compare(page.route.name, data.name);
        verify(navigator().busy, "the page animates in");
        const pushed = followTransition(page, below);
        compare(pushed.y > 0, data.rises, "rises from below");
        compare(pushed.x > 0, !data.rises, "slides in from the side");
        compare(pushed.belowMoved, !data.rises, "the covered page stays under a dialog");
        compare(page.y, 0);
        compare(page.x, 0);

        currentBar().backRequested();
        verify(navigator().busy, "the page animates out");
        const popped = followTransition(page, below);
        compare(popped.y > 0, data.rises, "sinks back");
        compare(popped.x > 0, !data.rises, "slides out to the side");
        compare(popped.belowMoved, !data.rises);
        compare(navigator().currentItem, below);
        compare(below.x, 0);
        compare(below.opacity, 1);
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
