import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// The application bar's search field, on the bar of the first page of the content navigator.
TestCase {
    id: testCase
    name: "CustomAppBar"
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

    Component {
        id: toastHost
        ToastHost {}
    }

    property var toasts: null

    function init() {
        toasts = createTemporaryObject(toastHost, testCase);
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
        tryCompare(navigator(), "busy", false);
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function firstBar() {
        return navigator().get(0).appBar;
    }

    function field(bar) {
        return findChild(bar, "searchField");
    }

    function openField(bar) {
        mouseClick(findChild(bar, "searchButton"));
        verify(bar.isSearching);
        tryVerify(() => field(bar).activeFocus);
        waitForRendering(bar); // the close button moves the search button: click where it is now
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character === " " ? Qt.Key_Space : character);
    }

    function submit(bar, how) {
        if (how === "Enter")
            keyClick(Qt.Key_Return);
        else
            mouseClick(findChild(bar, "searchButton"));
    }

    function test_theSearchButtonFirstOnlyOpensTheField() {
        const bar = firstBar();
        verify(!field(bar).visible);
        verify(findChild(bar, "appBarTitle").visible);
        verify(!findChild(bar, "closeSearchButton").visible);

        openField(bar);
        verify(field(bar).visible);
        verify(!findChild(bar, "appBarTitle").visible);
        verify(findChild(bar, "closeSearchButton").visible);
        compare(field(bar).placeholderText, AppProviders.localization.text("Search") + "..");
        compare(navigator().depth, 1, "opening the field opens no page");
    }

    function test_submittingOpensTheResultsForTheTypedText_data() {
        return [
            { tag: "Enter", how: "Enter", text: "abc" },
            { tag: "search button", how: "button", text: "abc" },
            { tag: "two spaces, by Enter", how: "Enter", text: "  " },
            { tag: "two spaces, by the search button", how: "button", text: "  " },
        ];
    }
    function test_submittingOpensTheResultsForTheTypedText(data) {
        const bar = firstBar();
        openField(bar);
        typeText(data.text);
        compare(field(bar).text, data.text);
        submit(bar, data.how);

        tryCompare(navigator(), "depth", 2);
        const page = navigator().currentItem;
        compare(page.route.name, "/search");
        compare(page.child.query, data.text);
        verify(!page.appBar.isSearching, "the new page's bar starts in normal mode");
        compare(page.appBar.searchText, "");
        verify(bar.isSearching, "the bar underneath stays in search mode");
        compare(bar.searchText, data.text);
        verify(!toasts.showing);
    }

    // A pasted text longer than a search can take is cut to 200 characters.
    function test_theFieldTakesAtMost200Characters() {
        const bar = firstBar();
        openField(bar);
        field(bar).insert(0, "真".repeat(20000));
        compare(field(bar).text.length, 200);
        typeText("a");
        compare(field(bar).text, "真".repeat(200));
        submit(bar, "Enter");
        tryCompare(navigator(), "depth", 2);
        compare(navigator().currentItem.child.query, "真".repeat(200));
    }

    // Vowel marks and tatweel alone search nothing: searched, they would find every range.
    function test_anEmptyFieldAsksForAText_data() {
        return [
            { tag: "Enter", how: "Enter", text: "" },
            { tag: "search button", how: "button", text: "" },
            { tag: "vowel marks, by Enter", how: "Enter", text: "\u064E\u0651\u064B" },
            { tag: "tatweel, by the search button", how: "button", text: "\u0640\u0640" },
        ];
    }
    function test_anEmptyFieldAsksForAText(data) {
        const bar = firstBar();
        openField(bar);
        field(bar).insert(0, data.text);
        submit(bar, data.how);
        compare(toasts.message, AppProviders.localization.text("enter_search_text"));
        verify(toasts.showing);
        wait(100);
        compare(navigator().depth, 1, "no page opens");
        verify(bar.isSearching);
    }

    function test_closingTheFieldKeepsTheText_data() {
        return [
            { tag: "Escape", how: "Escape" },
            { tag: "close button", how: "button" },
        ];
    }
    function test_closingTheFieldKeepsTheText(data) {
        const bar = firstBar();
        openField(bar);
        typeText("abc");
        if (data.how === "Escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(findChild(bar, "closeSearchButton"));
        verify(!bar.isSearching);
        verify(findChild(bar, "appBarTitle").visible);
        verify(!field(bar).visible);
        compare(navigator().depth, 1);

        openField(bar);
        compare(field(bar).text, "abc");
        submit(bar, "button");
        tryCompare(navigator(), "depth", 2);
        compare(navigator().currentItem.child.query, "abc");
    }
}
