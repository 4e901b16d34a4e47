#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace velarin::testing {

// Stands in for a QML navigator: records what it was asked to do, as "push /range 12",
// "replace /chapter 2" and "pop".
class RecordingNavigator : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    Q_INVOKABLE void pushNamed(const QVariant &route, const QVariant &argument) {
        calls << QStringLiteral("push %1 %2").arg(route.toString(), argument.toString());
    }
    Q_INVOKABLE void pushNamedAndRemoveAll(const QVariant &route, const QVariant &argument) {
        calls << QStringLiteral("replace %1 %2").arg(route.toString(), argument.toString());
    }
    Q_INVOKABLE void pop() { calls << QStringLiteral("pop"); }
};

} // namespace velarin::testing
