#include "facebook_app_events_plugin.h"

#include "app_config.h"
#include "core/network/form_fields.h"
#include "core/providers/provider_container.h"
#include "core/services/storage_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace velarin {
namespace {

QString customEvents(const QVariantMap &arguments) {
    QJsonObject event =
        QJsonObject::fromVariantMap(arguments.value(QStringLiteral("parameters")).toMap());
    event.insert(QStringLiteral("_eventName"), arguments.value(QStringLiteral("name")).toString());
    if (const QVariant sum = arguments.value(QStringLiteral("_valueToSum")); sum.isValid())
        event.insert(QStringLiteral("_valueToSum"), sum.toDouble());
    return QString::fromUtf8(QJsonDocument(QJsonArray{event}).toJson(QJsonDocument::Compact));
}

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::unique_ptr<MethodChannel> facebookAppEventsChannel(QString endpointBaseUrl,
                                                        FacebookAppEventsPlugin::Account account,
                                                        StorageService &storage) {
    auto channel =
        std::make_unique<MethodChannel>(QString::fromLatin1(FacebookAppEventsPlugin::channelName));
    if (!account.appId.isEmpty() && !account.clientToken.isEmpty())
        channel->setHandler(std::make_unique<FacebookAppEventsPlugin>(std::move(endpointBaseUrl),
                                                                      std::move(account), storage));
    return channel;
}

const ServiceProvider<MethodChannel> facebookAppEventsChannelProvider{
    "facebookAppEventsChannelProvider", [](ProviderContainer &container) {
        return facebookAppEventsChannel(QString::fromUtf8(config::facebookEventsUrl),
                                        {QString::fromUtf8(config::facebookAppId),
                                         QString::fromUtf8(config::facebookClientToken)},
                                        container.read(storageServiceProvider));
    }};

FacebookAppEventsPlugin::FacebookAppEventsPlugin(QString endpointBaseUrl, Account account,
                                                 StorageService &storage,
                                                 std::chrono::milliseconds timeout)
    : m_endpointBaseUrl(std::move(endpointBaseUrl)), m_account(std::move(account)),
      m_storage(storage), m_timeout(timeout) {}

QCoro::Task<QVariant> FacebookAppEventsPlugin::handle(QString method, QVariantMap arguments) {
    if (method == QLatin1String("setAdvertiserTracking")) {
        m_advertiserTracking = arguments.value(QStringLiteral("enabled")).toBool();
        co_return QVariant();
    }
    if (method == QLatin1String("logEvent"))
        co_return co_await logEvent(arguments);
    throw MethodChannel::notImplemented(method, QString::fromLatin1(channelName));
}

QCoro::Task<QVariant> FacebookAppEventsPlugin::logEvent(const QVariantMap &arguments) {
    const QString installation = co_await anonymousId();
    const FormFields fields{
        {QStringLiteral("event"), QStringLiteral("CUSTOM_APP_EVENTS")},
        {QStringLiteral("custom_events"), customEvents(arguments)},
        {QStringLiteral("advertiser_tracking_enabled"), flag(m_advertiserTracking)},
        {QStringLiteral("application_tracking_enabled"), flag(true)},
        {QStringLiteral("anon_id"), installation},
        {QStringLiteral("access_token"),
         m_account.appId + QLatin1Char('|') + m_account.clientToken},
    };
    HttpRequest request{"POST",
                        QUrl(m_endpointBaseUrl + QLatin1Char('/') + m_account.appId +
                             QStringLiteral("/activities")),
                        encodeFormFields(fields), "application/x-www-form-urlencoded"};
    co_await m_client.send(std::move(request), m_timeout);
    co_return QVariant();
}

QCoro::Task<QString> FacebookAppEventsPlugin::anonymousId() {
    const QString key = anonymousIdKey();
    if (std::optional<QString> stored = m_storage.read<QString>(key))
        co_return *stored;
    const QString created =
        QStringLiteral("XZ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    co_await m_storage.write(key, created);
    co_return created;
}

} // namespace velarin
