import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The reading plans sheet: the reader's plans (the current one chosen, each with its state and
// progress, to pause, change or delete after a confirmation) and the form of a new plan: from
// which verse to which, and in how many days, up to which day, or how much a day. Rises from the
// bottom centre of the window; Escape, its close button or a click beside it close it, and Tab
// goes round its controls.
Popup {
    id: sheet

    objectName: "readingPlanSheet"
    readonly property var plans: AppProviders.readingPlans
    // The plan the form changes; empty while it makes a new one.
    property string editedId: ""
    readonly property alias nameField: nameField
    readonly property alias lengthChoice: lengthChoice
    readonly property alias daysChoice: daysChoice
    readonly property alias submitButton: submitButton
    readonly property alias deleteConfirmation: deleteConfirmation

    parent: Overlay.overlay
    width: InfoSheetLayout.width(parent ? parent.width : 0)
    height: InfoSheetLayout.height(parent ? parent.height : 0)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.elevation: 0

    Overlay.modal: Rectangle {
        color: Theme.modalDim
    }

    onOpened: nameField.forceActiveFocus()

    function lengthKind() {
        return lengthChoice.model[lengthChoice.currentIndex].kind;
    }

    function submit() {
        const kind = lengthKind();
        const count = kind === "days" ? Number(daysChoice.currentText) : amountBox.value;
        const endDate = new Date(endDateField.text + "T00:00:00");
        if (editedId !== "") {
            if (plans.change(editedId, nameField.text, kind, count, endDate))
                editedId = "";
            return;
        }
        plans.create(nameField.text, fromChapter.value, fromVerse.value, toChapter.value,
                     toVerse.value, kind, count, endDate);
    }

    background: SheetFrame {
        radius: InfoSheetLayout.cornerRadius
        color: Theme.surface
    }

    contentItem: Item {
        Accessible.role: Accessible.Dialog
        Accessible.name: AppProviders.localization.text("Reading_plans")

        SheetFrame {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: InfoSheetLayout.headerHeight
            radius: InfoSheetLayout.cornerRadius
            color: Theme.dialogHeader

            Text {
                anchors {
                    left: parent.left
                    leftMargin: InfoSheetLayout.headerPadding
                    verticalCenter: parent.verticalCenter
                }
                text: AppProviders.localization.text("Reading_plans")
                color: Theme.accent
                font.pixelSize: Theme.titleMedium.pixelSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            IconButton {
                objectName: "readingPlanCloseButton"
                anchors {
                    right: parent.right
                    rightMargin: InfoSheetLayout.headerPadding
                    verticalCenter: parent.verticalCenter
                }
                iconName: "close"
                color: Theme.accent
                tooltip: AppProviders.localization.text("Close")
                onClicked: sheet.close()
            }
        }

        Flickable {
            id: scroller
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            FocusInView {
                flickable: scroller
            }

            Column {
                id: content
                x: 24
                y: 16
                width: scroller.width - 48
                spacing: 10

                Repeater {
                    model: sheet.plans.plans

                    Rectangle {
                        id: planRow
                        required property var modelData

                        objectName: "planRow"
                        width: content.width
                        height: rowContent.implicitHeight + 16
                        radius: 8
                        color: "transparent"
                        border.color: modelData.current ? Theme.accent : Theme.divider

                        Column {
                            id: rowContent
                            x: 8
                            y: 8
                            width: parent.width - 16
                            spacing: 4

                            RadioButton {
                                objectName: "currentPlanChoice"
                                width: parent.width
                                checked: planRow.modelData.current
                                text: planRow.modelData.name + "（" + planRow.modelData.state + "）"
                                Accessible.name: AppProviders.localization.text("Plan_current")
                                                 + "：" + text
                                onClicked: sheet.plans.setCurrent(planRow.modelData.id)
                            }

                            Text {
                                width: parent.width
                                text: planRow.modelData.summary
                                wrapMode: Text.Wrap
                                color: Theme.textColor
                                font.pixelSize: Theme.bodySmall.pixelSize
                            }

                            PlanProgressBar {
                                width: parent.width
                                label: AppProviders.localization.text("Plan_progress")
                                value: planRow.modelData.progress
                            }

                            Row {
                                spacing: 4

                                Button {
                                    Accessible.name: text
                                    objectName: "pausePlanButton"
                                    flat: true
                                    visible: !planRow.modelData.finished
                                    text: AppProviders.localization.text(
                                              planRow.modelData.paused ? "Plan_resume" : "Plan_pause")
                                    onClicked: sheet.plans.setPaused(planRow.modelData.id,
                                                                     !planRow.modelData.paused)
                                }

                                Button {
                                    Accessible.name: text
                                    objectName: "changePlanButton"
                                    flat: true
                                    visible: !planRow.modelData.finished
                                    text: AppProviders.localization.text("Plan_change")
                                    onClicked: {
                                        sheet.editedId = planRow.modelData.id;
                                        nameField.text = planRow.modelData.name;
                                        nameField.forceActiveFocus();
                                    }
                                }

                                Button {
                                    Accessible.name: text
                                    objectName: "deletePlanButton"
                                    flat: true
                                    text: AppProviders.localization.text("Plan_delete")
                                    onClicked: deleteConfirmation.ask(planRow.modelData.id,
                                                                      planRow.modelData.name)
                                }
                            }
                        }
                    }
                }

                Text {
                    width: content.width
                    topPadding: 8
                    text: AppProviders.localization.text(
                              sheet.editedId === "" ? "Plan_new" : "Plan_change")
                    color: Theme.accent
                    font.pixelSize: Theme.titleSmall.pixelSize
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                TextField {
                    id: nameField
                    objectName: "planNameField"
                    width: content.width
                    placeholderText: AppProviders.localization.text("Plan_name")
                    Accessible.name: AppProviders.localization.text("Plan_name")
                    text: AppProviders.localization.text("Plan_default_name")
                }

                Row {
                    spacing: 8
                    visible: sheet.editedId === ""

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: AppProviders.localization.text("Plan_from")
                        color: Theme.textColor
                    }
                    SpinBox {
                        id: fromChapter
                        objectName: "fromChapter"
                        from: 1; to: 114; value: 1
                        editable: true
                        Accessible.name: AppProviders.localization.text("Plan_from_chapter")
                    }
                    SpinBox {
                        id: fromVerse
                        objectName: "fromVerse"
                        from: 1; to: sheet.plans.verseCount(fromChapter.value); value: 1
                        editable: true
                        Accessible.name: AppProviders.localization.text("Plan_from_verse")
                    }
                }

                Row {
                    spacing: 8
                    visible: sheet.editedId === ""

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: AppProviders.localization.text("Plan_to")
                        color: Theme.textColor
                    }
                    SpinBox {
                        id: toChapter
                        objectName: "toChapter"
                        from: 1; to: 114; value: 114
                        editable: true
                        Accessible.name: AppProviders.localization.text("Plan_to_chapter")
                        onValueChanged: toVerse.value = sheet.plans.verseCount(value)
                    }
                    SpinBox {
                        id: toVerse
                        objectName: "toVerse"
                        from: 1; to: sheet.plans.verseCount(toChapter.value); value: 6
                        editable: true
                        Accessible.name: AppProviders.localization.text("Plan_to_verse")
                    }
                }

                Row {
                    spacing: 8

                    ComboBox {
                        id: lengthChoice
                        objectName: "planLengthChoice"
                        width: 220
                        textRole: "label"
                        Accessible.name: AppProviders.localization.text("Plan_length")
                        model: [
                            { kind: "days", label: AppProviders.localization.text("Plan_in_days") },
                            { kind: "end_date", label: AppProviders.localization.text("Plan_until") },
                            { kind: "part", label: AppProviders.localization.text("Plan_parts") },
                            { kind: "half_part", label: AppProviders.localization.text("Plan_half_parts") },
                            { kind: "hizb_quarter", label: AppProviders.localization.text("Plan_hizb_quarters") },
                            { kind: "pages", label: AppProviders.localization.text("Plan_pages") },
                            { kind: "ranges", label: AppProviders.localization.text("Plan_ranges") }
                        ]
                    }

                    ComboBox {
                        id: daysChoice
                        objectName: "planDaysChoice"
                        visible: sheet.lengthKind() === "days"
                        model: [7, 10, 15, 20, 30, 60, 90, 180, 365]
                        currentIndex: 4
                        Accessible.name: AppProviders.localization.text("Plan_day_count")
                    }

                    TextField {
                        id: endDateField
                        objectName: "planEndDate"
                        visible: sheet.lengthKind() === "end_date"
                        width: 140
                        inputMask: "9999-99-99"
                        text: Qt.formatDate(new Date(Date.now() + 29 * 86400000), "yyyy-MM-dd")
                        Accessible.name: AppProviders.localization.text("Plan_end_date")
                    }

                    SpinBox {
                        id: amountBox
                        objectName: "planAmount"
                        visible: sheet.lengthKind() !== "days" && sheet.lengthKind() !== "end_date"
                        from: 1; to: 60; value: sheet.lengthKind() === "pages" ? 5 : 1
                        editable: true
                        Accessible.name: AppProviders.localization.text("Plan_amount")
                    }
                }

                Row {
                    spacing: 8

                    Button {
                        Accessible.name: text
                        id: submitButton
                        objectName: "submitPlanButton"
                        enabled: sheet.plans.ready
                        highlighted: true
                        text: AppProviders.localization.text(
                                  sheet.editedId === "" ? "Plan_create" : "Plan_save")
                        onClicked: sheet.submit()
                    }

                    Button {
                        Accessible.name: text
                        flat: true
                        visible: sheet.editedId !== ""
                        text: AppProviders.localization.text("Plan_cancel")
                        onClicked: sheet.editedId = ""
                    }
                }
            }
        }
    }

    Dialog {
        id: deleteConfirmation

        objectName: "deletePlanConfirmation"
        property string planId: ""
        property string planName: ""

        function ask(id, name) {
            planId = id;
            planName = name;
            open();
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: AppProviders.localization.text("Plan_delete_question").arg(planName)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: sheet.plans.remove(planId)
    }
}
