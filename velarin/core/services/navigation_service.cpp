#include "navigation_service.h"

#include <QDebug>
#include <QJSValue>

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

namespace {

// An argument from QML, such as {chapter: 2, verse: 21}, as a plain value.
QVariant plainArgument(const QVariant &argument) {
    if (argument.metaType() == QMetaType::fromType<QJSValue>())
        return argument.value<QJSValue>().toVariant();
    return argument;
}

} // namespace

void NavigationService::pushNamed(const QString &route, const QVariant &argument) {
    notePageChange();
    emit navigated();
    if (NavigatorHandle *navigator = reachable(m_contentNavigator, "pushNamed"))
        emit navigator->pushRequested(AppRouter::route(route, plainArgument(argument)));
}

void NavigationService::pushNamedAndRemoveAll(const QString &route, const QVariant &argument) {
    notePageChange();
    emit navigated();
    if (NavigatorHandle *navigator = reachable(m_contentNavigator, "pushNamedAndRemoveAll"))
        emit navigator->replaceAllRequested(AppRouter::route(route, plainArgument(argument)));
}

void NavigationService::goBack() {
    emit navigated();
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
