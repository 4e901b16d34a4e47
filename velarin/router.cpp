#include "router.h"

namespace velarin {

Route AppRouter::route(const QString &name, const QVariant &argument) {
    Route route;
    route.name = name;
    if (name == QLatin1String("/")) {
        route.screen = Screen::Chapter;
        route.chapterNumber = 1;
    } else if (name == QLatin1String("/chapter")) {
        route.screen = Screen::Chapter;
        // A chapter number, or {chapter, verse} to open the chapter at the verse's range, with
        // place: true for a place of the reader's own.
        if (argument.typeId() == QMetaType::QVariantMap) {
            const QVariantMap place = argument.toMap();
            route.chapterNumber = place.value(QStringLiteral("chapter")).toInt();
            route.verse = place.value(QStringLiteral("verse")).toInt();
            route.atPlace = route.verse > 0 && place.value(QStringLiteral("place")).toBool();
        } else {
            route.chapterNumber = argument.toInt();
        }
        route.transition = Transition::None;
    } else if (name == QLatin1String("/range")) {
        route.screen = Screen::RangeNavigator;
        // A range id, or {range, verse} to open the range with the verse chosen.
        if (argument.typeId() == QMetaType::QVariantMap) {
            const QVariantMap place = argument.toMap();
            route.rangeId = place.value(QStringLiteral("range")).toLongLong();
            route.verse = place.value(QStringLiteral("verse")).toInt();
        } else {
            route.rangeId = argument.toLongLong();
        }
    } else if (name == QLatin1String("/search")) {
        route.screen = Screen::Search;
        route.query = argument.toString();
        route.transition = Transition::FullScreenDialog;
    } else if (name == QLatin1String("/notes")) {
        route.screen = Screen::Notes;
    }
    return route;
}

Route AppRouter::generateRoute(const QString &name, const QVariant &argument) const {
    return route(name, argument);
}

} // namespace velarin
