import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The bar above every routed page: an optional back button, the title, and the search and more
// actions. The search button first opens a search field in place of the title; pressing it again
// (or Enter) opens the results for the typed text. The text stays when the field closes.
Rectangle {
    id: bar

    property bool canGoBack: false
    property string title: ""
    property bool isSearching: false
    readonly property alias searchText: searchField.text

    signal backRequested()

    implicitHeight: Theme.config.appBarHeight
    color: Theme.barColor

    function submitSearch() {
        if (!SearchField.isBlank(searchField.text))
            AppProviders.navigation.pushNamed("/search", searchField.text);
        else
            AppProviders.context.showToast(AppProviders.localization.text("enter_search_text"));
    }

    // A hidden field keeps the keyboard unless told otherwise: the bar takes it back, so that
    // typing goes nowhere unseen and Tab goes on from the bar.
    onIsSearchingChanged: {
        if (!isSearching && searchField.activeFocus)
            bar.forceActiveFocus();
    }

    // Opens the field with its text selected, so that typing replaces the last search.
    function openSearch() {
        isSearching = true;
        searchField.forceActiveFocus();
        searchField.selectAll();
    }

    Row {
        id: leading
        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
        visible: bar.canGoBack && !bar.isSearching

        IconButton {
            objectName: "backButton"
            iconName: "arrow_back"
            color: Theme.onBar
            tooltip: AppProviders.localization.text("Back")
            onClicked: bar.backRequested()
        }
    }

    Text {
        id: titleText
        objectName: "appBarTitle"
        anchors {
            left: leading.visible ? leading.right : parent.left
            leftMargin: leading.visible ? 8 : 16
            right: actions.left
            verticalCenter: parent.verticalCenter
        }
        visible: !bar.isSearching
        text: bar.title
        color: Theme.onBar
        font { pixelSize: 20; weight: Font.Bold }
        lineHeight: 1.2
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    TextField {
        id: searchField
        objectName: "searchField"
        anchors {
            left: parent.left
            leftMargin: 16 + 8
            right: actions.left
            rightMargin: 8
            verticalCenter: parent.verticalCenter
        }
        visible: bar.isSearching
        color: Theme.onBar
        placeholderText: AppProviders.localization.text("Search") + ".."
        placeholderTextColor: Theme.onBarMuted
        Accessible.name: AppProviders.localization.text("Search")
        // Far below what the database can match (a LIKE pattern of at most 50 000 bytes).
        maximumLength: 200
        font.pixelSize: Theme.titleMedium.pixelSize
        Material.accent: Theme.onBar
        Material.foreground: Theme.onBar
        background: Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: searchField.activeFocus ? 2 : 1
            color: Theme.onBar
        }
        onAccepted: bar.submitSearch()
        Keys.onEscapePressed: bar.isSearching = false
    }

    Row {
        id: actions
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 0

        Item { width: Theme.appBarActionSpacing; height: 1 }
        IconButton {
            objectName: "searchButton"
            iconName: "search"
            color: Theme.onBar
            tooltip: AppProviders.localization.text("Search")
            onClicked: bar.isSearching ? bar.submitSearch() : bar.openSearch()
        }
        Item { width: Theme.appBarActionSpacing; height: 1 }
        IconButton {
            objectName: "closeSearchButton"
            visible: bar.isSearching
            iconName: "close"
            color: Theme.onBar
            tooltip: AppProviders.localization.text("Close")
            onClicked: bar.isSearching = false
        }
        Item { width: 8; height: 1 }
        MoreMenu {
            objectName: "moreMenu"
        }
        Item { width: 8; height: 1 }
    }
}
