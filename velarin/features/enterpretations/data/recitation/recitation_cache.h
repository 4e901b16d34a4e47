#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <stop_token>

namespace velarin {

class FileDownloader;
class RecitationFlight;
class WorkerThread;

// Keeps the recitation files heard so that they play from the disk next time. A file is kept
// under the name that ends its address ("001002.mp3"), in one folder of a bounded size: past it,
// the least recently used files go first. Only whole audio files count: a download goes to a
// hidden name in the folder of its own process and is renamed once complete and found to hold
// audio. The folder's disk work after start-up runs on a thread of its own, in order.
class RecitationCache {
public:
    // Bytes, from the build setting.
    static qint64 defaultCapacity();

    // Creates `folder` when missing and deletes the downloads an earlier run left unfinished (not
    // those of another running copy of the application).
    RecitationCache(QString folder, qint64 capacityBytes, FileDownloader &downloader);
    ~RecitationCache();
    RecitationCache(const RecitationCache &) = delete;
    RecitationCache &operator=(const RecitationCache &) = delete;

    // The kept file of `remote`, now marked as the most recently used; none when not kept.
    std::optional<QString> cachedFile(const QUrl &remote);
    // Downloads `remote` into the folder, replacing a kept copy, then deletes the least recently
    // used files (never this one) while the folder holds more than its capacity; gives the kept
    // file. Callers asking for a file while it downloads share one download. A caller that asks
    // to stop is no longer waited for, and the download is aborted when no caller is left.
    // Throws FormatError for an address that does not end in a plain file name or an answer that
    // is not audio (an empty body, an error page), StoppedError when stopped, and the
    // downloader's errors; nothing is kept then.
    QCoro::Task<QString> fetch(QUrl remote, std::stop_token stop = {});
    // The kept file when there is one, else fetch.
    QCoro::Task<QString> localFileFor(QUrl remote, std::stop_token stop = {});
    // Deletes the kept file of `remote`, for example one that does not decode, so the next
    // request downloads it again.
    void discard(const QUrl &remote);

    bool holds(const QUrl &remote) const;
    bool holdsAll(const QList<QUrl> &remotes) const;
    // The bytes of the kept files.
    qint64 sizeOnDisk() const;
    QString folder() const { return m_folder; }

    // The name `remote` is kept under: the last part of its path when that is a plain name
    // (letters, digits, '.', '-' and '_', not starting with '.'); none otherwise.
    static std::optional<QString> fileNameOf(const QUrl &remote);
    // Whether a file starts as an MP3 does: an ID3 tag or an MPEG audio frame.
    static bool holdsAudio(const QString &path);

private:
    QString pathOf(const QString &name) const;
    void deleteUnfinishedDownloads() const;
    void markUsed(const QString &name);
    QCoro::Task<> fly(QUrl remote, std::shared_ptr<RecitationFlight> flight);
    QCoro::Task<QString> awaitLanding(std::shared_ptr<RecitationFlight> flight,
                                      std::stop_token stop);
    void leave(RecitationFlight &flight);
    QCoro::Task<QString> keep(QString downloaded, QString name);
    QStringList evictionsBeyondCapacity(const QString &spared);

    QString m_folder;
    qint64 m_capacity;
    FileDownloader &m_downloader;
    std::unique_ptr<WorkerThread> m_disk;
    // Kept names, least recently used first (files found at start are ordered by their time),
    // and their sizes.
    QStringList m_useOrder;
    QHash<QString, qint64> m_sizes;
    QHash<QString, std::shared_ptr<RecitationFlight>> m_flights;
    quint64 m_downloadsStarted = 0;
    // Its downloads run on after it is gone; they look here after every wait.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

extern const ServiceProvider<RecitationCache> recitationCacheProvider;

} // namespace velarin
