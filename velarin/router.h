#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velarin {

struct Route;

// Turns a route name ("/", "/chapter", "/range", "/search", "/notes") and its argument into the
// typed route the content navigator shows: which screen, with which arguments, and how it enters. A
// name outside the table routes to the screen that says so.
class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Screen {
        Chapter,        // one chapter's ranges
        RangeNavigator, // one range, stepping through its neighbours
        Search,         // the ranges matching a text
        Notes,          // the reader's notes and bookmarks
        NoRoute,        // what a name outside the table shows
    };
    Q_ENUM(Screen)

    enum class Transition {
        Platform,         // the standard page transition
        None,             // replaces the page at once, both ways
        FullScreenDialog, // rises from below, as a full-screen dialog
    };
    Q_ENUM(Transition)

    using QObject::QObject;

    static Route route(const QString &name, const QVariant &argument);

    // The same for the navigators, which start on "/".
    Q_INVOKABLE velarin::Route generateRoute(const QString &name, const QVariant &argument) const;
};

// One page of the content navigator. Only the arguments of its screen are set: the chapter
// number of a chapter (and the verse whose range it opens at, 0 for its top, and whether that is
// a place of the reader's own, opened at once without the ranges before it), the range id of a
// range (and the verse chosen in it, 0 for none), the text of a search.
struct Route {
    Q_GADGET
    QML_VALUE_TYPE(route)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(velarin::AppRouter::Screen screen MEMBER screen)
    Q_PROPERTY(velarin::AppRouter::Transition transition MEMBER transition)
    Q_PROPERTY(int chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(int verse MEMBER verse)
    Q_PROPERTY(bool atPlace MEMBER atPlace)
    Q_PROPERTY(qint64 rangeId MEMBER rangeId)
    Q_PROPERTY(QString query MEMBER query)
public:
    QString name;
    AppRouter::Screen screen = AppRouter::Screen::NoRoute;
    AppRouter::Transition transition = AppRouter::Transition::Platform;
    int chapterNumber = 0;
    int verse = 0;
    bool atPlace = false;
    qint64 rangeId = 0;
    QString query;

    bool operator==(const Route &other) const = default;
};

} // namespace velarin
