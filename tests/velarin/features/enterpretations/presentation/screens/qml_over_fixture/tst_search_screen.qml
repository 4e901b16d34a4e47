import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// The search screen over the small fixture, whose matches are known: "رحمة" stands in three
// verses and the explanation of range 21, "قول" in verses of ranges 22 and 23 (and of 24 and 40,
// which have no Chinese translation), "唯一词" only in an English translation.
TestCase {
    id: testCase
    name: "SearchScreenOverFixture"
    width: 1024
    height: 768
    when: windowShown
    visible: true // the screen asks for more only while it is visible

    readonly property string vowelMarksOnly: "\u064E\u064F\u0650\u0651"

    // A card far taller than the 600 px look-ahead, so that one card fills the view.
    Component {
        id: tallCard
        Rectangle {
            required property var range
            width: 300
            height: 1500
            color: "lightgrey"
        }
    }

    Component {
        id: searchScreen
        SearchScreen {
            width: 700
            height: 600
        }
    }

    function init() {
        testApp.clearRequests();
    }

    function openSearch(query, properties) {
        return createTemporaryObject(searchScreen, testCase,
                                     Object.assign({ query: query }, properties || {}));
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

    function rangeIdsOf(screen) {
        return cardsOf(screen).map(card => card.range.id);
    }

    function dotsOf(screen) {
        return findChild(screen, "moreLoading");
    }

    function countShownBy(screen) {
        return findChild(screen, "searchResultCount").text;
    }

    // The count request, then one search per match and the empty one that ends the list.
    function requestsFor(query, matches) {
        const requests = ["searchResultCount " + query];
        for (let offset = 0; offset <= matches; ++offset)
            requests.push("search 1 " + offset + " " + query);
        return requests;
    }

    function maxOffsetOf(list) {
        return Math.max(0, list.contentHeight - list.height);
    }

    // A view with room for every card: the matches come, and the end, without any scrolling.
    function test_showsTheCountAndEveryMatch_data() {
        return [
            { tag: "no match", query: "唯一词", rangeIds: [] },
            { tag: "one range, however many of its texts match", query: "رحمة", rangeIds: [21] },
            { tag: "the same word typed with vowel marks", query: "رَحْمَةٌ", rangeIds: [21] },
            { tag: "two ranges", query: "قول", rangeIds: [22, 23] },
            { tag: "vowel marks only: every range", query: vowelMarksOnly,
              rangeIds: [10, 21, 22, 23] },
        ];
    }
    function test_showsTheCountAndEveryMatch(data) {
        const screen = openSearch(data.query, { height: 3000 });
        tryCompare(dotsOf(screen), "visible", false);
        compare(countShownBy(screen), String(data.rangeIds.length));
        compare(rangeIdsOf(screen), data.rangeIds);
        compare(testApp.rangeRequests, requestsFor(data.query, data.rangeIds.length));
        compare(screen.list.contentY, 0, "nothing scrolled");

        wait(100);
        compare(testApp.rangeRequests.length, data.rangeIds.length + 2, "nothing after the end");
    }

    function test_headerBarHoldsTitleAndCount() {
        const screen = openSearch("قول");
        tryCompare(dotsOf(screen), "visible", false);
        const bar = findChild(screen, "searchResultsBar");
        const title = findChild(screen, "searchResultsTitle");
        const count = findChild(screen, "searchResultCount");
        compare(title.text, AppProviders.localization.text("Search_results"));
        verify(title.mapToItem(bar, 0, 0).x < bar.width / 4, "the title at the start");
        const countEnd = count.mapToItem(bar, count.width, 0).x;
        verify(countEnd > bar.width * 3 / 4, "the count at the end");
        for (const text of [title, count]) {
            verify(Qt.colorEqual(text.color, "white"));
            compare(text.font.pixelSize, Theme.bodyMedium.pixelSize);
            compare(text.lineHeight, Math.round(1.2 * Theme.bodyMedium.pixelSize));
        }
        const barTop = bar.mapToItem(screen.list.contentItem, 0, 0);
        compare(barTop.x, 20);
        compare(barTop.y, 20);
        compare(bar.width, screen.list.width - 40);
        const firstCard = cardsOf(screen)[0];
        compare(firstCard.mapToItem(screen.list.contentItem, 0, 0).y, 20 + bar.height + 20);
    }

    function test_theCountComesBeforeTheFirstMatch() {
        testApp.holdRangeAnswersTo("search");
        const screen = openSearch("قول");
        tryCompare(findChild(screen, "searchResultCount"), "text", "2");
        compare(cardsOf(screen).length, 0);
        verify(dotsOf(screen).visible);
        testApp.releaseRangeAnswers();
        tryCompare(dotsOf(screen), "visible", false);
        compare(rangeIdsOf(screen), [22, 23]);
    }

    function test_nothingIsAskedAfterTheEnd() {
        const screen = openSearch("قول");
        tryCompare(dotsOf(screen), "visible", false);
        testApp.clearRequests();

        const list = screen.list;
        screen.height = 200;
        list.contentY = maxOffsetOf(list);
        wait(50);
        list.contentY = 0;
        list.contentY = maxOffsetOf(list);
        screen.height = 1400;
        wait(100);
        compare(testApp.rangeRequests, []);
    }

    // One tall card fills the view; the next is asked for only near the end, and a match that
    // arrives while the reader scrolls joins the list without moving it.
    function test_matchesArriveWhileScrolling() {
        const query = vowelMarksOnly;
        const screen = openSearch(query, { rangeCard: tallCard });
        const list = screen.list;
        tryVerify(() => cardsOf(screen).length === 1);
        wait(100);
        compare(testApp.rangeRequests, requestsFor(query, 0).slice(0, 2),
                "one card fills the view: no second search");

        testApp.holdRangeAnswersTo("search");
        list.contentY = maxOffsetOf(list) - 601;
        wait(50);
        compare(testApp.rangeRequests.length, 2, "601 px from the end is too far");
        list.contentY = maxOffsetOf(list) - 599;
        tryCompare(testApp, "rangeRequests", requestsFor(query, 1).slice(0, 3));

        // While the answer is on its way the reader scrolls on: no second request for it.
        for (const offset of [maxOffsetOf(list), 100, maxOffsetOf(list) - 10])
            list.contentY = offset;
        wait(100);
        compare(testApp.rangeRequests.length, 3);
        verify(dotsOf(screen).visible);

        const position = list.contentY;
        testApp.releaseRangeAnswers();
        tryVerify(() => cardsOf(screen).length === 2);
        compare(list.contentY, position, "the arrival leaves the reader where they were");
        wait(100);
        compare(testApp.rangeRequests.length, 3, "the new card pushes the end away again");

        tryVerify(() => {
            list.contentY = maxOffsetOf(list);
            return !dotsOf(screen).visible;
        });
        compare(rangeIdsOf(screen), [10, 21, 22, 23]);
        compare(testApp.rangeRequests, requestsFor(query, 4));
    }

    // The mend: a taller view asks for the match it now has room for, without any scrolling.
    function test_aTallerViewAsksForTheNextMatch() {
        const screen = openSearch("قول", { rangeCard: tallCard });
        tryVerify(() => cardsOf(screen).length === 1);
        wait(50);
        compare(testApp.rangeRequests.length, 2);

        screen.height = screen.list.contentHeight - 599;
        tryVerify(() => cardsOf(screen).length === 2);
        compare(screen.list.contentY, 0);
    }

    // The cards mark what the search matched: in the verses as shown, with their vowel marks, and
    // in the translation's texts, a traditional query through its simplified form.
    function test_cardsMarkWhatWasMatched_data() {
        return [
            { tag: "a word in the verses and the explanation", query: "رحمة",
              verse: true, section: "رحمة" },
            { tag: "traditional characters, marked in their simplified form", query: "這部經",
              verse: false, section: "这部经" },
        ];
    }
    function test_cardsMarkWhatWasMatched(data) {
        const screen = openSearch(data.query, { height: 3000 });
        tryCompare(dotsOf(screen), "visible", false);
        const card = cardsOf(screen)[0];
        compare(card.range.id, 21);
        const mark = "background-color:#ffd59e";
        const paragraph = findChild(card, "paragraph");
        compare(paragraph.text.indexOf(mark) >= 0, data.verse, "the verses' marks");
        if (data.verse)
            verify(paragraph.text.indexOf(mark + "\">رَحۡمَة\u08F1</span>") >= 0, paragraph.text);
        const sections = [];
        for (const section of findChildren(card, "content"))
            if (section.text.indexOf(mark) >= 0)
                sections.push(section.text);
        verify(sections.length > 0, "a section is marked");
        verify(sections.some(text => text.indexOf(mark + "\">" + data.section + "</span>") >= 0),
               sections.join("\n"));
    }

    function findChildren(parent, objectName) {
        const found = [];
        const visit = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.objectName === objectName)
                    found.push(child);
                visit(child);
            }
        };
        visit(parent);
        return found;
    }
}
