#include "database_service.h"

#include "core/providers/provider_container.h"
#include "database_updater.h"
#include "path_service.h"
#include "storage_service.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace velarin {
namespace {

const QString bundledDatabaseAsset = QStringLiteral("assets/databases/main.db");

QByteArray readAsset(const QString &path) {
    QFile asset(path);
    if (!asset.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot read the bundled database %1").arg(path));
    return asset.readAll();
}

void writeWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

const ServiceProvider<DatabaseService> databaseServiceProvider{
    "databaseServiceProvider",
    [](ProviderContainer &container) { return std::make_unique<DatabaseService>(container); }};

DatabaseService::DatabaseService(ProviderContainer &container)
    : m_container(container),
      m_databasePath(container.read(pathServiceProvider).documentPath(databaseFileName())),
      m_temporaryDirectory(container.read(pathServiceProvider).temporaryDirectory()),
      m_worker([this] { return openConnection(); }) {}

QList<const TableDescriptor *> DatabaseService::allSchemaEntities() const {
    return {&m_languages, &m_verses,           &m_chapters, &m_chapterIntroductions,
            &m_ranges,    &m_rangeTranslations};
}

QCoro::Task<> DatabaseService::initialize() {
    try {
        const qint64 version = co_await copyBundledDatabaseIfNeeded();
        co_await m_container.read(databaseUpdaterProvider).update(version);
    } catch (const std::exception &error) {
        qDebug() << "Database initialisation stopped:" << error.what();
    }
}

QCoro::Task<qint64> DatabaseService::copyBundledDatabaseIfNeeded() {
    auto &storage = m_container.read(storageServiceProvider);
    const qint64 version = storage.read<qint64>(contentVersionKey(), 1);
    // A stored version never vouches for a file that is not there: copy when it is missing too.
    if (version >= bundledContentVersion && QFile::exists(m_databasePath))
        co_return version;
    const auto &paths = m_container.read(pathServiceProvider);
    writeWholeFile(m_databasePath, readAsset(paths.assetPath(bundledDatabaseAsset)));
    const QString versionKey = contentVersionKey(); // not a temporary of the co_await: GCC 12
    co_await storage.write(versionKey, bundledContentVersion);
    co_return bundledContentVersion;
}

QCoro::Task<SqlRows> DatabaseService::select(SqlStatement statement) {
    return m_worker.run(std::move(statement));
}

// Runs on the worker thread when the first statement arrives.
std::unique_ptr<SqliteConnection> DatabaseService::openConnection() const {
    SqliteConnection::setTemporaryDirectory(m_temporaryDirectory);
    auto connection = std::make_unique<SqliteConnection>(m_databasePath);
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
