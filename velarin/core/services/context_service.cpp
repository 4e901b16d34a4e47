#include "context_service.h"

#include "core/providers/provider_container.h"
#include "navigation_service.h"

namespace velarin {

const ServiceProvider<ContextService> contextServiceProvider{
    "contextServiceProvider", [](ProviderContainer &container) {
        return std::make_unique<ContextService>(container.read(navigationServiceProvider));
    }};

QObject *ContextService::currentContext() const {
    return m_navigation.contentNavigator();
}

} // namespace velarin
