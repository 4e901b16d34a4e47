#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>

namespace velarin {

class MethodChannel;

// Reports the activation event to the analytics service at start, through its plug-in's
// channel.
class FacebookAnalyticsService {
public:
    explicit FacebookAnalyticsService(MethodChannel &channel) : m_channel(channel) {}

    // Turns advertiser tracking on without waiting, then logs the activation event. Never fails:
    // a failure is written to the debug log.
    QCoro::Task<> initialize();
    // Sends the activation event and waits for the plug-in's answer.
    QCoro::Task<> logEvent();

private:
    MethodChannel &m_channel;
};

extern const ServiceProvider<FacebookAnalyticsService> facebookAnalyticsServiceProvider;

} // namespace velarin
