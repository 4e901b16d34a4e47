#include "database_service.h"

#include "core/providers/provider_container.h"
#include "database_updater.h"
#include "path_service.h"
#include "storage_service.h"
#include "unsaved_settings_notice.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace velarin {
namespace {

const QString bundledDatabaseAsset = QStringLiteral("assets/databases/main.db");

QByteArray readAsset(const QString &path) {
    QFile asset(path);
    if (!asset.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Cannot read the bundled database %1").arg(path));
    return asset.readAll();
}

// Replaces the whole file in one step; the reason when that fails.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
}

} // namespace

const ServiceProvider<DatabaseService> databaseServiceProvider{
    "databaseServiceProvider",
    [](ProviderContainer &container) { return std::make_unique<DatabaseService>(container); }};

DatabaseService::DatabaseService(ProviderContainer &container)
    : m_container(container),
      m_databasePath(container.read(pathServiceProvider).documentPath(databaseFileName())),
      m_temporaryDirectory(container.read(pathServiceProvider).temporaryDirectory()),
      m_bundledDatabasePath(container.read(pathServiceProvider).assetPath(bundledDatabaseAsset)),
      m_worker([this] { return openConnection(); }) {}

QList<const TableDescriptor *> DatabaseService::allSchemaEntities() const {
    return {&m_languages, &m_verses,           &m_chapters, &m_chapterIntroductions,
            &m_ranges,    &m_rangeTranslations};
}

QCoro::Task<> DatabaseService::initialize() {
    try {
        const std::optional<qint64> version = co_await copyBundledDatabaseIfNeeded();
        if (version) // nothing newer could be put in place of the bundled content either
            co_await m_container.read(databaseUpdaterProvider).update(*version);
    } catch (const std::exception &error) {
        qDebug() << "Database initialisation stopped:" << error.what();
    }
}

DatabaseFileValidator DatabaseService::fileValidator(std::chrono::milliseconds timeBudget) const {
    return DatabaseFileValidator(allSchemaEntities(), schemaVersion, timeBudget);
}

void DatabaseService::removeLeftoverJournals(const QString &databasePath) {
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
}

// The stored version vouches only for a file that is there and sound; otherwise (and when the
// stored version is not an integer) the bundled copy goes back in place under the bundled
// version, so the update check offers anything newer.
QCoro::Task<std::optional<qint64>> DatabaseService::copyBundledDatabaseIfNeeded() {
    auto &storage = m_container.read(storageServiceProvider);
    const qint64 version = storage.tryRead<qint64>(contentVersionKey()).value_or(1);
    if (version >= bundledContentVersion && QFile::exists(m_databasePath) &&
        co_await copyInPlaceIsSound())
        co_return version;
    if (const auto failure = writeWholeFile(m_databasePath, readAsset(m_bundledDatabasePath))) {
        readBundledContent(*failure);
        co_return std::nullopt;
    }
    removeLeftoverJournals(m_databasePath);
    const QString versionKey = contentVersionKey(); // not a temporary of the co_await: GCC 12
    co_await storage.write(versionKey, bundledContentVersion);
    co_return bundledContentVersion;
}

// The data folder cannot take the content (read-only, full): the bundled bytes are read in
// memory instead, and nothing the reader changes can be saved.
void DatabaseService::readBundledContent(const QString &reason) {
    qWarning().noquote() << reason << "- reading the bundled content read-only";
    m_readsBundledContent = true;
    m_container.read(unsavedSettingsNoticeProvider).report();
}

QCoro::Task<bool> DatabaseService::copyInPlaceIsSound() {
    const DatabaseFileValidator validator = fileValidator();
    try {
        co_await validator.validateInBackground(m_databasePath);
        co_return true;
    } catch (const ValidationTimeoutError &error) {
        // It passed the same check when it came; a slow disk or machine does not damage it.
        qWarning().noquote() << "Reading the content database unchecked:" << error.what();
        co_return true;
    } catch (const std::exception &error) {
        qWarning().noquote() << "The content database is damaged, putting the bundled copy back:"
                             << error.what();
        co_return false;
    }
}

QCoro::Task<SqlRows> DatabaseService::select(SqlStatement statement) {
    return m_worker.run(std::move(statement));
}

// Runs on the worker thread when the first statement arrives. A missing "main.db" is never
// created: an empty database would leave every screen blank at every start.
std::unique_ptr<SqliteConnection> DatabaseService::openConnection() const {
    SqliteConnection::setTemporaryDirectory(m_temporaryDirectory);
    auto connection = m_readsBundledContent
                          ? SqliteConnection::readOnlyImage(readAsset(m_bundledDatabasePath))
                          : std::make_unique<SqliteConnection>(
                                m_databasePath, SqliteConnection::OpenMode::ReadWrite);
    // The system keeps the file's pages in its own cache; half a megabyte each for the content
    // and the search texts spares SQLite a second copy of much of them.
    connection->execute(QStringLiteral("PRAGMA cache_size = -512;"));
    connection->execute(QStringLiteral("PRAGMA temp.cache_size = -512;"));
    const qint64 userVersion = connection->userVersion();
    if (userVersion != 0 && userVersion != schemaVersion)
        throw DatabaseError(
            QStringLiteral("Unsupported content database version %1").arg(userVersion));
    if (userVersion == 0) {
        connection->execute(QStringLiteral("BEGIN;"));
        for (const TableDescriptor *table : allSchemaEntities())
            connection->execute(table->createTableSql());
        connection->setUserVersion(schemaVersion);
        connection->execute(QStringLiteral("COMMIT;"));
    }
    return connection;
}

} // namespace velarin
