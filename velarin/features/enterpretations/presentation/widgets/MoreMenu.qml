import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The more-options button at the end of the application bar and its menu: the web sites, the
// settings, reading plans and about sheets, sharing the application and writing to the
// publisher. A choice runs once the menu has closed, so that nothing opens underneath it.
IconButton {
    id: button

    // The entry chosen while the menu is closing.
    property string chosen: ""
    readonly property alias menu: menu

    iconName: "more_vert"
    color: Theme.onBar
    tooltip: AppProviders.localization.text("More")
    onClicked: menu.open()

    MoreMenuActions {
        id: actions
        providers: AppProviders.providers
    }

    function windowSize() {
        return Qt.size(button.Window.width, button.Window.height);
    }

    function runChoice(title) {
        if (title === "settings")
            AppProviders.navigation.contentNavigator.openSettingsSheet();
        else if (title === "Reading_plans")
            AppProviders.navigation.rootNavigator.openReadingPlanSheet();
        else if (title === "about_app")
            AppProviders.navigation.rootNavigator.openInfoSheet();
        else if (title !== "")
            actions.run(title, windowSize());
    }

    Menu {
        id: menu
        objectName: "moreMenuPopup"
        // The dark style's grey would dim the labels; the light style keeps its own white.
        Material.background: Theme.dark ? Theme.surface : undefined

        x: button.width - width
        y: 0
        topPadding: 8
        bottomPadding: 8

        onAboutToShow: ToolTipGate.close()
        onAboutToHide: ToolTipGate.close()
        onClosed: {
            const title = button.chosen;
            button.chosen = "";
            button.runChoice(title);
        }

        Instantiator {
            model: actions.entries
            delegate: MenuItem {
                id: item

                required property var modelData

                objectName: modelData.title
                height: 48
                implicitHeight: 48
                leftPadding: 16
                rightPadding: 16
                text: AppProviders.localization.text(modelData.title)
                onTriggered: button.chosen = modelData.title
                // A click triggers the entry and closes the menu; a screen reader's press too.
                Accessible.onPressAction: clicked()

                contentItem: Row {
                    spacing: 7

                    Item {
                        width: item.modelData.image !== "" ? 25 : Theme.iconSize
                        height: parent.height

                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: item.modelData.icon !== ""
                            name: item.modelData.icon
                            color: Theme.textColor
                        }

                        Image {
                            anchors.centerIn: parent
                            visible: item.modelData.image !== ""
                            source: item.modelData.image
                            width: 25
                            height: 25
                            sourceSize: Qt.size(25, 25)
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                            mipmap: true
                        }
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.text
                        color: Theme.textColor
                        font.pixelSize: Theme.titleSmall.pixelSize
                    }
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
