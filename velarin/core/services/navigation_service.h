#pragma once

#include "core/providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Opens named routes without holding a view. The two navigators register themselves once the
// master page is built: the content navigator, where every route is pushed, and the root
// navigator, on which whole-window sheets open. A navigator is any object with the QML methods
// pushNamed(route, argument), pushNamedAndRemoveAll(route, argument) and pop().
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(QObject *contentNavigator READ contentNavigator NOTIFY navigatorsChanged)
    Q_PROPERTY(QObject *rootNavigator READ rootNavigator NOTIFY navigatorsChanged)
public:
    using QObject::QObject;

    Q_INVOKABLE void registerNavigators(QObject *contentNavigator, QObject *rootNavigator);
    QObject *contentNavigator() const { return m_contentNavigator; }
    QObject *rootNavigator() const { return m_rootNavigator; }

    // Pushes the route on the content navigator.
    Q_INVOKABLE void pushNamed(const QString &route, const QVariant &argument = {});
    // Pushes the route on the content navigator as its only page.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &route, const QVariant &argument = {});
    // Closes the sheet open on the root navigator.
    Q_INVOKABLE void popBottomSheet();

    // For a request that navigates once its answer arrives: taken when the reader asks, it stays
    // valid until another page comes on top of the content navigator or another such request is
    // made. An answer whose ticket is no longer valid navigates nowhere: the reader has moved on.
    quint64 takeTicket() { return ++m_moves; }
    bool isValid(quint64 ticket) const { return ticket == m_moves; }

signals:
    void navigatorsChanged();

private slots:
    void notePageChange() { ++m_moves; }

private:
    void call(QObject *navigator, const char *method, const QVariantList &arguments);

    QPointer<QObject> m_contentNavigator;
    QPointer<QObject> m_rootNavigator;
    // Pages that came on top and tickets taken so far.
    quint64 m_moves = 0;
};

extern const ServiceProvider<NavigationService> navigationServiceProvider;

} // namespace velarin
