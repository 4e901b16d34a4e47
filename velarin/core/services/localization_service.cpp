#include "localization_service.h"

#include "core/providers/provider_container.h"
#include "key_value_store.h"
#include "path_service.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace velarin {
namespace {
const QString localeKey = QStringLiteral("locale");
}

const ServiceProvider<KeyValueStore> userDefaultsProvider{
    "userDefaultsProvider", [](ProviderContainer &container) {
        return std::make_unique<KeyValueStore>(
            container.read(pathServiceProvider).documentPath(QStringLiteral("preferences.json")),
            container.read(storeFileWorkerProvider));
    }};

const ServiceProvider<LocalizationService> localizationServiceProvider{
    "localizationServiceProvider", [](ProviderContainer &container) {
        return std::make_unique<LocalizationService>(container.read(pathServiceProvider),
                                                     container.read(userDefaultsProvider));
    }};

LocalizationService::LocalizationService(const PathService &paths, KeyValueStore &preferences)
    : m_paths(paths), m_preferences(preferences) {}

QCoro::Task<> LocalizationService::initialize() {
    m_preferences.load();
    const QString remembered = m_preferences.value(localeKey).value_or(QJsonValue()).toString();
    m_locale = supportedLocales().contains(remembered) ? remembered : supportedLocales().first();
    loadTable(m_locale);
    if (remembered != m_locale)
        m_preferences.setValue(localeKey, m_locale);
    co_return;
}

QString LocalizationService::text(const QString &key) const {
    return m_texts.value(key, key);
}

void LocalizationService::loadTable(const QString &locale) {
    m_texts.clear();
    QFile file(m_paths.assetPath(QStringLiteral("assets/translations/%1.json").arg(locale)));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Missing string table" << file.fileName();
        return;
    }
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    for (auto entry = table.constBegin(); entry != table.constEnd(); ++entry)
        m_texts.insert(entry.key(), entry.value().toString());
}

} // namespace velarin
