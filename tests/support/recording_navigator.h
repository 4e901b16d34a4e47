#pragma once

#include "core/services/navigator_handle.h"

#include <QStringList>

namespace velarin::testing {

// Stands in for a QML navigator: records what it was asked to do, as "push /range 12",
// "replace /chapter 2" (or "/chapter 2:21" opened at verse 21), "back" and "pop", each route with
// the argument its screen takes; and every route it was given.
class RecordingNavigator : public NavigatorHandle {
    Q_OBJECT
public:
    QStringList calls;
    QList<Route> routes;

    RecordingNavigator() {
        connect(this, &NavigatorHandle::pushRequested, this, [this](const Route &route) {
            calls << QStringLiteral("push ") + describe(route);
            routes << route;
        });
        connect(this, &NavigatorHandle::replaceAllRequested, this, [this](const Route &route) {
            calls << QStringLiteral("replace ") + describe(route);
            routes << route;
        });
        connect(this, &NavigatorHandle::backRequested, this,
                [this] { calls << QStringLiteral("back"); });
        connect(this, &NavigatorHandle::popRequested, this,
                [this] { calls << QStringLiteral("pop"); });
    }

    static QString describe(const Route &route) {
        switch (route.screen) {
        case AppRouter::Screen::Chapter:
            return route.name + QLatin1Char(' ') + QString::number(route.chapterNumber) +
                   (route.verse > 0 ? QLatin1Char(':') + QString::number(route.verse) : QString());
        case AppRouter::Screen::RangeNavigator:
            return route.name + QLatin1Char(' ') + QString::number(route.rangeId) +
                   (route.verse > 0 ? QLatin1Char(':') + QString::number(route.verse) : QString());
        case AppRouter::Screen::Search:
            return route.name + QLatin1Char(' ') + route.query;
        case AppRouter::Screen::Notes:
        case AppRouter::Screen::NoRoute:
            break;
        }
        return route.name;
    }
};

} // namespace velarin::testing
