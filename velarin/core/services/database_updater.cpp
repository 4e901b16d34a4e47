#include "database_updater.h"

#include "app_config.h"
#include "core/providers/provider_container.h"
#include "database_service.h"
#include "dio_service.h"
#include "path_service.h"
#include "storage_service.h"

#include <QDebug>
#include <QFile>
#include <QJsonObject>

#include <filesystem>

namespace velarin {
namespace {

using namespace std::chrono_literals;

const QString downloadedDatabaseFile = QStringLiteral("tmp/main.db");

std::filesystem::path toPath(const QString &path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The backend may hand out plain links; the check of the file still stands before the reader.
void warnIfUnencrypted(const QUrl &link) {
    if (link.scheme() == QLatin1String("http"))
        qWarning().noquote() << "The content database comes over plain HTTP, unencrypted:"
                             << link.toString();
}

} // namespace

const ServiceProvider<DatabaseUpdater> databaseUpdaterProvider{
    "databaseUpdaterProvider",
    [](ProviderContainer &container) { return std::make_unique<DatabaseUpdater>(container); }};

DownloadLimits contentDownloadLimits() {
    return {.maximumBytes = config::contentDownloadMebibytes * 1024 * 1024,
            .deadline = std::chrono::seconds(config::contentDownloadSeconds)};
}

DatabaseUpdater::DatabaseUpdater(ProviderContainer &container, ContentUpdateSettings settings)
    : m_container(container), m_settings(settings) {}

void DatabaseUpdater::skipDownload() {
    m_skip.request_stop();
}

QCoro::Task<> DatabaseUpdater::update(qint64 installedVersion) {
    const DioService::QueryParameters query{
        {QStringLiteral("version"), QString::number(installedVersion)}};
    const HttpResponse answer =
        co_await m_container.read(dioServiceProvider).get(query, m_settings.checkTimeout);
    const std::optional<AvailableUpdate> available = newerDatabase(answer, installedVersion);
    if (!available || wasRejectedBefore(available->version))
        co_return;

    // Arguments of awaited calls are named: GCC 12 destroys temporaries there twice.
    const auto &paths = m_container.read(pathServiceProvider);
    const QString downloaded = paths.documentPath(downloadedDatabaseFile);
    const std::optional<QString> refusal = co_await fetch(*available, downloaded);
    if (refusal) {
        co_await rememberRejected(available->version, *refusal);
        throw DatabaseError(*refusal);
    }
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
        throw Failure(QStringLiteral("The update check did not answer with a JSON object"));
    if (!object->contains(QLatin1String("download_link")))
        return std::nullopt;
    const QJsonValue link = object->value(QLatin1String("download_link"));
    const QJsonValue version = object->value(QLatin1String("version"));
    if (!link.isString() || !version.isString())
        throw Failure(
            QStringLiteral("The update check answered a link or version that is not text"));
    bool isInteger = false;
    const qint64 newVersion = version.toString().toLongLong(&isInteger, 10);
    if (!isInteger)
        throw Failure(
            QStringLiteral("The update check answered the version \"%1\"").arg(version.toString()));
    if (newVersion <= installedVersion)
        return std::nullopt;
    return AvailableUpdate{QUrl(link.toString(), QUrl::StrictMode), newVersion};
}

bool DatabaseUpdater::wasRejectedBefore(qint64 version) const {
    const auto &storage = m_container.read(storageServiceProvider);
    if (storage.tryRead<qint64>(rejectedVersionKey()) != version)
        return false;
    qDebug().noquote() << QStringLiteral("Content version %1 was refused before; not fetching it "
                                         "again")
                              .arg(version);
    return true;
}

QCoro::Task<> DatabaseUpdater::rememberRejected(qint64 version, const QString &reason) {
    qWarning().noquote() << QStringLiteral("Refused content version %1, which is not fetched "
                                           "again: %2")
                                .arg(version)
                                .arg(reason);
    const QString key = rejectedVersionKey();
    co_await m_container.read(storageServiceProvider).write(key, version);
}

// Downloads and checks the offered file. Returns why the file is refused for good, or nothing
// when it may replace the one in use; what may pass another day (the network, the deadline, a
// skip, a check out of time) throws, leaving no file behind.
QCoro::Task<std::optional<QString>> DatabaseUpdater::fetch(const AvailableUpdate &update,
                                                           const QString &path) {
    warnIfUnencrypted(update.link);
    const FileDownloader::Progress onProgress = [this](qint64 received, qint64 total) {
        emit downloadProgress(received, total);
    };
    const std::stop_token skip = m_skip.get_token();
    const DownloadLimits limits = m_settings.download;
    std::optional<QString> refusal;
    try {
        co_await m_container.read(fileDownloaderProvider)
            .download(update.link, path, onProgress, skip, limits);
    } catch (const DownloadTooLargeError &error) {
        refusal = error.message();
    } catch (const StoppedError &) {
        throw StoppedError(QStringLiteral("The reader skipped the content download"));
    }
    if (!refusal)
        refusal = co_await check(path);
    if (!refusal && skip.stop_requested()) {
        QFile::remove(path);
        throw StoppedError(QStringLiteral("The reader skipped the content download"));
    }
    co_return refusal;
}

// A file that is not a sound content database never replaces the one in use.
QCoro::Task<std::optional<QString>> DatabaseUpdater::check(const QString &path) {
    const DatabaseFileValidator validator =
        m_container.read(databaseServiceProvider).fileValidator(m_settings.checkBudget);
    std::optional<QString> refusal;
    try {
        co_await validator.validateInBackground(path);
    } catch (const ValidationTimeoutError &) {
        QFile::remove(path);
        throw;
    } catch (const std::exception &error) {
        refusal = QString::fromUtf8(error.what());
    }
    if (refusal)
        QFile::remove(path);
    co_return refusal;
}

// One rename(2): "main.db" is either the old file or the new one, never a mixture.
void DatabaseUpdater::replaceInstalledFile(const QString &downloaded, const QString &installed) {
    std::error_code error;
    std::filesystem::rename(toPath(downloaded), toPath(installed), error);
    if (error) {
        QFile::remove(downloaded);
        throw Failure(QStringLiteral("Cannot move %1 over %2: %3")
                          .arg(downloaded, installed, QString::fromStdString(error.message())));
    }
    DatabaseService::removeLeftoverJournals(installed);
}

} // namespace velarin
