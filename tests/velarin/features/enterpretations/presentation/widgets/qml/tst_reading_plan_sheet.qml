import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// The reading plan sheet from the more menu, and the today line it puts in the drawer, over the
// shipped content.
TestCase {
    id: testCase
    name: "ReadingPlanSheet"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    property var page: null
    readonly property var plans: AppProviders.readingPlans

    function initTestCase() {
        tryVerify(() => plans.ready, 10000);
    }

    function init() {
        AppProviders.chapterNumber.value = 1;
        page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
    }

    function cleanup() {
        const root = AppProviders.navigation.rootNavigator;
        while (root && root.openPopups.length > 0) {
            const count = root.openPopups.length;
            root.pop();
            tryVerify(() => root.openPopups.length < count);
        }
        for (const plan of plans.plans)
            plans.remove(plan.id);
    }

    function openSheet() {
        const moreButton = findChild(AppProviders.navigation.contentNavigator.currentItem.appBar,
                                     "moreMenu");
        mouseClick(moreButton);
        tryVerify(() => moreButton.menu.opened);
        for (let i = 0; i < moreButton.menu.count; ++i) {
            if (moreButton.menu.itemAt(i).objectName === "Reading_plans")
                mouseClick(moreButton.menu.itemAt(i));
        }
        const root = AppProviders.navigation.rootNavigator;
        tryVerify(() => root.openPopups.length === 1 && root.openPopups[0].opened);
        return root.openPopups[0];
    }

    function drawerLine() {
        return findChild(page, "drawer").todayPlanLine;
    }

    function test_aThirtyDayPlanOverTheWholeTextByDefault() {
        const sheet = openSheet();
        compare(sheet.objectName, "readingPlanSheet");
        compare(findChild(sheet.contentItem, "fromChapter").value, 1);
        compare(findChild(sheet.contentItem, "fromVerse").value, 1);
        compare(findChild(sheet.contentItem, "toChapter").value, 114);
        compare(findChild(sheet.contentItem, "toVerse").value, 6);
        compare(sheet.daysChoice.currentText, "30");
        verify(!drawerLine().visible);

        mouseClick(sheet.submitButton);

        tryCompare(plans.plans, "length", 1);
        verify(plans.todayShown);
        verify(plans.todayLabel.startsWith("今日：第1章 第1节 至 第2章 "), plans.todayLabel);
        const line = drawerLine();
        tryVerify(() => line.visible);
        verify(line.Accessible.name.indexOf(plans.todayLabel) >= 0, line.Accessible.name);
        compare(findChild(line, "todayDayProgress").progressBar.Accessible.name, "今日 0%");
        compare(findChild(line, "todayPlanProgress").progressBar.Accessible.name, "全程 0%");
        compare(findChild(sheet.contentItem, "planRow").modelData.state, "已读 0 / 30 天");
    }

    function test_theKeyboardReachesAndClosesTheSheet() {
        const sheet = openSheet();
        verify(sheet.nameField.activeFocus, "the name field has the keyboard");
        keyClick(Qt.Key_Tab);
        verify(!sheet.nameField.activeFocus, "Tab moves on inside the sheet");
        verify(sheet.activeFocus || isInside(sheet, testCase.Window.activeFocusItem));
        keyClick(Qt.Key_Escape);
        tryVerify(() => !sheet.visible);
    }

    function isInside(ancestor, item) {
        for (let at = item; at; at = at.parent) {
            if (at === ancestor || at === ancestor.contentItem)
                return true;
        }
        return false;
    }

    function test_theDayIsMarkedReadByHandAndTheLineOpensWhereTheReaderStopped() {
        plans.create("khatmah", 1, 1, 114, 6, "days", 30);
        const line = drawerLine();
        tryVerify(() => line.visible);

        // Chapter 1 has been at the top for a moment: day 1 goes on at chapter 2.
        AppProviders.readingPlace.noteChapterPlace(1, 1, 7);
        tryVerify(() => plans.dayProgress > 0, 5000);
        mouseClick(line);
        tryCompare(AppProviders.chapterNumber, "value", 2);

        const heightWithButton = line.height;
        mouseClick(findChild(line, "markTodayReadButton"));
        tryCompare(plans, "dayProgress", 1);
        tryVerify(() => line.height < heightWithButton, 1000, "the line keeps no room for its buttons");
        const dayBar = findChild(line, "todayDayProgress").progressBar;
        compare(dayBar.Accessible.name, "今日 100%");
        compare(dayBar.Accessible.role, Accessible.ProgressBar);
        compare(dayBar.value, 1);
        verify(!findChild(line, "markTodayReadButton").visible);
        compare(plans.paceLabel, "");
    }

    function test_aPlanIsDeletedOnlyOnceConfirmed() {
        plans.create("khatmah", 1, 1, 114, 6, "days", 30);
        const sheet = openSheet();
        const row = findChild(sheet.contentItem, "planRow");
        verify(row);

        mouseClick(findChild(row, "deletePlanButton"));
        tryVerify(() => sheet.deleteConfirmation.opened);
        sheet.deleteConfirmation.reject();
        tryVerify(() => !sheet.deleteConfirmation.visible);
        compare(plans.plans.length, 1);

        mouseClick(findChild(row, "deletePlanButton"));
        tryVerify(() => sheet.deleteConfirmation.opened);
        sheet.deleteConfirmation.accept();
        tryCompare(plans.plans, "length", 0);
        verify(!plans.todayShown);
        verify(!drawerLine().visible);
    }

    function test_aPausedPlanLeavesTheDrawer() {
        plans.create("khatmah", 1, 1, 114, 6, "part", 1);
        const sheet = openSheet();
        const row = findChild(sheet.contentItem, "planRow");
        compare(row.modelData.state, "已读 0 / 30 天");
        mouseClick(findChild(row, "pausePlanButton"));
        tryVerify(() => !plans.todayShown);
        verify(!drawerLine().visible);
        compare(findChild(sheet.contentItem, "planRow").modelData.state, "已暂停");
    }
}
