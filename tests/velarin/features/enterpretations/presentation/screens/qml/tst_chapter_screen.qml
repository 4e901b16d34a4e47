import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "ChapterScreen"
    width: 1024
    height: 768
    when: windowShown
    visible: true // the screens decide what to load from what is visible

    // A card far taller than the 600 px look-ahead, so that one card fills the view.
    Component {
        id: tallCard
        Rectangle {
            required property var range
            objectName: "tallCard"
            width: 300
            height: 1500
            color: "lightgrey"
        }
    }

    Component {
        id: chapterScreen
        ChapterScreen {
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
        AppProviders.fontSize.chooseIndex(2);
    }

    function cleanup() {
        testApp.stopFailing();
    }

    function rangeRequestsOf(chapterNumber) {
        return testApp.rangeRequests.filter(request => request.startsWith("get " + chapterNumber + " "));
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

    function arrowsOf(screen) {
        return findChild(screen, "chapterArrows");
    }

    function loadedCardCount(screen) {
        return findChild(screen, "rangeCards").children.length - 1; // and the Repeater
    }

    function openMasterPage() {
        const page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
        return page;
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function openChapter(chapterNumber) {
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", chapterNumber);
        const screen = navigator().currentItem.child;
        tryVerify(() => screen.started && !findChild(screen, "chapterLoading").visible);
        return screen;
    }

    function test_oneRangeRequestAfterTheFirstFrameAndTheNextOnlyNearTheEnd() {
        const screen = createTemporaryObject(chapterScreen, testCase,
                                             { chapterNumber: 2, rangeCard: tallCard });
        compare(rangeRequestsOf(2), [], "nothing is asked before the first frame");
        tryCompare(AppProviders.chapterNumber, "value", 2);
        tryCompare(testApp, "rangeRequests", ["get 2 1 0"]);
        tryCompare(screen.list, "visible", true);
        tryVerify(() => loadedCardCount(screen) === 1);
        wait(100);
        compare(rangeRequestsOf(2), ["get 2 1 0"], "one card fills the view: no second request");
        verify(!arrowsOf(screen).visible);
        verify(findChild(screen, "moreLoading").visible);

        const list = screen.list;
        const maxOffset = list.contentHeight - list.height;
        list.contentY = maxOffset - 601;
        wait(50);
        compare(rangeRequestsOf(2), ["get 2 1 0"], "601 px from the end is too far");

        list.contentY = maxOffset - 599;
        tryCompare(testApp, "rangeRequests", ["get 2 1 0", "get 2 1 1"]);
        tryVerify(() => loadedCardCount(screen) === 2);
        wait(50);
        compare(testApp.rangeRequests.length, 2, "the new card pushes the end away again");
    }

    // The mend: a taller view asks for more even though nothing scrolled.
    function test_aTallerViewAsksForTheRangesItHasRoomFor() {
        const screen = createTemporaryObject(chapterScreen, testCase,
                                             { chapterNumber: 2, rangeCard: tallCard });
        tryVerify(() => loadedCardCount(screen) === 1);
        wait(50);
        compare(rangeRequestsOf(2).length, 1);

        screen.height = screen.list.contentHeight - 599;
        tryCompare(testApp, "rangeRequests", ["get 2 1 0", "get 2 1 1"]);
        compare(screen.list.contentY, 0, "nothing scrolled");
    }

    // The mend: a chapter whose cards don't fill the view still reaches its end and its
    // arrows, and asks for nothing more once there.
    function test_aShortChapterReachesItsEndWithoutScrolling_data() {
        return [
            { tag: "chapter 1, one range", chapterNumber: 1, requests: ["get 1 1 0", "get 1 1 1"] },
            { tag: "chapter 114, one range, a tall view", chapterNumber: 114, height: 1400,
              requests: ["get 114 1 0", "get 114 1 1"] },
        ];
    }
    function test_aShortChapterReachesItsEndWithoutScrolling(data) {
        const screen = createTemporaryObject(chapterScreen, testCase,
                                             { chapterNumber: data.chapterNumber,
                                               height: data.height || 600 });
        tryCompare(arrowsOf(screen), "visible", true);
        verify(!findChild(screen, "moreLoading").visible);
        compare(testApp.rangeRequests, data.requests);

        screen.height = 300;
        screen.list.contentY = screen.list.contentHeight - screen.list.height;
        screen.height = 900;
        wait(100);
        compare(testApp.rangeRequests, data.requests, "nothing is asked after the end");
    }

    function test_scrollingToTheEndReadsTheChapterAndThenAsksForNothingMore() {
        const screen = createTemporaryObject(chapterScreen, testCase, { chapterNumber: 2 });
        const list = screen.list;
        tryVerify(() => {
            list.contentY = Math.max(0, list.contentHeight - list.height);
            return arrowsOf(screen).visible;
        }, 30000);
        const requests = testApp.rangeRequests;
        compare(requests.length, 41, "40 ranges, then the empty answer");
        compare(requests[40], "get 2 1 40");
        compare(loadedCardCount(screen), 40);

        list.contentY = 0;
        list.contentY = list.contentHeight - list.height;
        screen.height = 2000;
        wait(100);
        compare(testApp.rangeRequests.length, 41);
    }

    // Scrolled by the mouse wheel, the list reaches its real end: the footer's arrows come wholly
    // into view (the content height once lagged the footer that appears at the end).
    function test_theWheelBringsTheArrowsAtTheEndWhollyIntoView() {
        openMasterPage();
        const screen = openChapter(36);
        const list = screen.list;
        const arrows = arrowsOf(screen);
        const atTheEnd = () => arrows.visible && list.contentY >= list.contentHeight - list.height - 1;
        for (let i = 0; i < 200 && !atTheEnd(); ++i) {
            for (let k = 0; k < 10; ++k)
                mouseWheel(list, 200, 300, 0, -120);
            wait(30);
        }
        waitForSettledList(list);
        for (let k = 0; k < 20; ++k)
            mouseWheel(list, 200, 300, 0, -120);
        tryVerify(() => !list.moving);
        const bottom = arrows.mapToItem(list, 0, arrows.height).y;
        verify(bottom <= list.height, "the arrows end at " + bottom + " of " + list.height);
    }

    function test_footerArrowsAtTheFirstAndLastChapter_data() {
        return [
            { tag: "chapter 1", chapterNumber: 1, previousEnabled: false, nextEnabled: true,
              click: "nextChapterButton", opens: 2 },
            { tag: "chapter 114", chapterNumber: 114, previousEnabled: true, nextEnabled: false,
              click: "previousChapterButton", opens: 113 },
        ];
    }
    function test_footerArrowsAtTheFirstAndLastChapter(data) {
        openMasterPage();
        AppProviders.navigation.pushNamed("/nowhere", 0);
        const screen = openChapter(data.chapterNumber);
        compare(navigator().depth, 1);
        tryCompare(arrowsOf(screen), "visible", true);
        const previous = findChild(screen, "previousChapterButton");
        const next = findChild(screen, "nextChapterButton");
        compare(previous.enabled, data.previousEnabled);
        compare(next.enabled, data.nextEnabled);

        bringIntoView(screen.list, arrowsOf(screen));
        const disabled = data.previousEnabled ? next : previous;
        mouseClick(disabled);
        compare(navigator().currentItem.child, screen, "a disabled arrow does nothing");

        mouseClick(findChild(screen, data.click));
        compare(navigator().depth, 1, "no page to go back to");
        compare(navigator().currentItem.child.chapterNumber, data.opens);
        verify(!navigator().currentItem.appBar.canGoBack);
        tryCompare(AppProviders.chapterNumber, "value", data.opens);
    }

    function test_aCoveredChapterKeepsItsScrollPosition() {
        openMasterPage();
        const screen = openChapter(2);
        tryVerify(() => screen.list.contentHeight - screen.list.height > 300);
        screen.list.contentY = 250;

        AppProviders.navigation.pushNamed("/range", 2);
        tryCompare(navigator(), "busy", false);
        compare(navigator().depth, 2);
        compare(navigator().get(0).child, screen);
        compare(testApp.liveEntries("chapter"), 1);

        navigator().currentItem.appBar.backRequested();
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.child, screen);
        compare(screen.list.contentY, 250);
    }

    // Opening a chapter whose page is still alive gives a fresh chapter: its ranges are read again
    // from the first, one card at a time, rather than all laid out at once from the living page's.
    function test_openingALivingChapterGivesAFreshOne_data() {
        return [
            { tag: "the drawer's row of the chapter shown", fromRange: false },
            { tag: "the range page's chapter button over the chapter", fromRange: true },
        ];
    }
    function test_openingALivingChapterGivesAFreshOne(data) {
        const page = openMasterPage();
        const screen = openChapter(2);
        tryVerify(() => {
            screen.list.contentY = Math.max(0, screen.list.contentHeight - screen.list.height);
            return loadedCardCount(screen) >= 3;
        });
        testApp.clearRequests();
        if (data.fromRange) {
            AppProviders.navigation.pushNamed("/range", 2);
            tryCompare(navigator(), "busy", false);
            const button = findChild(navigator().currentItem.child, "chapterButton");
            tryVerify(() => findChild(button, "chapterButtonText").text !== "");
            mouseClick(button);
            compare(navigator().depth, 3);
            compare(navigator().get(0).child, screen);
        } else {
            mouseClick(findChild(page, "drawer").chaptersMenu.row(2));
            compare(navigator().depth, 1);
        }

        const fresh = navigator().currentItem.child;
        verify(fresh !== screen);
        compare(fresh.chapterNumber, 2);
        compare(loadedCardCount(fresh), 0);
        tryVerify(() => fresh.started && loadedCardCount(fresh) >= 1);
        // The covered page may still ask for its next range meanwhile.
        verify(rangeRequestsOf(2).includes("get 2 1 0"), rangeRequestsOf(2));
    }

    // Waits until `list` stops growing: cards grow as their verses arrive.
    function waitForSettledList(list) {
        let last = -1;
        tryVerify(() => {
            const settled = list.contentHeight === last;
            last = list.contentHeight;
            wait(150);
            return settled;
        }, 10000);
    }

    function cardsOf(screen) {
        const cards = findChild(screen, "rangeCards");
        return Array.from(cards.children).filter(child => child.range !== undefined);
    }

    // How far the top of the view lies into `card`, as a share of its height.
    function shareAbove(list, card) {
        return (list.contentY - card.mapToItem(list.contentItem, 0, 0).y) / card.height;
    }

    // A new reading size or width reflows every card; the card at the top stays there, as far
    // into it as before.
    function test_theRangeAtTheTopStaysThere_data() {
        return [
            { tag: "larger reading size", sizeIndex: 4, width: 700 },
            { tag: "smaller reading size", sizeIndex: 0, width: 700 },
            { tag: "wider, as maximised", sizeIndex: 2, width: 1000 },
            { tag: "narrower, as restored", sizeIndex: 2, width: 450 },
        ];
    }
    function test_theRangeAtTheTopStaysThere(data) {
        const screen = createTemporaryObject(chapterScreen, testCase, { chapterNumber: 2 });
        const list = screen.list;
        tryVerify(() => screen.started && list.visible);
        tryVerify(() => {
            list.contentY = Math.max(0, list.contentHeight - list.height);
            return cardsOf(screen).length >= 4;
        }, 10000);
        waitForSettledList(list);
        const card = cardsOf(screen)[2];
        list.contentY = card.mapToItem(list.contentItem, 0, 0).y + 0.3 * card.height;
        const share = shareAbove(list, card);

        AppProviders.fontSize.chooseIndex(data.sizeIndex);
        screen.width = data.width;
        // Cards out of view take a new size after the ones in view.
        tryVerify(() => cardsOf(screen).every(
                      each => each.multiplier === AppProviders.fontSize.multiplier));
        waitForRendering(screen);
        wait(50);

        fuzzyCompare(shareAbove(list, card), share, 0.01);
    }

    // A new reading size is laid out in view first: the other rows follow one at a time, and a
    // card scrolled into view before its turn takes the size at once.
    function test_aNewReadingSizeReachesTheCardsInViewFirst() {
        const screen = createTemporaryObject(chapterScreen, testCase, { chapterNumber: 2 });
        const list = screen.list;
        tryVerify(() => screen.started && list.visible);
        tryVerify(() => {
            list.contentY = Math.max(0, list.contentHeight - list.height);
            return cardsOf(screen).length >= 4;
        }, 10000);
        waitForSettledList(list);
        const cards = cardsOf(screen);
        list.contentY = cards[2].mapToItem(list.contentItem, 0, 0).y;
        const before = AppProviders.fontSize.multiplier;

        AppProviders.fontSize.chooseIndex(4);
        const after = AppProviders.fontSize.multiplier;
        compare(cards[2].multiplier, after, "in view");
        compare(cards[0].multiplier, before, "far above the view");
        const introduction = findChild(screen, "informationBox").parent;
        compare(introduction.multiplier, before, "the introduction, far above the view");
        list.contentY = cards[0].mapToItem(list.contentItem, 0, 0).y;
        compare(cards[0].multiplier, after, "scrolled into view");

        tryVerify(() => cardsOf(screen).every(each => each.multiplier === after));
        tryCompare(introduction, "multiplier", after);
    }

    function test_goToVerseFromTheChapterOpensTheRangePage() {
        openMasterPage();
        const screen = openChapter(2);
        const input = findChild(screen, "chapterGoToVerse");
        findChild(input, "verseField").text = "٢٥٥";
        mouseClick(findChild(input, "goToVerseButton"));
        tryCompare(navigator(), "depth", 2);
        compare(navigator().currentItem.route.name, "/range");
        compare(navigator().currentItem.child.rangeId, 35);
    }

    // A read that fails says so in place of the loading dots, with a button, reached with Tab,
    // that reads again.
    function test_aChapterThatCannotBeReadSaysSoAndReadsAgain() {
        testApp.failChapterAnswersTo("getIntroduction");
        const screen = createTemporaryObject(chapterScreen, testCase, { chapterNumber: 2 });
        const notice = findChild(screen, "chapterFailed");
        tryVerify(() => notice.visible);
        verify(!findChild(screen, "chapterLoading").visible);
        verify(!screen.list.visible);
        compare(findChild(notice, "loadFailedText").text, "加载失败");
        compare(notice.retryButton.Accessible.name, "重试");

        testApp.stopFailing();
        screen.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        verify(notice.retryButton.activeFocus);
        keyClick(Qt.Key_Space);
        tryVerify(() => screen.list.visible);
        verify(!notice.visible);
        compare(testApp.chapterRequests,
                ["getSingle 2", "getIntroduction 2", "getSingle 2", "getIntroduction 2"]);
    }

    function test_aChapterThatDoesNotExistSaysSoAgainAfterARetry() {
        const screen = createTemporaryObject(chapterScreen, testCase, { chapterNumber: 115 });
        const notice = findChild(screen, "chapterFailed");
        tryVerify(() => notice.visible);
        mouseClick(notice.retryButton);
        tryCompare(testApp, "chapterRequests", ["getSingle 115", "getSingle 115"]);
        tryVerify(() => notice.visible);
        verify(!findChild(screen, "chapterLoading").visible);
    }

    // A range that cannot be read says so at the end of the list and is not asked for again
    // unbidden; the button reads it again, and the ranges after it follow as the reader scrolls.
    function test_aRangeThatCannotBeReadSaysSoAndTheNextOnesFollowARetry() {
        testApp.failRangeAnswersTo("get");
        const screen = createTemporaryObject(chapterScreen, testCase,
                                             { chapterNumber: 2, rangeCard: tallCard });
        const notice = findChild(screen, "moreFailed");
        tryVerify(() => notice.visible);
        verify(!findChild(screen, "moreLoading").visible);
        screen.list.contentY = Math.max(0, screen.list.contentHeight - screen.list.height);
        wait(200);
        compare(rangeRequestsOf(2), ["get 2 1 0"]);

        testApp.stopFailing();
        mouseClick(notice.retryButton);
        tryCompare(screen.list.cards.children, "length", 2);
        verify(!notice.visible);
        compare(rangeRequestsOf(2), ["get 2 1 0", "get 2 1 0"]);
        tryVerify(() => {
            screen.list.contentY = Math.max(0, screen.list.contentHeight - screen.list.height);
            return screen.list.cards.children.length === 3;
        });
        compare(rangeRequestsOf(2), ["get 2 1 0", "get 2 1 0", "get 2 1 1"]);
    }

    // Opened at a verse, the chapter reads ranges until the verse's: a failure on the way says
    // so in the middle, and the button goes on seeking.
    function test_aRangeThatCannotBeReadWhileSeekingAVerseSaysSo() {
        testApp.failRangeAnswersTo("get");
        const screen = createTemporaryObject(chapterScreen, testCase,
                                             { chapterNumber: 2, startVerse: 30 });
        const notice = findChild(screen, "chapterFailed");
        tryVerify(() => notice.visible);
        verify(!findChild(screen, "chapterLoading").visible);

        testApp.stopFailing();
        mouseClick(notice.retryButton);
        tryCompare(screen.list, "opacity", 1, 10000);
        verify(!notice.visible);
        compare(screen.list.cardAtTop().range.fromVerseNumber, 30);
    }

    function openChapterAt(chapterNumber, verse) {
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", { chapter: chapterNumber, verse: verse });
        const screen = navigator().currentItem.child;
        tryVerify(() => screen.started && screen.list.opacity === 1, 10000);
        return screen;
    }

    function cardAtTheTop(screen) {
        const list = screen.list;
        const card = list.cardAtTop();
        return { card: card, offset: list.contentYOf(card) - list.margin - list.contentY };
    }

    // A chapter opened at a verse shows the range that holds it at the top of the view, the
    // ranges above it read and in place; a verse past the chapter's end leaves it at its end.
    function test_aChapterOpensAtTheRangeOfAVerse_data() {
        return [
            { tag: "the first verse of a range", verse: 21, first: 21, atTop: true },
            { tag: "a verse inside a range", verse: 25, first: 21, atTop: true },
            { tag: "a range far down", verse: 255, first: 254, atTop: true },
            { tag: "past the end", verse: 999, first: 0, atTop: false },
        ];
    }
    function test_aChapterOpensAtTheRangeOfAVerse(data) {
        openMasterPage();
        const screen = openChapterAt(2, data.verse);
        const list = screen.list;
        if (data.atTop) {
            const top = cardAtTheTop(screen);
            compare(top.card.range.fromVerseNumber <= data.verse
                    && data.verse <= top.card.range.toVerseNumber, true);
            compare(top.card.range.fromVerseNumber, data.first);
            verify(Math.abs(top.offset) < 1, "at the top: " + top.offset);
            wait(200);
            compare(cardAtTheTop(screen).card, top.card, "it stays there as more ranges arrive");
            verify(Math.abs(cardAtTheTop(screen).offset) < 1);
        } else {
            verify(findChild(screen, "chapterArrows").visible);
        }
        verify(!findChild(screen, "continueReadingButton").visible);
    }

    // A place of the reader's own opens at its range with nothing before it read; the ranges
    // before it arrive as the reader scrolls up, each in front, the range in view staying where
    // it is; the introduction shows once the first range is in.
    function test_aPlaceOpensAtItsRangeAndTheRangesBeforeItFollowScrollingUp() {
        openMasterPage();
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter",
                                                      { chapter: 2, verse: 255, place: true });
        const screen = navigator().currentItem.child;
        const list = screen.list;
        tryVerify(() => screen.started && list.opacity === 1, 10000);
        const top = cardAtTheTop(screen);
        compare(top.card.range.fromVerseNumber, 254);
        verify(Math.abs(top.offset) < 1, "at the top: " + top.offset);
        const offsetsAsked = () => rangeRequestsOf(2).map(request => Number(request.split(" ")[3]));
        verify(testApp.rangeRequests.includes("getFromVerse 2 255 1"), testApp.rangeRequests);
        verify(!findChild(screen, "informationBox").visible);
        verify(!findChild(screen, "earlierLoading").visible, "no dots until one is on its way");
        wait(300);
        verify(offsetsAsked().every(offset => offset > 33), "nothing before it unasked");

        const inView = list.contentYOf(top.card) - list.contentY;
        list.contentY -= 5;
        tryVerify(() => offsetsAsked().includes(32));
        tryVerify(() => cardsOf(screen)[0].range.fromVerseNumber < 254);
        waitForSettledList(list);
        compare(cardsOf(screen).indexOf(top.card) > 0, true);
        fuzzyCompare(list.contentYOf(top.card) - list.contentY, inView + 5, 1);

        tryVerify(() => {
            list.contentY = list.originY;
            return findChild(screen, "informationBox").visible;
        }, 20000);
        const verses = cardsOf(screen).map(card => card.range.fromVerseNumber);
        compare(verses[0], 1);
        verify(verses.indexOf(254) === 33, "every range before it, once: " + verses);
        verify(!findChild(screen, "earlierLoading").visible);
    }

    // The views tell where the reader is: the range at the top of a chapter, or the range of a
    // range page; the start page only once the reader has scrolled it.
    function test_theReaderPlaceIsStored() {
        wait(1200); // for a place an earlier test left to be stored
        testApp.storeSetting("last_reading_place", "chapter 3:1-9");
        openMasterPage();
        const start = navigator().currentItem.child;
        tryVerify(() => start.started && start.list.visible);
        wait(1300);
        compare(testApp.storedSetting("last_reading_place"), "chapter 3:1-9", "not the start page");

        const screen = openChapterAt(2, 40);
        tryVerify(() => testApp.storedSetting("last_reading_place") === "chapter 2:40-46", 3000);
        const next = screen.list.cardItems().find(card => card.range.fromVerseNumber === 47);
        screen.list.contentY = screen.list.contentYOf(next) - screen.list.margin + 10;
        tryVerify(() => testApp.storedSetting("last_reading_place") === "chapter 2:47-59", 3000);

        AppProviders.navigation.pushNamed("/range", next.range.id);
        tryVerify(() => testApp.storedSetting("last_reading_place") === "range 2:47-59", 3000);
        navigator().currentItem.appBar.backRequested();
        tryVerify(() => testApp.storedSetting("last_reading_place") === "chapter 2:47-59", 3000);
    }

    // The start page offers the last run's place in one line, which a click or Enter opens and
    // any navigation takes away.
    function test_theContinueLineOpensTheLastPlace_data() {
        return [
            { tag: "click", how: "click" },
            { tag: "Enter", how: "enter" },
            { tag: "gone once the reader navigates", how: "navigate" },
        ];
    }
    function test_theContinueLineOpensTheLastPlace(data) {
        testApp.offerReadingPlace("range 2:30-39");
        openMasterPage();
        const start = navigator().currentItem.child;
        tryVerify(() => start.started && start.list.visible);
        const line = findChild(start, "continueReadingButton");
        verify(line.visible);
        compare(findChild(line, "continueReadingText").text, "继续阅读：第2章 黄牛章 第30至39节");
        compare(line.Accessible.name, "继续阅读：第2章 黄牛章 第30至39节");
        const lineTop = line.mapToItem(start.list.contentItem, 0, 0).y;
        verify(lineTop < findChild(start, "informationBox").mapToItem(start.list.contentItem, 0, 0).y,
               "above the introduction");

        if (data.how === "navigate") {
            AppProviders.navigation.pushNamed("/search", "真主");
            tryCompare(navigator(), "busy", false);
            verify(!line.visible);
            return;
        }
        if (data.how === "click") {
            mouseClick(line);
        } else {
            line.forceActiveFocus();
            keyClick(Qt.Key_Enter);
        }
        tryCompare(navigator(), "depth", 2);
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.route.name, "/range");
        const chapter = navigator().get(0).child;
        compare(chapter.chapterNumber, 2);
        tryVerify(() => chapter.list.opacity === 1, 10000);
        compare(cardAtTheTop(chapter).card.range.fromVerseNumber, 30, "Back lands on the range");
        verify(!AppProviders.readingPlace.offered);
    }
}
