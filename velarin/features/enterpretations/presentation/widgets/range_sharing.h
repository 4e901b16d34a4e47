#pragma once

#include "core/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The share button of a range card: hands the link to the range to the platform.
//
//     RangeSharing { providers: AppProviders.providers }
class RangeSharing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velarin::ProviderContainer *providers MEMBER m_providers NOTIFY providersChanged REQUIRED)
public:
    using QObject::QObject;
    explicit RangeSharing(ProviderContainer &providers, QObject *parent = nullptr)
        : QObject(parent), m_providers(&providers) {}

    // Shares the localized invitation with the link to `rangeId`, the share picker anchored along
    // the top of `screenSize`. Where there is no share sheet the text lands on the clipboard, and
    // a toast says so.
    static QCoro::Task<> shareRange(ProviderContainer &container, qint64 rangeId, QSize screenSize);
    // For views: the same without waiting.
    Q_INVOKABLE void share(double rangeId, QSizeF screenSize);

signals:
    void providersChanged();

private:
    ProviderContainer *m_providers = nullptr;
};

} // namespace velarin
