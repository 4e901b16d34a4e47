#pragma once

#include "core/network/http_client.h"
#include "core/providers/provider.h"
#include "method_channel.h"

namespace velarin {

class StorageService;

// The analytics plug-in: answers the app-events channel by posting events to the analytics web
// endpoint for one application account. The client token travels only in the request body.
// The installation's anonymous id is made once and kept in the settings, so that every start
// after the first counts as the same installation.
class FacebookAppEventsPlugin : public MethodCallHandler {
public:
    static constexpr char channelName[] = "velarin/facebook_app_events";

    struct Account {
        QString appId;
        QString clientToken;
    };

    static QString anonymousIdKey() { return QStringLiteral("analyticsAnonymousId"); }

    static constexpr std::chrono::milliseconds defaultTimeout{10000};

    // `storage` must be initialised before the first event; an event not answered within
    // `timeout` fails.
    FacebookAppEventsPlugin(QString endpointBaseUrl, Account account, StorageService &storage,
                            std::chrono::milliseconds timeout = defaultTimeout);

    // "setAdvertiserTracking" {"enabled", "collectId"} and "logEvent" {"name", optional
    // "parameters" and "_valueToSum"}.
    QCoro::Task<QVariant> handle(QString method, QVariantMap arguments) override;

private:
    QCoro::Task<QVariant> logEvent(const QVariantMap &arguments);
    // The stored anonymous id, made and stored at the first event of an installation.
    QCoro::Task<QString> anonymousId();

    QString m_endpointBaseUrl;
    Account m_account;
    StorageService &m_storage;
    std::chrono::milliseconds m_timeout;
    bool m_advertiserTracking = false;
    HttpClient m_client;
};

// The app-events channel for `account`: answered by the plug-in above when both the application
// id and the client token are set; otherwise it has no handler.
std::unique_ptr<MethodChannel> facebookAppEventsChannel(QString endpointBaseUrl,
                                                        FacebookAppEventsPlugin::Account account,
                                                        StorageService &storage);

// The channel the analytics service talks through, for the configured account.
extern const ServiceProvider<MethodChannel> facebookAppEventsChannelProvider;

} // namespace velarin
