#include "navigation_service.h"

#include <QDebug>
#include <QMetaObject>

namespace velarin {

const ServiceProvider<NavigationService> navigationServiceProvider{
    "navigationServiceProvider",
    [](ProviderContainer &) { return std::make_unique<NavigationService>(); }};

void NavigationService::registerNavigators(QObject *contentNavigator, QObject *rootNavigator) {
    if (m_contentNavigator)
        disconnect(m_contentNavigator, nullptr, this, nullptr);
    notePageChange();
    if (contentNavigator &&
        contentNavigator->metaObject()->indexOfSignal("currentItemChanged()") >= 0)
        connect(contentNavigator, SIGNAL(currentItemChanged()), this, SLOT(notePageChange()));
    m_contentNavigator = contentNavigator;
    m_rootNavigator = rootNavigator;
    emit navigatorsChanged();
}

void NavigationService::pushNamed(const QString &route, const QVariant &argument) {
    notePageChange();
    call(m_contentNavigator, "pushNamed", {route, argument});
}

void NavigationService::pushNamedAndRemoveAll(const QString &route, const QVariant &argument) {
    notePageChange();
    call(m_contentNavigator, "pushNamedAndRemoveAll", {route, argument});
}

void NavigationService::popBottomSheet() {
    call(m_rootNavigator, "pop", {});
}

void NavigationService::call(QObject *navigator, const char *method,
                             const QVariantList &arguments) {
    if (!navigator) {
        qWarning() << "No navigator registered for" << method;
        return;
    }
    bool invoked = false;
    switch (arguments.size()) {
    case 0:
        invoked = QMetaObject::invokeMethod(navigator, method);
        break;
    default:
        invoked = QMetaObject::invokeMethod(navigator, method, Q_ARG(QVariant, arguments[0]),
                                            Q_ARG(QVariant, arguments[1]));
    }
    if (!invoked)
        qWarning() << "Navigator cannot" << method;
}

} // namespace velarin
