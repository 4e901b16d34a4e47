import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "RangeScreen"
    width: 1024
    height: 768
    when: windowShown
    visible: true

    Component {
        id: rangePage
        RangeNavigatorScreen {
            width: 700
            height: 600
        }
    }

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

    function cleanup() {
        testApp.releaseRangeAnswers();
        testApp.stopFailing();
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function openMasterPage() {
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
    }

    function shown(page) {
        return !page.rangeScreen.loading;
    }

    // Scrolls `list` to its end until `item` lies wholly inside it: cards grow as their verses
    // arrive, so a click must wait until the end stays put.
    function bringIntoView(list, item) {
        tryVerify(() => {
            list.contentY = Math.max(0, list.contentHeight - list.height);
            const top = item.mapToItem(list, 0, 0).y;
            return top >= 0 && top + item.height <= list.height;
        });
    }

    function arrowsOf(page) {
        return findChild(page, "rangeArrows");
    }

    // Opens the range page of `rangeId` and waits until its arrows are up.
    function openRange(rangeId, properties) {
        const page = createTemporaryObject(rangePage, testCase,
                                           Object.assign({ rangeId: rangeId }, properties || {}));
        tryVerify(() => shown(page));
        tryCompare(arrowsOf(page), "visible", true);
        return page;
    }

    function test_arrowsAtTheEdgesOfTheChapter_data() {
        return [
            { tag: "first range of chapter 2", rangeId: 2, previous: false, next: true },
            { tag: "a middle range", rangeId: 20, previous: true, next: true },
            { tag: "last range of chapter 2, chapter 3 next", rangeId: 41, previous: true,
              next: false },
            { tag: "the only range of chapter 114", rangeId: 556, previous: false, next: false },
        ];
    }
    function test_arrowsAtTheEdgesOfTheChapter(data) {
        const page = openRange(data.rangeId);
        compare(findChild(page, "previousRangeButton").enabled, data.previous);
        compare(findChild(page, "nextRangeButton").enabled, data.next);
    }

    function test_steppingShowsTheNeighbourInPlace_data() {
        return [
            { tag: "forward", rangeId: 2, click: "nextRangeButton", shows: 3 },
            { tag: "back", rangeId: 41, click: "previousRangeButton", shows: 40 },
        ];
    }
    function test_steppingShowsTheNeighbourInPlace(data) {
        const page = openRange(data.rangeId);
        mouseClick(findChild(page, data.click));
        compare(page.shownRangeId, data.shows);
        tryVerify(() => shown(page) && page.rangeScreen.shownRange.id === data.shows);
        tryVerify(() => testApp.liveEntries("range") === 1, 1000,
                  "the range stepped away from is disposed");
    }

    function test_aDisabledArrowDoesNothing() {
        const page = openRange(2);
        mouseClick(findChild(page, "previousRangeButton"));
        wait(50);
        compare(page.shownRangeId, 2);
    }

    function test_arrowsAppearOnlyOnceTheChaptersRangesAreRead() {
        testApp.holdRangeAnswersTo("getChapterRanges");
        const page = createTemporaryObject(rangePage, testCase, { rangeId: 2 });
        tryVerify(() => shown(page));
        tryVerify(() => testApp.rangeRequests.indexOf("getChapterRanges 2") >= 0);
        verify(findChild(page, "rangeCard").visible);
        wait(100);
        verify(!arrowsOf(page).visible, "no arrows before the chapter's ranges are read");

        testApp.releaseRangeAnswers();
        tryCompare(arrowsOf(page), "visible", true);
    }

    function test_aStepScrollsBackToTheTopInAnEaseOut() {
        const page = openRange(2, { height: 200 });
        const list = page.list;
        tryVerify(() => list.contentHeight - list.height > 100, 1000, "the page must scroll");
        list.contentY = list.contentHeight - list.height;
        const start = list.contentY;
        const offsets = [];
        const record = () => offsets.push(list.contentY);
        list.contentYChanged.connect(record);

        const stepped = Date.now();
        mouseClick(findChild(page, "nextRangeButton"));
        tryCompare(list, "contentY", 0, 2000);
        const took = Date.now() - stepped;
        list.contentYChanged.disconnect(record);

        verify(took >= 280, "animated over 300 ms, took " + took);
        verify(offsets.length >= 3, "moved in steps: " + offsets);
        // A pixel of jitter is the list snapping to whole pixels while the new range lays out.
        verify(offsets.every((offset, i) => offset <= (i === 0 ? start : offsets[i - 1]) + 1),
               "always upwards: " + offsets);
        tryVerify(() => shown(page) && page.rangeScreen.shownRange.id === 3);
        compare(list.contentY, 0);
    }

    function test_theRangesChapterIsMarkedOnceTheRangeIsShown() {
        testApp.holdRangeAnswersTo("getSingle");
        const page = createTemporaryObject(rangePage, testCase, { rangeId: 556 });
        wait(50);
        compare(AppProviders.chapterNumber.value, 1);
        testApp.releaseRangeAnswers();
        tryCompare(AppProviders.chapterNumber, "value", 114);
    }

    function test_backLeavesTheRangePage() {
        openMasterPage();
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", 2);
        const chapterPage = navigator().currentItem;
        AppProviders.navigation.pushNamed("/range", 2);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem.child;
        tryCompare(arrowsOf(page), "visible", true);

        bringIntoView(page.list, arrowsOf(page));
        mouseClick(findChild(page, "nextRangeButton"));
        tryVerify(() => shown(page) && page.rangeScreen.shownRange.id === 3);
        compare(navigator().depth, 2, "a step pushes no page");

        navigator().currentItem.appBar.backRequested();
        tryCompare(navigator(), "busy", false);
        compare(navigator().depth, 1);
        compare(navigator().currentItem, chapterPage);
    }

    function test_theChapterButtonOpensTheChapterOnTop() {
        openMasterPage();
        AppProviders.navigation.pushNamed("/range", 2);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem.child;
        tryVerify(() => shown(page));
        compare(findChild(page, "chapterButtonText").text, "2- SURATUL BAƘARA");

        mouseClick(findChild(page, "chapterButton"));
        tryCompare(navigator(), "busy", false);
        compare(navigator().depth, 3);
        compare(navigator().currentItem.route.name, "/chapter");
        compare(navigator().currentItem.child.chapterNumber, 2);
        verify(navigator().currentItem.appBar.canGoBack);
    }

    function test_goToVerseFromTheRangePageOpensAnotherPage() {
        openMasterPage();
        AppProviders.navigation.pushNamed("/range", 41);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem.child;
        tryVerify(() => shown(page));
        const input = findChild(page, "rangeGoToVerse");
        compare(findChild(input, "verseField").placeholderText,
                AppProviders.localization.text("Goto_aya") + " (1-286)");
        findChild(input, "verseField").text = "5";
        mouseClick(findChild(input, "goToVerseButton"));
        tryCompare(navigator(), "depth", 3);
        compare(navigator().currentItem.child.rangeId, 2);
    }

    // A read that fails says so in place of the loading dots, with a button that reads again.
    function test_aRangeThatCannotBeReadSaysSoAndReadsAgain() {
        testApp.failRangeAnswersTo("getSingle");
        const page = createTemporaryObject(rangePage, testCase, { rangeId: 2 });
        const notice = findChild(page, "rangeFailed");
        tryVerify(() => notice.visible);
        verify(!findChild(page, "rangeLoading").visible);
        verify(!findChild(page, "rangeCard").visible);
        verify(!arrowsOf(page).visible);

        testApp.stopFailing();
        mouseClick(notice.retryButton);
        tryVerify(() => findChild(page, "rangeCard").visible);
        tryCompare(arrowsOf(page), "visible", true);
        verify(!notice.visible);
        compare(testApp.rangeRequests, ["getSingle 2", "getSingle 2", "getChapterRanges 2"]);
    }

    function test_aRangeThatDoesNotExistSaysSoAgainAfterARetry() {
        const page = createTemporaryObject(rangePage, testCase, { rangeId: 999999 });
        const notice = findChild(page, "rangeFailed");
        tryVerify(() => notice.visible);
        mouseClick(notice.retryButton);
        tryCompare(testApp, "rangeRequests", ["getSingle 999999", "getSingle 999999"]);
        tryVerify(() => notice.visible);
        verify(!findChild(page, "rangeLoading").visible);
    }
}
