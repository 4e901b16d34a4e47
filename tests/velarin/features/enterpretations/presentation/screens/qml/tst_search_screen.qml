import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// The search screen over the shipped content, opened the way the reader opens it.
TestCase {
    id: testCase
    name: "SearchScreen"
    width: 1024
    height: 768
    when: windowShown
    visible: true

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    function init() {
        testApp.clearRequests();
        AppProviders.chapterNumber.value = 1;
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function openMasterPage() {
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
    }

    function openSearch(query) {
        AppProviders.navigation.pushNamed("/search", query);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem;
        compare(page.route.name, "/search");
        return page.child;
    }

    function cardsOf(screen) {
        const column = findChild(screen, "rangeCards");
        const cards = [];
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].range !== undefined)
                cards.push(column.children[i]);
        }
        return cards;
    }

    function countShownBy(screen) {
        return findChild(screen, "searchResultCount").text;
    }

    // Scrolls `list` until `item` lies wholly inside it, near its top: cards above grow as their
    // verses arrive, so a click must wait until the item stays put.
    function bringIntoView(list, item) {
        tryVerify(() => {
            const topInContent = item.mapToItem(list.contentItem, 0, 0).y;
            list.contentY = Math.min(Math.max(0, list.contentHeight - list.height),
                                     Math.max(0, topInContent - 50));
            const top = item.mapToItem(list, 0, 0).y;
            return top >= 0 && top + item.height <= list.height;
        });
    }

    // Reads the results to their end the way a reader does, scrolling down.
    function scrollToTheEnd(screen) {
        const list = screen.list;
        tryVerify(() => {
            list.contentY = Math.max(0, list.contentHeight - list.height);
            return !findChild(screen, "moreLoading").visible;
        }, 10000);
    }

    function test_aChineseWordShowsItsTwoMatches() {
        openMasterPage();
        const screen = openSearch("真主");
        tryCompare(findChild(screen, "searchResultCount"), "text", "2");
        scrollToTheEnd(screen);
        compare(countShownBy(screen), "2");
        compare(cardsOf(screen).length, 2);
        compare(testApp.rangeRequests.filter(request => request.startsWith("search ")).length, 3);
    }

    // The stored verses carry no marks; the search drops the marks a reader types.
    function test_anArabicWordWithAndWithoutMarks() {
        openMasterPage();
        const plain = openSearch("الرحمن");
        tryCompare(findChild(plain, "searchResultCount"), "text", "33", 10000);
        tryVerify(() => cardsOf(plain).length > 0, 10000);
        const firstPlain = cardsOf(plain)[0].range.id;

        const marked = openSearch("الرَّحْمَٰنِ");
        tryCompare(findChild(marked, "searchResultCount"), "text", "33", 10000);
        tryVerify(() => cardsOf(marked).length > 0, 10000);
        compare(cardsOf(marked)[0].range.id, firstPlain);
    }

    function test_aMatchsSubjectOpensItsRangePage() {
        openMasterPage();
        const screen = openSearch("真主");
        scrollToTheEnd(screen);
        const card = cardsOf(screen)[1];
        const subject = findChild(card, "subjectButton");
        bringIntoView(screen.list, subject);
        mouseClick(subject);
        tryCompare(navigator(), "depth", 3);
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.route.name, "/range");
        compare(navigator().currentItem.child.rangeId, card.range.id);

        navigator().currentItem.appBar.backRequested();
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.child, screen, "back to the same results");
        compare(cardsOf(screen).length, 2);
    }
}
