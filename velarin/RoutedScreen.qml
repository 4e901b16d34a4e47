import QtQuick
import Velarin

// The screen a route names, made with the route's arguments. Each screen is a compiled
// component: a screen type renamed or moved fails as soon as this file loads.
Loader {
    id: body

    required property route route
    // Whether the page is on top of the navigator.
    property bool current: true

    sourceComponent: componentFor(body.route)

    function componentFor(route) {
        switch (route.screen) {
        case AppRouter.Chapter:
            return chapterScreen;
        case AppRouter.RangeNavigator:
            return rangeNavigatorScreen;
        case AppRouter.Search:
            return searchScreen;
        case AppRouter.Notes:
            return notesScreen;
        default:
            return noRouteScreen;
        }
    }

    Component {
        id: chapterScreen
        ChapterScreen {
            chapterNumber: body.route.chapterNumber
            startVerse: body.route.verse
            openAtPlace: body.route.atPlace
            startPage: body.route.name === "/"
            current: body.current
        }
    }

    Component {
        id: rangeNavigatorScreen
        RangeNavigatorScreen {
            rangeId: body.route.rangeId
            chosenVerse: body.route.verse
            current: body.current
        }
    }

    Component {
        id: searchScreen
        SearchScreen {
            query: body.route.query
        }
    }

    Component {
        id: notesScreen
        NotesScreen {}
    }

    Component {
        id: noRouteScreen
        NoRouteScreen {
            routeName: body.route.name
        }
    }
}
