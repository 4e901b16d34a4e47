#include "provider_container.h"

#include <QDebug>

namespace velarin {

ProviderContainer::~ProviderContainer() {
    // Families first: their entries may use services.
    m_families.clear();
    while (!m_creationOrder.empty())
        m_creationOrder.pop_back();
}

void ProviderContainer::beginCreating(const void *id, const char *name) {
    if (!m_creating.insert(id).second)
        throw UsageError(QStringLiteral("%1 depends on itself").arg(QLatin1String(name)));
}

void ProviderContainer::endCreating(const void *id) {
    m_creating.erase(id);
}

bool wasHandedProviders(const QObject *user, const ProviderContainer *providers) {
    if (!providers)
        qWarning() << user << "was given no providers; it does nothing";
    return providers;
}

} // namespace velarin
