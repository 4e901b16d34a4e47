#include "router.h"

namespace velarin {
namespace {

QUrl screenUrl(const char *relativePath) {
    return QUrl(QStringLiteral("qrc:/Velarin/") + QLatin1String(relativePath));
}

} // namespace

AppRouter::Route AppRouter::route(const QString &name, const QVariant &argument) {
    const QUrl chapterScreen =
        screenUrl("features/enterpretations/presentation/screens/ChapterScreen.qml");
    if (name == QLatin1String("/"))
        return {name, chapterScreen, {{QStringLiteral("chapterNumber"), 1}}, Transition::Platform};
    if (name == QLatin1String("/chapter"))
        return {name,
                chapterScreen,
                {{QStringLiteral("chapterNumber"), argument.toLongLong()}},
                Transition::None};
    if (name == QLatin1String("/range"))
        return {name,
                screenUrl("features/enterpretations/presentation/screens/RangeNavigatorScreen.qml"),
                {{QStringLiteral("rangeId"), argument.toLongLong()}},
                Transition::Platform};
    if (name == QLatin1String("/search"))
        return {name,
                screenUrl("features/enterpretations/presentation/screens/SearchScreen.qml"),
                {{QStringLiteral("query"), argument.toString()}},
                Transition::FullScreenDialog};
    return {name,
            screenUrl("features/enterpretations/presentation/screens/NoRouteScreen.qml"),
            {{QStringLiteral("routeName"), name}},
            Transition::Platform};
}

QVariantMap AppRouter::generateRoute(const QString &name, const QVariant &argument) const {
    const Route found = route(name, argument);
    return {{QStringLiteral("name"), found.name},
            {QStringLiteral("screen"), found.screen},
            {QStringLiteral("properties"), found.properties},
            {QStringLiteral("transition"), int(found.transition)}};
}

} // namespace velarin
