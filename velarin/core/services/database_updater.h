#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <optional>

namespace velarin {

class ProviderContainer;
struct HttpResponse;

// Replaces the content database with a newer one from the backend, once at start and before
// the database is first opened.
class DatabaseUpdater : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultCheckTimeout{15000};

    explicit DatabaseUpdater(ProviderContainer &container,
                             std::chrono::milliseconds checkTimeout = defaultCheckTimeout);

    // Asks the backend for content newer than `installedVersion`; when there is some, downloads
    // it, checks it and moves it over "main.db", then records its version. Throws on any
    // failure, leaving the installed file and version as they were.
    QCoro::Task<> update(qint64 installedVersion);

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
    QCoro::Task<> verifyDownloadedFile(const QString &path);
    static void replaceInstalledFile(const QString &downloaded, const QString &installed);

    ProviderContainer &m_container;
    std::chrono::milliseconds m_checkTimeout;
};

extern const ServiceProvider<DatabaseUpdater> databaseUpdaterProvider;

} // namespace velarin
