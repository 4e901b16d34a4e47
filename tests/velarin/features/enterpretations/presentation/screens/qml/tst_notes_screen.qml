import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// The page of the reader's notes and bookmarks over the shipped content, opened from the drawer's
// entry: narrowed by a tag, searched in traditional characters, and a row opening its verse.
TestCase {
    id: testCase
    name: "NotesScreen"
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
        id: noteEditor
        NoteEditor {
            providers: AppProviders.providers
        }
    }

    property var editors: []

    function writeNote(chapter, verse, text, tags) {
        const editor = noteEditor.createObject(testCase, { chapterNumber: chapter, firstVerse: verse });
        editor.text = text;
        editor.tags = tags;
        editor.save();
        editors.push(editor);
    }

    function init() {
        // A few milliseconds apart, so that newest first is one order.
        writeNote(2, 255, "真主，除他外，绝无应受崇拜的；要有耐心地祈祷", ["耐心", "祈祷"]);
        wait(5);
        writeNote(3, 200, "你们要坚忍", ["耐心"]);
        wait(5);
        writeNote(1, 5, "我们只崇拜你", []);
        wait(5);
        AppProviders.bookmarks.toggle(36, 1, 12);
    }

    function cleanup() {
        for (const editor of editors) {
            editor.removeNote();
            editor.destroy();
        }
        editors = [];
        AppProviders.bookmarks.remove(36, 1);
    }

    function openNotesPage() {
        createTemporaryObject(masterPage, testCase);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
        const drawer = findChild(testCase, "drawer");
        // The start scroll hides the entry above the chapters: the reader scrolls up to it.
        tryVerify(() => drawer.list.contentY > 0 && !drawer.list.moving);
        wait(350);
        drawer.list.contentY = 0;
        mouseClick(drawer.myNotesButton);
        const navigator = AppProviders.navigation.contentNavigator;
        tryCompare(navigator, "busy", false);
        compare(navigator.currentItem.route.name, "/notes");
        const screen = navigator.currentItem.child;
        tryCompare(screen.entries, "searching", false);
        return screen;
    }

    function labels(screen) {
        const shown = [];
        for (let i = 0; i < screen.rows.count; ++i)
            shown.push(screen.rows.itemAt(i).label);
        return shown;
    }

    function test_listsNotesAndBookmarksNewestFirst() {
        const screen = openNotesPage();
        const shown = labels(screen);
        verify(shown[0].indexOf("第36章") === 0 && shown[0].indexOf("第1至12节") > 0, shown[0]);
        compare(shown.slice(1), ["第1章 开端章 第5节", "第3章 伊姆兰的家属 第200节",
                                 "第2章 黄牛章 第255节"]);
        compare(screen.rows.itemAt(0).kind, "bookmark");
        const note = screen.rows.itemAt(3);
        compare(note.tags, ["耐心", "祈祷"]);
        verify(note.Accessible.name.indexOf("第2章 黄牛章 第255节") === 0, note.Accessible.name);
        verify(note.Accessible.name.indexOf("耐心，祈祷") > 0, note.Accessible.name);
    }

    function test_aTagNarrowsTheList_data() {
        return [
            { tag: "耐心", shown: ["第3章 伊姆兰的家属 第200节", "第2章 黄牛章 第255节"] },
            { tag: "祈祷", shown: ["第2章 黄牛章 第255节"] },
        ];
    }
    function test_aTagNarrowsTheList(data) {
        const screen = openNotesPage();
        screen.tagFilter.currentIndex = screen.tagFilter.find(data.tag);
        tryCompare(screen.entries, "count", data.shown.length);
        compare(labels(screen), data.shown);
    }

    function test_theSearchFoldsAsTheMainSearch_data() {
        return [
            { tag: "traditional characters", query: "耐心地祈禱", shown: ["第2章 黄牛章 第255节"] },
            { tag: "a word of two notes", query: "崇拜", shown: ["第1章 开端章 第5节", "第2章 黄牛章 第255节"] },
            { tag: "nothing", query: "乐园", shown: [] },
        ];
    }
    function test_theSearchFoldsAsTheMainSearch(data) {
        const screen = openNotesPage();
        screen.searchField.text = data.query;
        tryCompare(screen.entries, "count", data.shown.length);
        compare(labels(screen), data.shown);
        compare(findChild(screen, "notesEmpty").visible, data.shown.length === 0);
    }

    function test_aRowOpensItsVerseChosen() {
        const screen = openNotesPage();
        screen.searchField.text = "宝座";
        screen.searchField.text = "祈祷";
        tryCompare(screen.entries, "count", 1);
        mouseClick(screen.rows.itemAt(0));
        const navigator = AppProviders.navigation.contentNavigator;
        tryVerify(() => navigator.currentItem.route.name === "/range" && !navigator.busy);
        const page = navigator.currentItem;
        compare(page.route.verse, 255);
        const panel = findChild(page, "versesPanel");
        tryVerify(() => panel && panel.rangeVerses.verseNumbers.length > 0);
        compare(panel.rangeVerses.verseNumbers.indexOf(255) >= 0, true);
        tryCompare(panel.rangeVerses, "selectedVerse", 255);
        verify(findChild(page, "verseNoteMark") !== null, "the verse shows its note's mark");
    }
}
