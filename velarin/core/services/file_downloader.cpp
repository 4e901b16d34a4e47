#include "file_downloader.h"

#include "core/async/run_in_thread_pool.h"
#include "core/network/request_error.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <stop_token>

#include <unistd.h>

namespace velarin {
namespace {

constexpr qint64 readBufferSize = 1 << 20;

// Writes a reply's body to a file as it arrives. A failure (an error status, a write error, no
// data for the stall time, a body past the size limit, the deadline) is recorded and the reply
// aborted from the event loop, so the awaiting coroutine never resumes inside one of these
// handlers.
class BodyWriter {
public:
    BodyWriter(QNetworkReply &reply, QFile &file, std::chrono::milliseconds stallTimeout,
               const DownloadLimits &limits, const FileDownloader::Progress &onProgress,
               const std::stop_token &stop)
        : m_reply(reply), m_file(file), m_stallTimeout(stallTimeout), m_limits(limits) {
        watchTime();
        QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_context,
                         [this] { checkAnnouncedSize(); });
        QObject::connect(&reply, &QNetworkReply::readyRead, &m_context, [this] { write(); });
        QObject::connect(&reply, &QNetworkReply::downloadProgress, &m_context,
                         [this, onProgress](qint64 received, qint64 total) {
                             m_stallTimer.start(m_stallTimeout);
                             if (onProgress)
                                 onProgress(received, total);
                         });
        m_onStop.emplace(stop, [this] {
            m_stopped = true;
            fail(QStringLiteral("Download stopped"));
        });
    }

    // After the reply has finished: writes what is left and throws when anything failed.
    void finish() {
        stopTimers();
        if (m_stopped)
            throw StoppedError(m_failure);
        if (m_failure.isEmpty() && HttpClient::isTransportFailure(m_reply))
            throw RequestError(QStringLiteral("Download failed: %1").arg(m_reply.errorString()));
        write();
        if (m_tooLarge)
            throw DownloadTooLargeError(m_failure);
        if (!m_failure.isEmpty())
            throw RequestError(m_failure);
    }

private:
    void watchTime() {
        m_stallTimer.setSingleShot(true);
        QObject::connect(&m_stallTimer, &QTimer::timeout, &m_context, [this] {
            fail(QStringLiteral("No data arrived for %1 ms").arg(m_stallTimeout.count()));
        });
        m_stallTimer.start(m_stallTimeout);
        if (m_limits.deadline.count() > 0) {
            m_deadlineTimer.setSingleShot(true);
            QObject::connect(&m_deadlineTimer, &QTimer::timeout, &m_context, [this] {
                fail(QStringLiteral("The download took longer than %1 ms")
                         .arg(m_limits.deadline.count()));
            });
            m_deadlineTimer.start(m_limits.deadline);
        }
        // A reply its network manager takes down with it ends the wait for data.
        QObject::connect(&m_reply, &QObject::destroyed, &m_context, [this] { stopTimers(); });
    }

    void stopTimers() {
        m_stallTimer.stop();
        m_deadlineTimer.stop();
    }

    // A server that announces more than the limit is not read at all.
    void checkAnnouncedSize() {
        const QVariant length = m_reply.header(QNetworkRequest::ContentLengthHeader);
        const int status = HttpClient::statusOf(m_reply);
        if (length.isValid() && status >= 200 && status <= 299 && isOverLimit(length.toLongLong()))
            failTooLarge(QStringLiteral("announced %1 bytes").arg(length.toLongLong()));
    }

    void write() {
        if (m_failure.isEmpty())
            checkStatus();
        const QByteArray chunk = m_reply.readAll();
        if (m_failure.isEmpty() && isOverLimit(m_written + chunk.size()))
            failTooLarge(QStringLiteral("more than %1 bytes").arg(m_limits.maximumBytes));
        if (!m_failure.isEmpty())
            return;
        if (m_file.write(chunk) != chunk.size())
            fail(
                QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
        m_written += chunk.size();
    }

    bool isOverLimit(qint64 bytes) const {
        return m_limits.maximumBytes > 0 && bytes > m_limits.maximumBytes;
    }

    void checkStatus() {
        const int status = HttpClient::statusOf(m_reply);
        if (status < 200 || status > 299)
            fail(QStringLiteral("Download answered with status %1").arg(status));
        else if (!isAcceptedType())
            fail(QStringLiteral("Download answered with the content type %1")
                     .arg(QString::fromLatin1(m_reply.rawHeader("Content-Type"))));
    }

    bool isAcceptedType() const {
        const QByteArray type = m_reply.rawHeader("Content-Type").trimmed().toLower();
        if (m_limits.contentTypes.isEmpty() || type.isEmpty())
            return true;
        return std::any_of(
            m_limits.contentTypes.cbegin(), m_limits.contentTypes.cend(),
            [&type](const QByteArray &accepted) { return type.startsWith(accepted); });
    }

    void failTooLarge(const QString &what) {
        if (!m_failure.isEmpty())
            return;
        m_tooLarge = true;
        fail(QStringLiteral("The download is larger than its limit of %1 bytes: %2")
                 .arg(m_limits.maximumBytes)
                 .arg(what));
    }

    void fail(const QString &reason) {
        if (!m_failure.isEmpty())
            return;
        m_failure = reason;
        if (m_replyAlive)
            QMetaObject::invokeMethod(m_replyAlive.data(), &QNetworkReply::abort,
                                      Qt::QueuedConnection);
    }

    QNetworkReply &m_reply;
    QPointer<QNetworkReply> m_replyAlive{&m_reply};
    QFile &m_file;
    std::chrono::milliseconds m_stallTimeout;
    DownloadLimits m_limits;
    qint64 m_written = 0;
    QString m_failure;
    QTimer m_stallTimer;
    QTimer m_deadlineTimer;
    bool m_stopped = false;
    bool m_tooLarge = false;
    std::optional<std::stop_callback<std::function<void()>>> m_onStop;
    QObject m_context; // declared last: its connections go first
};

void openForWriting(QFile &file) {
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Failure(
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

// The bytes are on the disk before anyone renames the file.
void commitToDisk(QFile &file) {
    if (!file.flush() || ::fsync(file.handle()) != 0)
        throw Failure(
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
}

void checkAddress(const QUrl &url) {
    const bool web =
        url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty())
        throw Failure(QStringLiteral("Not a web address: %1").arg(url.toString()));
}

} // namespace

const ServiceProvider<FileDownloader> fileDownloaderProvider{
    "fileDownloaderProvider",
    [](ProviderContainer &) { return std::make_unique<FileDownloader>(); }};

FileDownloader::FileDownloader(std::chrono::milliseconds stallTimeout)
    : m_stallTimeout(stallTimeout) {}

QCoro::Task<> FileDownloader::download(QUrl url, QString targetPath, Progress onProgress,
                                       std::stop_token stop, DownloadLimits limits) {
    checkAddress(url);
    if (stop.stop_requested())
        throw StoppedError(QStringLiteral("Download stopped"));
    QFile file(targetPath);
    openForWriting(file);
    try {
        co_await receive(url, file, onProgress, stop, limits);
        // fsync waits for the disk: not on the caller's thread.
        co_await runInThreadPool<void>(*QThreadPool::globalInstance(),
                                       [&file] { commitToDisk(file); });
    } catch (...) {
        file.close();
        file.remove();
        throw;
    }
}

QCoro::Task<> FileDownloader::receive(const QUrl &url, QFile &file, const Progress &onProgress,
                                      const std::stop_token &stop, const DownloadLimits &limits) {
    const ReplyPointer reply = m_client.start({"GET", url});
    reply->setReadBufferSize(readBufferSize);
    BodyWriter writer(*reply, file, m_stallTimeout, limits, onProgress, stop);
    auto awaitable = qCoro(reply.get()); // not a temporary of the co_await: GCC 12
    co_await awaitable.waitForFinished();
    writer.finish();
}

} // namespace velarin
