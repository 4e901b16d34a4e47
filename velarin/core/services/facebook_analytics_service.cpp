#include "facebook_analytics_service.h"

namespace velarin {

const ServiceProvider<FacebookAnalyticsService> facebookAnalyticsServiceProvider{
    "facebookAnalyticsServiceProvider",
    [](ProviderContainer &) { return std::make_unique<FacebookAnalyticsService>(); }};

QCoro::Task<> FacebookAnalyticsService::initialize() {
    co_return;
}

} // namespace velarin
