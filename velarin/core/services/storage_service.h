#pragma once

#include "core/errors/failure.h"
#include "core/providers/provider.h"
#include "key_value_store.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

#include <concepts>
#include <optional>

namespace velarin {

// The application's persistent settings. Every key is stored under "app-" + key in the settings
// store's default container.
class StorageService {
public:
    explicit StorageService(KeyValueStore &store);

    // Loads the store from its file; completes before the first read or write.
    QCoro::Task<> initialize();

    // The value stored under `key` as T (qint64, double or QString), or nothing when absent.
    // A stored value of another type throws StorageTypeError.
    template <class T> std::optional<T> read(const QString &key) const;
    template <class T> T read(const QString &key, T defaultValue) const;
    // As `read`, but a stored value of another type reads as nothing.
    template <class T> std::optional<T> tryRead(const QString &key) const;

    // Visible to `read` at once; completes once in memory, the file follows shortly after.
    QCoro::Task<> write(const QString &key, qint64 value);
    QCoro::Task<> write(const QString &key, const QString &value);

    // The stored name of a key.
    QString storedName(const QString &key) const;

private:
    static std::optional<qint64> toInteger(const QJsonValue &value);
    [[noreturn]] void failType(const QString &key, const char *expected) const;

    const QString m_prefix = QStringLiteral("app");
    KeyValueStore &m_store;
};

template <class T> std::optional<T> StorageService::read(const QString &key) const {
    const std::optional<QJsonValue> stored = m_store.value(storedName(key));
    if (!stored)
        return std::nullopt;
    if constexpr (std::same_as<T, qint64>) {
        if (const auto integer = toInteger(*stored))
            return integer;
        failType(key, "an integer");
    } else if constexpr (std::same_as<T, double>) {
        if (stored->isDouble())
            return stored->toDouble();
        failType(key, "a number");
    } else {
        static_assert(std::same_as<T, QString>, "settings hold integers, numbers and texts");
        if (stored->isString())
            return stored->toString();
        failType(key, "a text");
    }
}

template <class T> T StorageService::read(const QString &key, T defaultValue) const {
    return read<T>(key).value_or(std::move(defaultValue));
}

template <class T> std::optional<T> StorageService::tryRead(const QString &key) const {
    try {
        return read<T>(key);
    } catch (const StorageTypeError &) {
        return std::nullopt;
    }
}

extern const ServiceProvider<KeyValueStore> keyValueStoreProvider;
extern const ServiceProvider<StorageService> storageServiceProvider;

} // namespace velarin
