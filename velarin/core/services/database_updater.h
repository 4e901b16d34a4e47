#pragma once

#include "core/providers/provider.h"
#include "database_file_validator.h"
#include "file_downloader.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stop_token>

namespace velarin {

class ProviderContainer;
struct HttpResponse;

// The size and time limits of the build: by default 64 MiB and two minutes for the whole
// download, as a 4 MB database needs about 35 s at 1 Mbit/s.
DownloadLimits contentDownloadLimits();

// How long and how much a content update may take.
struct ContentUpdateSettings {
    // The whole update check, from the request to the last byte of the answer.
    std::chrono::milliseconds checkTimeout{10000};
    DownloadLimits download = contentDownloadLimits();
    // The check of the downloaded file, on a worker thread.
    std::chrono::milliseconds checkBudget = DatabaseFileValidator::defaultTimeBudget;
};

// Replaces the content database with a newer one from the backend, once at start and before
// the database is first opened. Start-up waits for it, so every wait is bounded: the update
// check by its time-out, the download by its deadline, its size limit and the reader, who may
// skip it.
class DatabaseUpdater : public QObject {
    Q_OBJECT
public:
    explicit DatabaseUpdater(ProviderContainer &container, ContentUpdateSettings settings = {});

    // Asks the backend for content newer than `installedVersion`; when there is some, downloads
    // it, checks it and moves it over "main.db", then records its version. A version this build
    // rejected once is not fetched again. Throws on any failure, leaving the installed file and
    // version as they were.
    QCoro::Task<> update(qint64 installedVersion);

    // Stops the download under way, if any, and keeps the content in place.
    void skipDownload();

    // The setting that holds the content version this build last rejected.
    static QString rejectedVersionKey() { return QStringLiteral("rejectedMainDBVersion"); }

signals:
    // While a newer database downloads; `bytesTotal` is -1 when the server does not say.
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    struct AvailableUpdate {
        QUrl link;
        qint64 version;
    };

    static std::optional<AvailableUpdate> newerDatabase(const HttpResponse &answer,
                                                        qint64 installedVersion);
    bool wasRejectedBefore(qint64 version) const;
    QCoro::Task<> rememberRejected(qint64 version, const QString &reason);
    QCoro::Task<std::optional<QString>> fetch(const AvailableUpdate &update, const QString &path);
    QCoro::Task<std::optional<QString>> check(const QString &path);
    static void replaceInstalledFile(const QString &downloaded, const QString &installed);

    ProviderContainer &m_container;
    ContentUpdateSettings m_settings;
    std::stop_source m_skip;
};

extern const ServiceProvider<DatabaseUpdater> databaseUpdaterProvider;

} // namespace velarin
