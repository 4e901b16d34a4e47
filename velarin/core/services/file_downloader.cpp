#include "file_downloader.h"

#include "core/network/request_error.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <stop_token>

#include <unistd.h>

namespace velarin {
namespace {

constexpr qint64 readBufferSize = 1 << 20;

// Writes a reply's body to a file as it arrives. A failure (an error status, a write error, no
// data for the stall time) is recorded and the reply aborted from the event loop, so the awaiting
// coroutine never resumes inside one of these handlers.
class BodyWriter {
public:
    BodyWriter(QNetworkReply &reply, QFile &file, std::chrono::milliseconds stallTimeout,
               const FileDownloader::Progress &onProgress, const std::stop_token &stop)
        : m_reply(reply), m_file(file), m_stallTimeout(stallTimeout) {
        m_stallTimer.setSingleShot(true);
        QObject::connect(&m_stallTimer, &QTimer::timeout, &m_context, [this] {
            fail(QStringLiteral("No data arrived for %1 ms").arg(m_stallTimeout.count()));
        });
        QObject::connect(&reply, &QNetworkReply::readyRead, &m_context, [this] { write(); });
        // A reply its network manager takes down with it ends the wait for data.
        QObject::connect(&reply, &QObject::destroyed, &m_context, [this] { m_stallTimer.stop(); });
        QObject::connect(&reply, &QNetworkReply::downloadProgress, &m_context,
                         [this, onProgress](qint64 received, qint64 total) {
                             m_stallTimer.start(m_stallTimeout);
                             if (onProgress)
                                 onProgress(received, total);
                         });
        m_stallTimer.start(m_stallTimeout);
        m_onStop.emplace(stop, [this] {
            m_stopped = true;
            fail(QStringLiteral("Download stopped"));
        });
    }

    // After the reply has finished: writes what is left and throws when anything failed.
    void finish() {
        m_stallTimer.stop();
        if (m_stopped)
            throw StoppedError(m_failure);
        if (m_failure.isEmpty() && HttpClient::isTransportFailure(m_reply))
            throw RequestError(QStringLiteral("Download failed: %1").arg(m_reply.errorString()));
        write();
        if (!m_failure.isEmpty())
            throw RequestError(m_failure);
    }

private:
    void write() {
        if (m_failure.isEmpty())
            checkStatus();
        const QByteArray chunk = m_reply.readAll();
        if (m_failure.isEmpty() && m_file.write(chunk) != chunk.size())
            fail(
                QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }

    void checkStatus() {
        const int status = HttpClient::statusOf(m_reply);
        if (status < 200 || status > 299)
            fail(QStringLiteral("Download answered with status %1").arg(status));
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
    QString m_failure;
    QTimer m_stallTimer;
    bool m_stopped = false;
    std::optional<std::stop_callback<std::function<void()>>> m_onStop;
    QObject m_context; // declared last: its connections go first
};

void openForWriting(QFile &file) {
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

// The bytes are on the disk before anyone renames the file.
void commitToDisk(QFile &file) {
    if (!file.flush() || ::fsync(file.handle()) != 0)
        throw AppError(
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
}

void checkAddress(const QUrl &url) {
    const bool web =
        url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty())
        throw AppError(QStringLiteral("Not a web address: %1").arg(url.toString()));
}

} // namespace

const ServiceProvider<FileDownloader> fileDownloaderProvider{
    "fileDownloaderProvider",
    [](ProviderContainer &) { return std::make_unique<FileDownloader>(); }};

FileDownloader::FileDownloader(std::chrono::milliseconds stallTimeout)
    : m_stallTimeout(stallTimeout) {}

QCoro::Task<> FileDownloader::download(QUrl url, QString targetPath, Progress onProgress,
                                       std::stop_token stop) {
    checkAddress(url);
    if (stop.stop_requested())
        throw StoppedError(QStringLiteral("Download stopped"));
    QFile file(targetPath);
    openForWriting(file);
    try {
        co_await receive(url, file, onProgress, stop);
        commitToDisk(file);
    } catch (...) {
        file.close();
        file.remove();
        throw;
    }
}

QCoro::Task<> FileDownloader::receive(const QUrl &url, QFile &file, const Progress &onProgress,
                                      const std::stop_token &stop) {
    const ReplyPointer reply = m_client.start({"GET", url});
    reply->setReadBufferSize(readBufferSize);
    BodyWriter writer(*reply, file, m_stallTimeout, onProgress, stop);
    auto awaitable = qCoro(reply.get()); // not a temporary of the co_await: GCC 12
    co_await awaitable.waitForFinished();
    writer.finish();
}

} // namespace velarin
