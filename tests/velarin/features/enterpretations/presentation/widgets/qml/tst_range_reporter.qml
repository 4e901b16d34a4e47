import QtQuick
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "RangeReporter"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    RootNavigator {
        id: rootNavigator
    }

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

    SignalSpy {
        id: toasts
        target: AppProviders.context
        signalName: "toastRequested"
    }

    property var card: null

    function initTestCase() {
        AppProviders.navigation.registerNavigators(null, rootNavigator.handle);
        const watch = createTemporaryObject(rangeWatchComponent, testCase, { key: 2 });
        tryVerify(() => !watch.state.loading);
        card = cardComponent.createObject(testCase, { range: watch.state.range });
    }

    function init() {
        testApp.answerNotesWith(200, "{}");
        toasts.clear();
    }

    function cleanup() {
        rootNavigator.pop();
        tryVerify(() => rootNavigator.openPopups.length === 0);
    }

    // Opens the dialog from the card's warning button; waits until it is in place.
    function openDialog() {
        mouseClick(findChild(card, "reportButton"));
        compare(rootNavigator.openPopups.length, 1);
        const dialog = rootNavigator.openPopups[0];
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function field(dialog, name) {
        return findChild(dialog.contentItem, name);
    }

    function fill(dialog, name, email, note) {
        field(dialog, "nameField").text = name;
        field(dialog, "emailField").text = email;
        field(dialog, "noteField").text = note;
    }

    function lastNote() {
        const requests = testApp.backendRequests;
        return JSON.parse(requests[requests.length - 1].replace(/^POST \S+ /, ""));
    }

    function test_refusalShowsTheFieldsMessageUntilTheNextAnswer() {
        const dialog = openDialog();
        verify(!field(dialog, "errorBox").visible);
        testApp.answerNotesWith(422, '{"message":{"user_email":["invalid"]}}');
        fill(dialog, "阿里", "not-an-address", "第三节有误");
        mouseClick(field(dialog, "saveButton"));

        tryVerify(() => field(dialog, "errorBox").visible);
        compare(field(dialog, "errorText").text, AppProviders.localization.text("Err_email"));
        compare(lastNote(), { range_id: 2, user_name: "阿里", user_email: "not-an-address",
                              note: "第三节有误" });
        verify(field(dialog, "buttons").visible);
        compare(field(dialog, "nameField").text, "阿里");

        // Sending again: the spinner replaces the buttons, the message stays.
        testApp.stallNotes();
        mouseClick(field(dialog, "saveButton"));
        tryVerify(() => field(dialog, "sendingIndicator").visible);
        verify(!field(dialog, "buttons").visible);
        verify(field(dialog, "errorBox").visible);

        // The close icon still closes it, and the dialog's state goes with it.
        mouseClick(field(dialog, "closeIcon"));
        tryVerify(() => rootNavigator.openPopups.length === 0);
        tryVerify(() => testApp.liveEntries("rangeReporter") === 0);
        compare(toasts.count, 0);
    }

    function test_emptyFieldsAreSentAsTyped() {
        const dialog = openDialog();
        mouseClick(field(dialog, "saveButton"));
        tryVerify(() => rootNavigator.openPopups.length === 0);
        compare(lastNote(), { range_id: 2, user_name: "", user_email: "", note: "" });
    }

    function test_successClosesWithAToastAndTheNextDialogStartsEmpty() {
        let dialog = openDialog();
        fill(dialog, "阿里", "ali@example.org", "第三节有误");
        mouseClick(field(dialog, "saveButton"));
        tryVerify(() => rootNavigator.openPopups.length === 0);
        compare(toasts.count, 1);
        compare(toasts.signalArguments[0][0], AppProviders.localization.text("Note_sent"));
        tryVerify(() => testApp.liveEntries("rangeReporter") === 0);

        dialog = openDialog();
        compare(field(dialog, "nameField").text, "");
        compare(field(dialog, "emailField").text, "");
        compare(field(dialog, "noteField").text, "");
        verify(!field(dialog, "errorBox").visible);
        verify(field(dialog, "buttons").visible);
    }

    // Where a field stands within the form, and how high it is, once the entry has played.
    function placeOf(dialog, name) {
        const item = field(dialog, name);
        return { top: item.mapToItem(dialog.contentItem, 0, 0).y, height: item.height };
    }

    // Fields keep their places whatever they hold; the note field grows downward.
    function test_fieldsKeepTheirPlacesWhateverTheyHold_data() {
        return [
            { tag: "a Chinese name pasted", name: "阿卜杜勒·拉赫曼", note: "" },
            { tag: "a fourth line of note", name: "", note: "一\n二\n三\n四" },
            { tag: "both", name: "阿卜杜勒·拉赫曼", note: "一\n二\n三\n四\n五\n六" },
        ];
    }
    function test_fieldsKeepTheirPlacesWhateverTheyHold(data) {
        const dialog = openDialog();
        wait(600); // the fields' entry
        const before = ["nameField", "emailField", "noteField"].map(name => placeOf(dialog, name));

        field(dialog, "nameField").text = data.name;
        field(dialog, "noteField").text = data.note;
        wait(50);

        const after = ["nameField", "emailField", "noteField"].map(name => placeOf(dialog, name));
        for (let i = 0; i < 3; ++i)
            compare(after[i].top, before[i].top, "field " + i + " stays");
        compare(after[0].height, before[0].height, "the name field keeps its height");
        verify(after[1].top + after[1].height <= after[2].top, "the note stays below the e-mail");
        if (data.note.split("\n").length > 3)
            verify(after[2].height > before[2].height, "the note field grows");
    }

    function test_closeButtonAndOutsideClickClose_data() {
        return [
            { tag: "close button", click: dialog => mouseClick(field(dialog, "closeButton")) },
            { tag: "outside", click: dialog => mouseClick(testCase, 5, 5) },
        ];
    }

    function test_closeButtonAndOutsideClickClose(data) {
        const dialog = openDialog();
        field(dialog, "noteField").text = "草稿";
        data.click(dialog);
        tryVerify(() => rootNavigator.openPopups.length === 0);
        tryVerify(() => testApp.liveEntries("rangeReporter") === 0);
        compare(field(openDialog(), "noteField").text, "");
    }
}
