import QtQuick
import QtTest
import Velarin

// A search whose later requests fail: what was shown stays, and a message takes the place of the
// loading dots.
// In a file of its own, as the failing repository stays failing for the rest of the file.
TestCase {
    id: testCase
    name: "SearchScreenFailure"
    width: 1024
    height: 768
    when: windowShown
    visible: true

    Component {
        id: searchScreen
        SearchScreen {
            width: 700
            height: 600
            query: "قول"
        }
    }

    function test_aFailedSearchKeepsTheMatchesShownAndSaysSo() {
        testApp.holdRangeAnswersTo("search");
        const screen = createTemporaryObject(searchScreen, testCase);
        tryCompare(findChild(screen, "searchResultCount"), "text", "2");
        tryCompare(testApp, "rangeRequests", ["searchResultCount قول", "search 1 0 قول"]);
        testApp.failRangeAnswersTo("search");
        testApp.releaseRangeAnswers();
        wait(100);
        compare(findChild(screen, "rangeCards").children.length, 1, "only the Repeater");
        verify(!findChild(screen, "moreLoading").visible);
        verify(findChild(screen, "searchFailedMessage").visible);
        compare(findChild(screen, "searchResultCount").text, "2");

        screen.height = 300;
        screen.list.contentY = screen.list.contentHeight - screen.list.height;
        screen.height = 900;
        wait(100);
        compare(testApp.rangeRequests.length, 2, "the failed search asks for nothing more");
    }
}
