#pragma once

#include "core/providers/provider.h"
#include "core/sql/database_worker.h"
#include "database_file_validator.h"
#include "database_service.g.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <atomic>
#include <optional>

namespace velarin {

class ProviderContainer;

// The content database: the six table descriptors, the one lazily opened connection to
// "main.db" in the documents directory, and its provisioning at start.
class DatabaseService {
public:
    static constexpr qint64 schemaVersion = 1;
    static constexpr qint64 bundledContentVersion = 2;

    explicit DatabaseService(ProviderContainer &container);

    // First-start copy of the bundled database (or its return over a damaged copy), then the
    // update check. When the data folder cannot take the copy, the bundled content is read
    // in place, read-only. Never fails.
    QCoro::Task<> initialize();

    const Chapters &chapters() const { return m_chapters; }
    const ChapterIntroductions &chapterIntroductions() const { return m_chapterIntroductions; }
    const Ranges &ranges() const { return m_ranges; }
    const RangeTranslations &rangeTranslations() const { return m_rangeTranslations; }
    const Verses &verses() const { return m_verses; }
    const Languages &languages() const { return m_languages; }
    // The order in which tables are created.
    QList<const TableDescriptor *> allSchemaEntities() const;
    // Checks that a file is a content database this build can read, within `timeBudget`.
    DatabaseFileValidator fileValidator(
        std::chrono::milliseconds timeBudget = DatabaseFileValidator::defaultTimeBudget) const;

    // Runs a statement on the database worker; the first one opens the connection.
    QCoro::Task<SqlRows> select(SqlStatement statement);
    DatabaseWorker &worker() { return m_worker; }

    static QString databaseFileName() { return QStringLiteral("main.db"); }
    // The setting that holds the content version of the file in place.
    static QString contentVersionKey() { return QStringLiteral("mainDBVersion"); }
    // Removes the journal files a replaced database file left: SQLite would roll them into the
    // file now in place.
    static void removeLeftoverJournals(const QString &databasePath);

private:
    // The version to check for updates, or nothing when the bundled content is read in place.
    QCoro::Task<std::optional<qint64>> copyBundledDatabaseIfNeeded();
    void readBundledContent(const QString &reason);
    QCoro::Task<bool> copyInPlaceIsSound();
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
    QString m_bundledDatabasePath;
    std::atomic_bool m_readsBundledContent = false; // set before the worker opens the connection
    DatabaseWorker m_worker;
};

extern const ServiceProvider<DatabaseService> databaseServiceProvider;

} // namespace velarin
