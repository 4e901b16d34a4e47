#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Turns a route name and its argument into the page the content navigator shows: which screen,
// with which properties, and how it enters.
class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Transition {
        Platform,         // the standard page transition
        None,             // replaces the page at once, both ways
        FullScreenDialog, // rises from below, as a full-screen dialog
    };
    Q_ENUM(Transition)

    struct Route {
        QString name;
        QUrl screen;
        QVariantMap properties;
        Transition transition = Transition::Platform;
    };

    using QObject::QObject;

    static Route route(const QString &name, const QVariant &argument);

    // For the navigators: {name, screen, properties, transition}.
    Q_INVOKABLE QVariantMap generateRoute(const QString &name, const QVariant &argument) const;
};

} // namespace velarin
