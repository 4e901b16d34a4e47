#include "storage_service.h"

#include "core/providers/provider_container.h"
#include "path_service.h"

#include <cmath>

namespace velarin {

const ServiceProvider<KeyValueStore> keyValueStoreProvider{
    "keyValueStoreProvider", [](ProviderContainer &container) {
        return std::make_unique<KeyValueStore>(
            container.read(pathServiceProvider).documentPath(QStringLiteral("settings.json")),
            container.read(storeFileWorkerProvider));
    }};

const ServiceProvider<StorageService> storageServiceProvider{
    "storageServiceProvider", [](ProviderContainer &container) {
        return std::make_unique<StorageService>(container.read(keyValueStoreProvider));
    }};

StorageService::StorageService(KeyValueStore &store) : m_store(store) {}

QCoro::Task<> StorageService::initialize() {
    m_store.load();
    co_return;
}

QCoro::Task<> StorageService::write(const QString &key, qint64 value) {
    m_store.setValue(storedName(key), QJsonValue(value));
    co_return;
}

QCoro::Task<> StorageService::write(const QString &key, const QString &value) {
    m_store.setValue(storedName(key), QJsonValue(value));
    co_return;
}

QString StorageService::storedName(const QString &key) const {
    return m_prefix + QLatin1Char('-') + key;
}

std::optional<qint64> StorageService::toInteger(const QJsonValue &value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number)
        return std::nullopt;
    return value.toInteger();
}

void StorageService::failType(const QString &key, const char *expected) const {
    throw StorageTypeError(
        QStringLiteral("Setting \"%1\" is not %2").arg(storedName(key), QLatin1String(expected)));
}

} // namespace velarin
