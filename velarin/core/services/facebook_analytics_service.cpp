#include "facebook_analytics_service.h"

#include "core/platform/facebook_app_events_plugin.h"
#include "core/providers/provider_container.h"

#include <QDebug>
#include <QVariantMap>

namespace velarin {
namespace {

QVariantMap advertiserTrackingArguments() {
    return {{QStringLiteral("enabled"), true}, {QStringLiteral("collectId"), true}};
}

// Entries without a value (a value to sum, parameters) are left out.
QVariantMap activationEventArguments() {
    return {{QStringLiteral("name"), QStringLiteral("fb_mobile_activate_app")}};
}

void logFailure(const QString &error) {
    qDebug().noquote() << QStringLiteral("Failed to initialize Facebook App Events: ") + error;
}

} // namespace

const ServiceProvider<FacebookAnalyticsService> facebookAnalyticsServiceProvider{
    "facebookAnalyticsServiceProvider", [](ProviderContainer &container) {
        return std::make_unique<FacebookAnalyticsService>(
            container.read(facebookAppEventsChannelProvider));
    }};

QCoro::Task<> FacebookAnalyticsService::initialize() {
    try {
        // Not awaited: dropping the task lets it run on, and a late failure goes unreported.
        m_channel.invokeMethod(QStringLiteral("setAdvertiserTracking"),
                               advertiserTrackingArguments());
        co_await logEvent();
        qDebug().noquote() << QStringLiteral("Facebook App Events initialized");
    } catch (const std::exception &error) {
        logFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        logFailure(QStringLiteral("unknown error"));
    }
}

QCoro::Task<> FacebookAnalyticsService::logEvent() {
    // Named, not temporaries of the co_await expression: GCC 12 destroys those twice.
    const QString method = QStringLiteral("logEvent");
    const QVariantMap arguments = activationEventArguments();
    co_await m_channel.invokeMethod(method, arguments);
}

} // namespace velarin
