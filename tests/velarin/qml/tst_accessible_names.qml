import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// Every button of the window, on a chapter page and on a range page, has a name a screen reader
// announces; a button showing only an icon also has a tooltip saying the same. The reading texts
// are exposed too, in plain text, and a screen reader's press does what a click does.
TestCase {
    id: testCase
    name: "AccessibleNames"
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

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function isButton(item) {
        return item.clicked !== undefined && item.visualFocus !== undefined
                && item.checkable !== undefined;
    }

    function buttonsUnder(item, found) {
        if (isButton(item))
            found.push(item);
        for (let i = 0; i < item.children.length; ++i)
            buttonsUnder(item.children[i], found);
        return found;
    }

    function describe(button) {
        return (button.objectName || button.iconName || String(button)) + "";
    }

    function checkButtons(root, minimum) {
        const buttons = buttonsUnder(root, []);
        verify(buttons.length >= minimum, "found " + buttons.length + " buttons");
        for (const button of buttons) {
            verify(button.Accessible.name !== "", describe(button) + " has a name");
            verify(!button.Accessible.name.includes("<"), describe(button) + " is named in plain text");
            if (button.iconName !== undefined)
                compare(button.ToolTip.text, button.Accessible.name);
        }
    }

    function showRoute(route, argument, ready) {
        const page = createTemporaryObject(masterPage, testCase);
        tryVerify(() => navigator() !== null);
        AppProviders.navigation.pushNamedAndRemoveAll(route, argument);
        tryVerify(() => {
            const item = findChild(navigator().currentItem, ready);
            return item !== null && item.visible;
        }, 10000);
        return page;
    }

    function test_everyButtonIsNamed_data() {
        return [
            // Window, drawer (header, 30 parts, 114 chapters), bar, card and chapter arrows.
            { tag: "chapter page", route: "/chapter", argument: 1, ready: "chapterArrows",
              minimum: 150 },
            { tag: "range page", route: "/range", argument: 2, ready: "rangeArrows", minimum: 150 },
        ];
    }
    function test_everyButtonIsNamed(data) {
        checkButtons(showRoute(data.route, data.argument, data.ready), data.minimum);
    }

    function test_readingTextsArePlainTextWithTheirRoles_data() {
        return [
            { tag: "introduction title", objectName: "introductionTitle", role: Accessible.Heading },
            { tag: "introduction", objectName: "introductionContent", role: Accessible.Paragraph },
            // A field's role comes from its type, not from Accessible.role.
            { tag: "go-to-verse field", objectName: "verseField", role: Accessible.NoRole },
            { tag: "opening formula", objectName: "openingFormula", role: Accessible.StaticText },
            { tag: "verses", objectName: "paragraph", role: Accessible.Paragraph },
            { tag: "section title", objectName: "title", role: Accessible.Heading },
            { tag: "section", objectName: "content", role: Accessible.Paragraph },
        ];
    }
    function test_readingTextsArePlainTextWithTheirRoles(data) {
        showRoute("/chapter", 2, "paragraph");
        const item = findChild(navigator().currentItem, data.objectName);
        compare(item.Accessible.role, data.role);
        // The verses arrive after the paragraph is shown.
        tryVerify(() => item.Accessible.name.length > 0, 10000, data.objectName + " is named");
        const name = item.Accessible.name;
        verify(!/[<>\\\u0656\u0657\u065E]/.test(name), name);
    }

    // 2:1-7 as read: the verses as standard Unicode (2:7 ends with an open dammatan), each
    // followed by its number, then the translation's lines.
    function test_theFirstRangeOfChapter2Reads() {
        showRoute("/chapter", 2, "paragraph");
        const paragraph = findChild(navigator().currentItem, "paragraph");
        tryVerify(() => paragraph.Accessible.name.length > 0, 10000);
        const verses = paragraph.Accessible.name;
        verify(/^الٓمٓ \u0661 .* عَظِيمࣱ \u0667$/.test(verses), verses);
        const translation = findChild(navigator().currentItem, "content").Accessible.name;
        verify(translation.startsWith("(1) 艾列弗，俩目，米目。\n(2) "), translation);
    }

    function test_pressActionDoesWhatAClickDoes() {
        const page = showRoute("/chapter", 1, "chapterArrows");
        const previous = findChild(page, "previousChapterButton");
        verify(!previous.enabled);
        previous.Accessible.pressAction();
        compare(AppProviders.chapterNumber.value, 1);

        const more = findChild(page, "moreMenu");
        more.Accessible.pressAction();
        tryVerify(() => more.menu.opened);
        more.menu.close();
        tryVerify(() => !more.menu.visible);

        findChild(page, "nextChapterButton").Accessible.pressAction();
        tryCompare(AppProviders.chapterNumber, "value", 2, 10000);
    }
}
