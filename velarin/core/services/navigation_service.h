#pragma once

#include "core/providers/provider.h"
#include "navigator_handle.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Opens named routes without holding a view. The two navigators register their handles once
// the master page is built: the content navigator, where every route is pushed, and the root
// navigator, on which whole-window sheets open. A name becomes a typed route here, before it
// reaches a navigator.
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(QQuickItem *contentNavigator READ contentNavigator NOTIFY navigatorsChanged)
    Q_PROPERTY(QQuickItem *rootNavigator READ rootNavigator NOTIFY navigatorsChanged)
public:
    using QObject::QObject;

    Q_INVOKABLE void registerNavigators(velarin::NavigatorHandle *contentNavigator,
                                        velarin::NavigatorHandle *rootNavigator);
    QQuickItem *contentNavigator() const { return viewOf(m_contentNavigator); }
    QQuickItem *rootNavigator() const { return viewOf(m_rootNavigator); }

    // Pushes the route on the content navigator.
    Q_INVOKABLE void pushNamed(const QString &route, const QVariant &argument = {});
    // Pushes the route on the content navigator as its only page.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &route, const QVariant &argument = {});
    // Removes the content navigator's top page, the way it came.
    Q_INVOKABLE void goBack();
    // Closes the sheet open on the root navigator.
    Q_INVOKABLE void popBottomSheet();

    // For a request that navigates once its answer arrives: taken when the reader asks, it stays
    // valid until another page comes on top of the content navigator or another such request is
    // made. An answer whose ticket is no longer valid navigates nowhere: the reader has moved on.
    quint64 takeTicket() { return ++m_moves; }
    bool isValid(quint64 ticket) const { return ticket == m_moves; }

signals:
    void navigatorsChanged();
    // The reader asked for another page: pushed, replacing all, or back.
    void navigated();

private:
    static QQuickItem *viewOf(NavigatorHandle *navigator) {
        return navigator ? navigator->view() : nullptr;
    }
    // The navigator, or null with a warning that `request` goes nowhere.
    static NavigatorHandle *reachable(NavigatorHandle *navigator, const char *request);
    void notePageChange() { ++m_moves; }

    QPointer<NavigatorHandle> m_contentNavigator;
    QPointer<NavigatorHandle> m_rootNavigator;
    // Pages that came on top and tickets taken so far.
    quint64 m_moves = 0;
};

extern const ServiceProvider<NavigationService> navigationServiceProvider;

} // namespace velarin
