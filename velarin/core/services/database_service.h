#pragma once

#include "core/providers/provider.h"
#include "core/sql/database_worker.h"
#include "database_service.g.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace velarin {

class ProviderContainer;

// The content database: the six table descriptors, the one lazily opened connection to
// "main.db" in the documents directory, and its provisioning at start.
class DatabaseService {
public:
    static constexpr qint64 schemaVersion = 1;
    static constexpr qint64 bundledContentVersion = 2;

    explicit DatabaseService(ProviderContainer &container);

    // First-start copy of the bundled database, then the update check. Never fails.
    QCoro::Task<> initialize();

    const Chapters &chapters() const { return m_chapters; }
    const ChapterIntroductions &chapterIntroductions() const { return m_chapterIntroductions; }
    const Ranges &ranges() const { return m_ranges; }
    const RangeTranslations &rangeTranslations() const { return m_rangeTranslations; }
    const Verses &verses() const { return m_verses; }
    const Languages &languages() const { return m_languages; }
    // The order in which tables are created.
    QList<const TableDescriptor *> allSchemaEntities() const;

    // Runs a statement on the database worker; the first one opens the connection.
    QCoro::Task<SqlRows> select(SqlStatement statement);
    DatabaseWorker &worker() { return m_worker; }

    static QString databaseFileName() { return QStringLiteral("main.db"); }
    // The setting that holds the content version of the file in place.
    static QString contentVersionKey() { return QStringLiteral("mainDBVersion"); }

private:
    QCoro::Task<qint64> copyBundledDatabaseIfNeeded();
    std::unique_ptr<SqliteConnection> openConnection() const;

    ProviderContainer &m_container;
    const Chapters m_chapters;
    const ChapterIntroductions m_chapterIntroductions;
    const Ranges m_ranges;
    const RangeTranslations m_rangeTranslations;
    const Verses m_verses;
    const Languages m_languages;
    QString m_databasePath;
    QString m_temporaryDirectory;
    DatabaseWorker m_worker;
};

extern const ServiceProvider<DatabaseService> databaseServiceProvider;

} // namespace velarin
