import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The correction-note dialog of a range: name, e-mail and note, sent as typed; the backend's
// refusal shows above the fields. Opened on the root navigator; closing it in any way drops the
// typed texts and the sending state with it.
Popup {
    id: dialog

    property int rangeId
    readonly property bool sending: watch.state.loading
    property bool done: false

    anchors.centerIn: parent
    width: Math.max(280, parent.width - 80)
    height: Math.min(implicitHeight, parent.height - 48)
    modal: true

    // The dim behind the dialog, as the style draws it but in the theme's colour.
    Overlay.modal: Rectangle {
        color: Theme.modalDim

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.elevation: 24

    background: Rectangle {
        radius: 4
        color: Theme.surface
    }

    FamilyWatch {
        id: watch
        providers: AppProviders.providers
        family: FamilyWatch.RangeReporter
        key: dialog.rangeId
    }

    Connections {
        target: watch
        function onStateChanged() {
            if (!watch.state.sent || dialog.done)
                return;
            dialog.done = true;
            AppProviders.context.showToast(AppProviders.localization.text("Note_sent"));
            dialog.close();
        }
    }

    // Enters with a fade from transparent and a slide down from half its height above. The slide
    // follows the entry's progress, so that once in place a field stays there whatever its
    // height becomes.
    component EnteringField: Item {
        id: entering

        default property alias field: holder.data
        // 0 before the entry, 1 once in place.
        property real entered: 0

        width: parent.width
        implicitHeight: holder.childrenRect.height
        opacity: entered
        transform: Translate { y: -(1 - entering.entered) * entering.height / 2 }

        Item {
            id: holder
            width: parent.width
            height: childrenRect.height
        }

        NumberAnimation on entered {
            to: 1
            duration: 400
            easing.type: Easing.OutCubic
        }
    }

    // The dialog's buttons also answer Return and Enter once Tab has reached them, and a screen
    // reader's press.
    component DialogButton: Button {
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.onPressAction: {
            if (enabled)
                clicked();
        }
    }

    contentItem: Flickable {
        id: formView

        implicitHeight: form.implicitHeight
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        FocusInView {
            flickable: formView
        }

        Column {
            id: form
            width: parent.width

            Item {
                width: parent.width
                height: Math.max(titleText.implicitHeight, closeIcon.height)

                Text {
                    id: titleText
                    objectName: "title"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: AppProviders.localization.text("Add_note")
                    color: Theme.strongText
                    font.pixelSize: Theme.headlineMedium.pixelSize
                    font.weight: Font.Bold
                }

                IconButton {
                    id: closeIcon
                    objectName: "closeIcon"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "close"
                    tooltip: AppProviders.localization.text("Close")
                    onClicked: dialog.close()
                }
            }

            Item { width: 1; height: 15 }

            Rectangle {
                objectName: "errorBox"
                visible: watch.state.hasError
                width: parent.width
                height: errorText.implicitHeight + 16
                radius: 5
                color: Theme.noticeBox

                Text {
                    id: errorText
                    objectName: "errorText"
                    x: 8
                    y: 8
                    width: parent.width - 16
                    text: watch.state.errorMessage
                    wrapMode: Text.Wrap
                    color: Theme.noticeText
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(1.4 * Theme.bodyMedium.pixelSize)
                }
            }

            Item { width: 1; height: 15 }

            EnteringField {
                UnderlinedTextField {
                    id: nameField
                    objectName: "nameField"
                    label: AppProviders.localization.text("Name")
                }
            }

            Item { width: 1; height: 15 }

            EnteringField {
                UnderlinedTextField {
                    id: emailField
                    objectName: "emailField"
                    label: AppProviders.localization.text("Email")
                    inputMethodHints: Qt.ImhNone
                }
            }

            Item { width: 1; height: 15 }

            EnteringField {
                UnderlinedTextArea {
                    id: noteField
                    objectName: "noteField"
                    label: AppProviders.localization.text("Note")
                }
            }

            Item { width: 1; height: 60 }

            Rectangle {
                width: parent.width
                height: 2
                color: Theme.divider
            }

            Item { width: 1; height: 5 }

            DotsLoading {
                objectName: "sendingIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 30
                visible: dialog.sending
            }

            Item {
                id: buttons
                objectName: "buttons"
                visible: !dialog.sending
                width: parent.width
                height: 37
                opacity: 0

                SequentialAnimation on opacity {
                    PauseAnimation { duration: 500 }
                    NumberAnimation { to: 1; duration: 300 }
                }

                DialogButton {
                    objectName: "closeButton"
                    anchors { left: parent.left; leftMargin: 30; verticalCenter: parent.verticalCenter }
                    height: 37
                    topInset: 0
                    bottomInset: 0
                    flat: true
                    text: AppProviders.localization.text("Close").toUpperCase()
                    Material.foreground: Theme.accent
                    onClicked: dialog.close()
                }

                DialogButton {
                    objectName: "saveButton"
                    anchors { right: parent.right; rightMargin: 30; verticalCenter: parent.verticalCenter }
                    height: 37
                    topInset: 0
                    bottomInset: 0
                    highlighted: true
                    text: AppProviders.localization.text("Save").toUpperCase()
                    Material.accent: Theme.accent
                    onClicked: watch.holder.submit(emailField.text, nameField.text, noteField.text)
                }
            }
        }
    }
}
