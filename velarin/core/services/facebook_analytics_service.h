#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>

namespace velarin {

// Reports the activation event at start.
class FacebookAnalyticsService {
public:
    QCoro::Task<> initialize();
};

extern const ServiceProvider<FacebookAnalyticsService> facebookAnalyticsServiceProvider;

} // namespace velarin
