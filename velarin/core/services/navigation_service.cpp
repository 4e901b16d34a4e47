#include "navigation_service.h"

#include <QDebug>

namespace velarin {

const ServiceProvider<NavigationService> navigationServiceProvider{
    "navigationServiceProvider",
    [](ProviderContainer &) { return std::make_unique<NavigationService>(); }};

void NavigationService::registerNavigators(NavigatorHandle *contentNavigator,
                                           NavigatorHandle *rootNavigator) {
    if (m_contentNavigator)
        disconnect(m_contentNavigator, nullptr, this, nullptr);
    notePageChange();
    if (contentNavigator)
        connect(contentNavigator, &NavigatorHandle::pageChanged, this,
                &NavigationService::notePageChange);
    m_contentNavigator = contentNavigator;
    m_rootNavigator = rootNavigator;
    emit navigatorsChanged();
}

void NavigationService::pushNamed(const QString &route, const QVariant &argument) {
    notePageChange();
    if (NavigatorHandle *navigator = reachable(m_contentNavigator, "pushNamed"))
        emit navigator->pushRequested(AppRouter::route(route, argument));
}

void NavigationService::pushNamedAndRemoveAll(const QString &route, const QVariant &argument) {
    notePageChange();
    if (NavigatorHandle *navigator = reachable(m_contentNavigator, "pushNamedAndRemoveAll"))
        emit navigator->replaceAllRequested(AppRouter::route(route, argument));
}

void NavigationService::goBack() {
    if (NavigatorHandle *navigator = reachable(m_contentNavigator, "goBack"))
        emit navigator->backRequested();
}

void NavigationService::popBottomSheet() {
    if (NavigatorHandle *navigator = reachable(m_rootNavigator, "pop"))
        emit navigator->popRequested();
}

NavigatorHandle *NavigationService::reachable(NavigatorHandle *navigator, const char *request) {
    if (!navigator)
        qWarning() << "No navigator registered for" << request;
    return navigator;
}

} // namespace velarin
