import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// Every route name opens its screen with its argument: a route mapped to the wrong screen, or a
// screen type renamed or moved, fails here.
TestCase {
    id: testCase
    name: "Routes"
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

    function init() {
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function test_everyRouteNameOpensItsScreen_data() {
        return [
            { tag: "/", name: "/", argument: undefined, screen: ChapterScreen,
              property: "chapterNumber", value: 1 },
            { tag: "/chapter", name: "/chapter", argument: 3, screen: ChapterScreen,
              property: "chapterNumber", value: 3 },
            { tag: "/range", name: "/range", argument: 2, screen: RangeNavigatorScreen,
              property: "rangeId", value: 2 },
            { tag: "/search", name: "/search", argument: "真主", screen: SearchScreen,
              property: "query", value: "真主" },
            { tag: "unknown", name: "/nowhere", argument: 0, screen: NoRouteScreen,
              property: "routeName", value: "/nowhere" },
        ];
    }
    function test_everyRouteNameOpensItsScreen(data) {
        AppProviders.navigation.pushNamed(data.name, data.argument);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem;
        compare(page.route.name, data.name);
        verify(page.child instanceof data.screen, String(page.child));
        compare(page.child[data.property], data.value);
    }
}
