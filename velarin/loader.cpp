#include "loader.h"

#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/services/facebook_analytics_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"

#include <QCoro/QCoroTimer>

namespace velarin {

QCoro::Task<> Loader::initialize() {
    co_await QCoro::sleepFor(m_pause);
    co_await m_container.read(localizationServiceProvider).initialize();
    co_await m_container.read(storageServiceProvider).initialize();
    co_await m_container.read(databaseServiceProvider).initialize();
    co_await m_container.read(facebookAnalyticsServiceProvider).initialize();
}

} // namespace velarin
