#include "database_updater.h"

#include "core/providers/provider_container.h"
#include "database_service.h"
#include "dio_service.h"
#include "file_downloader.h"
#include "path_service.h"
#include "storage_service.h"

#include <QFile>
#include <QJsonObject>

#include <filesystem>

namespace velarin {
namespace {

const QString downloadedDatabaseFile = QStringLiteral("tmp/main.db");

std::filesystem::path toPath(const QString &path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

const ServiceProvider<DatabaseUpdater> databaseUpdaterProvider{
    "databaseUpdaterProvider",
    [](ProviderContainer &container) { return std::make_unique<DatabaseUpdater>(container); }};

DatabaseUpdater::DatabaseUpdater(ProviderContainer &container,
                                 std::chrono::milliseconds checkTimeout)
    : m_container(container), m_checkTimeout(checkTimeout) {}

QCoro::Task<> DatabaseUpdater::update(qint64 installedVersion) {
    const DioService::QueryParameters query{
        {QStringLiteral("version"), QString::number(installedVersion)}};
    const HttpResponse answer =
        co_await m_container.read(dioServiceProvider).get(query, m_checkTimeout);
    const std::optional<AvailableUpdate> available = newerDatabase(answer, installedVersion);
    if (!available)
        co_return;

    // Arguments of awaited calls are named: GCC 12 destroys temporaries there twice.
    const auto &paths = m_container.read(pathServiceProvider);
    const QString downloaded = paths.documentPath(downloadedDatabaseFile);
    const FileDownloader::Progress onProgress = [this](qint64 received, qint64 total) {
        emit downloadProgress(received, total);
    };
    co_await m_container.read(fileDownloaderProvider)
        .download(available->link, downloaded, onProgress);
    co_await verifyDownloadedFile(downloaded);
    replaceInstalledFile(downloaded, paths.documentPath(DatabaseService::databaseFileName()));
    const QString versionKey = DatabaseService::contentVersionKey();
    co_await m_container.read(storageServiceProvider).write(versionKey, available->version);
}

// Acts only on status 200 with an object that holds "download_link" (text) and "version" (text
// holding a decimal integer) greater than the installed version.
std::optional<DatabaseUpdater::AvailableUpdate>
DatabaseUpdater::newerDatabase(const HttpResponse &answer, qint64 installedVersion) {
    if (answer.status != 200)
        return std::nullopt;
    const std::optional<QJsonObject> object = answer.jsonObject();
    if (!object)
        throw AppError(QStringLiteral("The update check did not answer with a JSON object"));
    if (!object->contains(QLatin1String("download_link")))
        return std::nullopt;
    const QJsonValue link = object->value(QLatin1String("download_link"));
    const QJsonValue version = object->value(QLatin1String("version"));
    if (!link.isString() || !version.isString())
        throw AppError(
            QStringLiteral("The update check answered a link or version that is not text"));
    bool isInteger = false;
    const qint64 newVersion = version.toString().toLongLong(&isInteger, 10);
    if (!isInteger)
        throw AppError(
            QStringLiteral("The update check answered the version \"%1\"").arg(version.toString()));
    if (newVersion <= installedVersion)
        return std::nullopt;
    return AvailableUpdate{QUrl(link.toString(), QUrl::StrictMode), newVersion};
}

// A file that is not a sound content database never replaces the one in use.
QCoro::Task<> DatabaseUpdater::verifyDownloadedFile(const QString &path) {
    const DatabaseFileValidator validator =
        m_container.read(databaseServiceProvider).fileValidator();
    try {
        co_await validator.validateInBackground(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

// One rename(2): "main.db" is either the old file or the new one, never a mixture.
void DatabaseUpdater::replaceInstalledFile(const QString &downloaded, const QString &installed) {
    std::error_code error;
    std::filesystem::rename(toPath(downloaded), toPath(installed), error);
    if (error) {
        QFile::remove(downloaded);
        throw AppError(QStringLiteral("Cannot move %1 over %2: %3")
                           .arg(downloaded, installed, QString::fromStdString(error.message())));
    }
    DatabaseService::removeLeftoverJournals(installed);
}

} // namespace velarin
