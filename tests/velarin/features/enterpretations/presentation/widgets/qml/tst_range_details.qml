import QtQuick
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "RangeDetails"
    width: 900
    height: 700
    visible: true
    when: windowShown

    Component {
        id: cardComponent
        RangeDetails {
            width: 800
        }
    }

    Component {
        id: rangeWatchComponent
        FamilyWatch {
            providers: AppProviders.providers
            family: FamilyWatch.Range
        }
    }

    Component {
        id: sectionComponent
        InformationSection {
            width: 600
        }
    }

    // Stands in for the content navigator: records the routes pushed on it.
    NavigatorHandle {
        id: contentNavigator
        property var pushed: []
        onPushRequested: route => pushed = pushed.concat([route.name + " " + route.rangeId])
        onReplaceAllRequested: route => pushed = pushed.concat(["only " + route.name])
    }

    SignalSpy {
        id: toasts
        target: AppProviders.context
        signalName: "toastRequested"
    }

    function initTestCase() {
        AppProviders.navigation.registerNavigators(contentNavigator, null);
    }

    // A range as the screens hand it over, read from the shipped content.
    function storedRange(rangeId) {
        const watch = createTemporaryObject(rangeWatchComponent, testCase, { key: rangeId });
        tryVerify(() => !watch.state.loading);
        return watch.state.range;
    }

    function withTexts(range, texts) {
        return Object.assign({}, range, { translation: Object.assign({}, range.translation, texts) });
    }

    function findAll(item, name) {
        let found = item.objectName === name ? [item] : [];
        for (let i = 0; i < item.children.length; ++i)
            found = found.concat(findAll(item.children[i], name));
        return found;
    }

    function sectionTitles(card) {
        return findAll(card, "section").map(section => section.title);
    }

    function test_sections_data() {
        return [
            { tag: "stored range without explanation", texts: {}, titles: ["【译文】"] },
            { tag: "with an explanation", texts: { explanation: "注" }, titles: ["【译文】", "【注释】"] },
            { tag: "only a meaning", texts: { translation: null, meaning: "意" }, titles: [""] },
        ];
    }

    function test_sections(data) {
        const card = createTemporaryObject(cardComponent, testCase,
                                           { range: withTexts(storedRange(2), data.texts) });
        compare(sectionTitles(card), data.titles);
    }

    function test_escapedLineBreaks_data() {
        return [
            { tag: "one line", content: "一", lines: 1 },
            { tag: "\\r\\n breaks once", content: "一\\r\\n二", lines: 2 },
            { tag: "\\n\\r breaks twice", content: "一\\n\\r二", lines: 3 },
        ];
    }

    function test_escapedLineBreaks(data) {
        const section = createTemporaryObject(sectionComponent, testCase, { content: data.content });
        const content = findChild(section, "content");
        fuzzyCompare(content.contentHeight, data.lines * content.lineHeight, 0.1);
    }

    // A downloaded text may hold any markup: an image it names is never shown, so never takes
    // its room (the image is a local one, so that a shown one would surely be drawn), and a link
    // leads nowhere.
    readonly property string image: "qrc:/assets/images/norvath.png"

    function test_aSectionShowsNoImageAndNoLink_data() {
        return [
            { tag: "an image", content: 'a<img src="' + image + '" width="300" height="300">b' },
            { tag: "an image in a link",
              content: '<a href="http://127.0.0.1:9/"><img src="' + image + '"></a>b' },
        ];
    }

    function test_aSectionShowsNoImageAndNoLink(data) {
        const section = createTemporaryObject(sectionComponent, testCase, { content: data.content });
        const content = findChild(section, "content");
        verify(content.implicitWidth < 100, "no room taken: " + content.implicitWidth);
        for (let x = 0; x < content.width; x += 10)
            compare(content.linkAt(x, content.lineHeight / 2), "");
    }

    function test_subjectOpensTheRange() {
        const range = storedRange(2);
        const card = createTemporaryObject(cardComponent, testCase, { range: range });
        compare(findChild(card, "subject").text, range.translation.subject);
        contentNavigator.pushed = [];
        mouseClick(findChild(card, "subjectButton"));
        compare(contentNavigator.pushed, ["/range 2"]);
    }

    function test_shareCopiesTheLinkAndSaysSo() {
        const card = createTemporaryObject(cardComponent, testCase, { range: storedRange(15) });
        toasts.clear();
        const before = testApp.sharedTexts.length;
        mouseClick(findChild(card, "shareButton"));
        tryCompare(toasts, "count", 1);
        compare(toasts.signalArguments[0][0], AppProviders.localization.text("Link_copied"));
        compare(testApp.sharedTexts.length, before + 1);
        const shared = testApp.sharedTexts[before];
        verify(shared.startsWith(AppProviders.localization.text("share_text") + "\r\n"), shared);
        verify(shared.endsWith("/app/range/15"), shared);
    }

    // The bookmark control marks the range and shows it filled, on every card of that range.
    function test_bookmarkButtonMarksTheRange() {
        const range = storedRange(4);
        const card = createTemporaryObject(cardComponent, testCase, { range: range });
        const twin = createTemporaryObject(cardComponent, testCase, { range: range });
        const button = findChild(card, "bookmarkButton");
        const before = AppProviders.bookmarks.count;
        compare(button.iconName, "bookmark_border");
        compare(button.Accessible.name, AppProviders.localization.text("Add_bookmark"));

        mouseClick(button);
        verify(AppProviders.bookmarks.isMarked(range.chapterNumber, range.fromVerseNumber));
        compare(AppProviders.bookmarks.count, before + 1);
        compare(button.iconName, "bookmark");
        compare(findChild(twin, "bookmarkButton").iconName, "bookmark");
        compare(button.Accessible.name, AppProviders.localization.text("Remove_bookmark"));

        mouseClick(button);
        verify(!AppProviders.bookmarks.isMarked(range.chapterNumber, range.fromVerseNumber));
        compare(AppProviders.bookmarks.count, before);
        compare(findChild(twin, "bookmarkButton").iconName, "bookmark_border");
    }

    function lastCopied(before) {
        tryCompare(testApp.copiedTexts, "length", before + 1);
        return testApp.copiedTexts[before];
    }

    function test_copyButtonAndCtrlCCopyTheRange() {
        const card = createTemporaryObject(cardComponent, testCase, { range: storedRange(2) });
        toasts.clear();
        let before = testApp.copiedTexts.length;
        mouseClick(findChild(card, "copyButton"));
        const copied = lastCopied(before);
        verify(copied.startsWith("الٓمٓ ١ "), copied);
        verify(copied.includes("عَظِيم\u08F1 ٧\n(1) 艾列弗，俩目，米目。\n"), copied);
        verify(copied.endsWith("\n（第2章 第1至7节）"), copied);
        tryCompare(toasts, "count", 1);
        compare(toasts.signalArguments[0][0], AppProviders.localization.text("Copied"));

        // Any control of the card holding the keyboard will do.
        findChild(card, "shareButton").forceActiveFocus(Qt.TabFocusReason);
        before = testApp.copiedTexts.length;
        keySequence(StandardKey.Copy);
        compare(lastCopied(before), copied);
    }

    function test_onlyTheSectionTextsFollowTheFontSize() {
        const card = createTemporaryObject(cardComponent, testCase, { range: storedRange(2) });
        const content = findChild(card, "content");
        const title = findChild(card, "title");
        const subject = findChild(card, "subject");
        const sizes = [content.font.pixelSize, title.font.pixelSize, subject.font.pixelSize];
        AppProviders.fontSize.chooseIndex(4);
        try {
            compare(content.font.pixelSize, Math.round(Theme.bodyLarge.size * 1.4));
            verify(content.font.pixelSize > sizes[0]);
            compare([title.font.pixelSize, subject.font.pixelSize], sizes.slice(1));
        } finally {
            AppProviders.fontSize.chooseIndex(2);
        }
    }
}
