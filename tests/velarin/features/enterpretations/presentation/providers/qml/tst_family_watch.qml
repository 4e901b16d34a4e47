import QtQuick
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "FamilyWatch"

    Component {
        id: chapterView
        Item {
            property alias watch: chapterWatch
            FamilyWatch {
                id: chapterWatch
                providers: AppProviders.providers
                family: FamilyWatch.Chapter
                key: 2
            }
        }
    }

    // Moves to chapter 3 as soon as chapter 1 starts fetching a range: its handler runs while
    // the holder of chapter 1 is still announcing.
    Component {
        id: movingChapterWatch
        FamilyWatch {
            providers: AppProviders.providers
            family: FamilyWatch.Chapter
            key: 1
            onStateChanged: {
                if (key === 1 && state.rangesLoading)
                    key = 3;
            }
        }
    }

    function destroyAndSettle(views) {
        views.forEach(view => view.destroy());
        wait(20);
    }

    function test_viewsOfOneChapterShareTheirHolderUntilTheLastCloses() {
        const first = chapterView.createObject(testCase);
        const second = chapterView.createObject(testCase);
        verify(first.watch.holder !== null);
        compare(first.watch.holder, second.watch.holder);
        compare(requests.liveChapterHolders(), 1);

        first.watch.holder.requestNextRange();
        tryVerify(() => second.watch.state.offset === 1);
        compare(second.watch.state.rangeCount, 1);
        compare(first.watch.state.rangeAt(0).chapterNumber, 2);
        compare(requests.chapterPages(2), ["get 2 1 0"]);

        destroyAndSettle([first]);
        compare(requests.liveChapterHolders(), 1);
        compare(second.watch.state.offset, 1);

        destroyAndSettle([second]);
        compare(requests.liveChapterHolders(), 0);

        const reopened = chapterView.createObject(testCase);
        compare(reopened.watch.state.offset, 0);
        compare(reopened.watch.state.rangeCount, 0);
        reopened.watch.holder.requestNextRange();
        tryVerify(() => reopened.watch.state.offset === 1);
        compare(requests.chapterPages(2), ["get 2 1 0", "get 2 1 0"]);
        destroyAndSettle([reopened]);
    }

    function test_aWatchFollowsItsKey() {
        const view = chapterView.createObject(testCase);
        const chapterTwo = view.watch.holder;
        tryVerify(() => !view.watch.state.loading);
        compare(view.watch.state.chapter.id, 2);
        view.watch.key = 3;
        verify(view.watch.holder !== chapterTwo);
        tryVerify(() => !view.watch.state.loading && view.watch.state.chapter.id === 3);
        wait(0);
        compare(requests.liveChapterHolders(), 1);
        destroyAndSettle([view]);
    }

    function test_aHandlerMayMoveTheWatchWhileItsHolderAnnounces() {
        const watch = movingChapterWatch.createObject(testCase);
        const chapterOne = watch.holder;
        chapterOne.requestNextRange();
        compare(chapterOne.chapterNumber, 1); // let go of, but whole until control returns
        compare(watch.key, 3);
        verify(watch.holder !== chapterOne);
        compare(requests.liveChapterHolders(), 1);
        compare(requests.chapterPages(1), ["get 1 1 0"]);
        tryVerify(() => !watch.state.loading && watch.state.chapter.id === 3);
        destroyAndSettle([watch]);
        compare(requests.liveChapterHolders(), 0);
    }
}
