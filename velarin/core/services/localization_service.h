#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velarin {

class KeyValueStore;
class PathService;

// User-visible texts by key, from the JSON string tables under "assets/translations". The chosen
// locale is remembered between runs.
class LocalizationService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale CONSTANT)
public:
    LocalizationService(const PathService &paths, KeyValueStore &preferences);

    static QStringList supportedLocales() { return {QStringLiteral("zh")}; }

    // Loads the remembered locale (the first supported one when none is remembered or it is no
    // longer supported) and its string table.
    QCoro::Task<> initialize();

    // Set by initialize, before any view reads it.
    QString locale() const { return m_locale; }

    // The text of `key`; the key itself when the table has no such key.
    Q_INVOKABLE QString text(const QString &key) const;
    bool contains(const QString &key) const { return m_texts.contains(key); }

private:
    void loadTable(const QString &locale);

    const PathService &m_paths;
    KeyValueStore &m_preferences;
    QString m_locale = supportedLocales().first();
    QHash<QString, QString> m_texts;
};

// The platform's user-defaults store, where the locale choice is remembered.
extern const ServiceProvider<KeyValueStore> userDefaultsProvider;
extern const ServiceProvider<LocalizationService> localizationServiceProvider;

} // namespace velarin
