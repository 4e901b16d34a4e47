#pragma once

#include "core/providers/provider.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class NavigationService;

// Access to the content navigator's view and the short messages drawn by the toast host.
class ContextService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
public:
    explicit ContextService(NavigationService &navigation, QObject *parent = nullptr)
        : QObject(parent), m_navigation(navigation) {}

    // The content navigator, once the master page is built.
    QObject *currentContext() const;
    // Shows `message` briefly; a newer toast replaces one still shown.
    Q_INVOKABLE void showToast(const QString &message) { emit toastRequested(message); }

signals:
    void toastRequested(const QString &message);

private:
    NavigationService &m_navigation;
};

extern const ServiceProvider<ContextService> contextServiceProvider;

} // namespace velarin
