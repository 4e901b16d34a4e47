import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "MoreMenu"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768

            // As in the application window: the toasts lie over everything.
            ToastHost {}
        }
    }

    SignalSpy {
        id: toasts
        target: AppProviders.context
        signalName: "toastRequested"
    }

    property var page: null

    function init() {
        page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
        toasts.clear();
    }

    function cleanup() {
        const root = AppProviders.navigation.rootNavigator;
        while (root && root.openPopups.length > 0) {
            const count = root.openPopups.length;
            root.pop();
            tryVerify(() => root.openPopups.length < count);
        }
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function currentBar() {
        return navigator().currentItem.appBar;
    }

    function moreButton() {
        return findChild(navigator().currentItem.appBar, "moreMenu");
    }

    function openMenu() {
        const button = moreButton();
        mouseClick(button);
        tryVerify(() => button.menu.opened);
        return button.menu;
    }

    function menuTitles(menu) {
        const titles = [];
        for (let i = 0; i < menu.count; ++i)
            titles.push(menu.itemAt(i).objectName);
        return titles;
    }

    // Chooses the entry `title` and waits until the menu has closed.
    function choose(title) {
        const menu = openMenu();
        const item = menuItem(menu, title);
        mouseClick(item);
        tryVerify(() => !menu.visible);
        return menu;
    }

    function menuItem(menu, title) {
        for (let i = 0; i < menu.count; ++i)
            if (menu.itemAt(i).objectName === title)
                return menu.itemAt(i);
        return null;
    }

    function settingsSheet() {
        return findChild(navigator(), "settingsBottomSheet");
    }

    function infoSheet() {
        const root = AppProviders.navigation.rootNavigator;
        return root.openPopups.length > 0 ? root.openPopups[root.openPopups.length - 1] : null;
    }

    function openInfoSheet() {
        choose("about_app");
        tryVerify(() => infoSheet() !== null && infoSheet().opened);
        return infoSheet();
    }

    function test_entriesInOrder() {
        const menu = openMenu();
        compare(menuTitles(menu), ["Homepage", "settings", "Reading_plans", "about_app", "about_norvath",
                                   "norvath_website", "download", "share_app", "developer",
                                   "Contact_us"]);
        for (let i = 0; i < menu.count; ++i) {
            compare(menu.itemAt(i).height, 48, menu.itemAt(i).objectName);
            compare(menu.itemAt(i).text,
                    AppProviders.localization.text(menu.itemAt(i).objectName));
        }
        menu.close();
        tryVerify(() => !menu.visible);
    }

    function test_homepageAndDownloadOpenTheSameAddress() {
        const before = testApp.openedUrls.length;
        choose("Homepage");
        tryVerify(() => testApp.openedUrls.length === before + 1);
        choose("download");
        tryVerify(() => testApp.openedUrls.length === before + 2);
        verify(testApp.openedUrls[before] !== "");
        compare(testApp.openedUrls[before + 1], testApp.openedUrls[before]);
    }

    function test_linksToThePublisherAndTheDeveloper_data() {
        return [
            { tag: "about_norvath", ending: "/ar/page/about" },
            { tag: "norvath_website", ending: "/ar" },
        ];
    }

    function test_linksToThePublisherAndTheDeveloper(data) {
        const before = testApp.openedUrls.length;
        choose(data.tag);
        tryVerify(() => testApp.openedUrls.length === before + 1);
        verify(testApp.openedUrls[before].endsWith(data.ending), testApp.openedUrls[before]);
    }

    function test_settingsOpensOnlyOnceTheMenuHasClosed() {
        const menu = openMenu();
        mouseClick(menuItem(menu, "settings"));
        verify(menu.visible, "the menu is still closing");
        compare(settingsSheet(), null);
        tryVerify(() => settingsSheet() !== null);
        verify(!menu.visible);
        verify(settingsSheet().activeFocus);
    }

    // Return on the focused button opens the menu, Down moves through it and Return chooses.
    function test_theKeyboardOpensTheMenuAndChoosesAnEntry_data() {
        return [
            { tag: "Return", key: Qt.Key_Return },
            { tag: "Space", key: Qt.Key_Space },
        ];
    }
    function test_theKeyboardOpensTheMenuAndChoosesAnEntry(data) {
        const button = moreButton();
        button.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        tryVerify(() => button.menu.opened);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(button.menu.currentIndex, 1);
        keyClick(data.key);
        tryVerify(() => settingsSheet() !== null);
        verify(!button.menu.visible);
    }

    function test_theSettingsSheetCoversTheContentAreaOnly() {
        choose("settings");
        tryVerify(() => settingsSheet() !== null);
        const sheet = settingsSheet();
        const area = sheet.mapToItem(page, 0, 0);
        compare(area.x, 308);
        compare(sheet.width, 1024 - 308);
        compare(sheet.height, 768);
    }

    // The drawer stays within reach beside the settings sheet. Choosing there replaces the page
    // that opened the sheet; the sheet closes and the new page answers its keys.
    function test_choosingInTheDrawerClosesTheSettingsSheet_data() {
        return [
            { tag: "chapter", part: 0, route: "/chapter" },
            { tag: "part", part: 2, route: "/range" },
        ];
    }
    function test_choosingInTheDrawerClosesTheSettingsSheet(data) {
        const opener = navigator().currentItem;
        choose("settings");
        tryVerify(() => settingsSheet() !== null && settingsSheet().lowered === 0);
        const drawer = findChild(page, "drawer");
        if (data.part > 0) {
            drawer.list.contentY = 0;
            mouseClick(drawer.partsAccordion.header);
            const lastPart = drawer.partsAccordion.partRow(30);
            tryCompare(drawer.partsAccordion.body, "height", lastPart.y + lastPart.height);
            mouseClick(drawer.partsAccordion.partRow(data.part));
        } else {
            mouseClick(drawer.chaptersMenu.row(2));
        }

        tryVerify(() => navigator().currentItem !== opener
                        && navigator().currentItem.route.name === data.route);
        tryVerify(() => settingsSheet() === null);
        keySequence(StandardKey.Find);
        verify(currentBar().isSearching, "the new page takes Ctrl+F");
    }

    // A page replaced while the about sheet is open (an answer that arrives late) leaves the sheet
    // working.
    function test_theInfoSheetOutlivesThePageThatOpenedIt() {
        const sheet = openInfoSheet();
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", 3);
        wait(0);
        mouseClick(findChild(sheet.contentItem, "infoCloseButton"));
        tryVerify(() => AppProviders.navigation.rootNavigator.openPopups.length === 0);
    }

    function test_infoSheetSize() {
        const sheet = openInfoSheet();
        compare(sheet.width, 800);
        compare(sheet.height, 768 - 95);
        compare(sheet.x, (1024 - 800) / 2);
        compare(sheet.y + sheet.height, 768);
    }

    function test_infoSheetCloseButtonClosesOnlyTheSheet() {
        AppProviders.navigation.pushNamed("/nowhere", 0);
        tryCompare(navigator(), "busy", false);
        const page = navigator().currentItem;
        const sheet = openInfoSheet();
        mouseClick(findChild(sheet.contentItem, "infoCloseButton"));
        tryVerify(() => AppProviders.navigation.rootNavigator.openPopups.length === 0);
        compare(navigator().depth, 2);
        compare(navigator().currentItem, page);
    }

    function test_theIntroductionScrollsWithTheWheel() {
        const sheet = openInfoSheet();
        const scroller = findChild(sheet.contentItem, "infoScroller");
        verify(scroller.contentHeight > scroller.height);
        mouseWheel(scroller, scroller.width / 2, scroller.height / 2, 0, -120);
        tryVerify(() => scroller.contentY > 0);
    }

    function test_theIntroductionScrollsWithThePageKeys() {
        const sheet = openInfoSheet();
        const scroller = findChild(sheet.contentItem, "infoScroller");
        const end = scroller.contentHeight - scroller.height;
        const page = scroller.height - ScrollSteps.pageOverlap;
        verify(end > 0);
        keyClick(Qt.Key_PageDown);
        compare(scroller.contentY, Math.min(page, end));
        keyClick(Qt.Key_End);
        compare(scroller.contentY, end);
        keyClick(Qt.Key_PageUp);
        compare(scroller.contentY, Math.max(0, end - page));
        keyClick(Qt.Key_Home);
        compare(scroller.contentY, 0);
    }

    function test_aLinkInTheInfoSheetOpensThroughThePlatform() {
        const sheet = openInfoSheet();
        const scroller = findChild(sheet.contentItem, "infoScroller");
        scroller.contentY = scroller.contentHeight - scroller.height;
        const blocks = findAll(sheet.contentItem, "infoBlock");
        const arabic = blocks[blocks.length - 1];
        const spot = linkSpot(arabic);
        verify(spot !== null, "no link in the last block");
        verify(spot.link.endsWith("/ar"), spot.link);
        const before = testApp.openedUrls.length;
        mouseClick(arabic, spot.x, spot.y);
        tryVerify(() => testApp.openedUrls.length === before + 1);
        compare(testApp.openedUrls[before], spot.link);
        verify(sheet.opened);
    }

    function test_shareAppSharesTheTextAndSaysSo() {
        const before = testApp.sharedTexts.length;
        choose("share_app");
        tryVerify(() => testApp.sharedTexts.length === before + 1);
        const shared = testApp.sharedTexts[before];
        verify(shared.startsWith(AppProviders.localization.text("share_text") + ".\r\n"), shared);
        verify(shared.split("\r\n")[1].startsWith("http"), shared);
        tryCompare(toasts, "count", 1);
        compare(toasts.signalArguments[0][0], AppProviders.localization.text("Share_text_copied"));
    }

    function test_contactUsAsksForAMailAddress() {
        const before = testApp.openedUrls.length;
        choose("Contact_us");
        tryVerify(() => testApp.openedUrls.length === before + 1);
        verify(testApp.openedUrls[before].startsWith("mailto:"), testApp.openedUrls[before]);
    }

    function findAll(item, name) {
        let found = item.objectName === name ? [item] : [];
        for (let i = 0; i < item.children.length; ++i)
            found = found.concat(findAll(item.children[i], name));
        return found;
    }

    // A point over a link in `text`, with the link's address.
    function linkSpot(text) {
        for (let y = 2; y < text.height; y += 4)
            for (let x = 2; x < text.width; x += 4) {
                const link = text.linkAt(x, y);
                if (link !== "")
                    return { x: x, y: y, link: link };
            }
        return null;
    }
}
