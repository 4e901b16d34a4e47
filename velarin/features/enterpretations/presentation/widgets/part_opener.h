#pragma once

#include "core/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Opens the range that holds the first verse of part `part` (1 to 30) as the content navigator's
// only page. Fails, without navigating, when the range cannot be found or the part does not exist;
// opens nothing when the reader has moved to another page, or chosen again, before the answer.
QCoro::Task<> openPart(ProviderContainer &container, int part);

// The parts list's action: PartOpener { providers: AppProviders.providers }, then open(part).
// Starts `openPart` on the providers and lets a failure go no further than the log.
class PartOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velarin::ProviderContainer *providers MEMBER m_providers NOTIFY providersChanged REQUIRED)
public:
    using QObject::QObject;
    explicit PartOpener(ProviderContainer &providers, QObject *parent = nullptr)
        : QObject(parent), m_providers(&providers) {}

    Q_INVOKABLE void open(int part);

signals:
    void providersChanged();

private:
    ProviderContainer *m_providers = nullptr;
};

} // namespace velarin
