#pragma once

#include "core/network/http_client.h"
#include "core/network/request_error.h"
#include "core/providers/provider.h"

#include <QByteArrayList>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <stop_token>

class QFile;

namespace velarin {

// The body is, or is announced to be, larger than the download may be.
class DownloadTooLargeError : public RequestError {
public:
    using RequestError::RequestError;
};

// Bounds of one download beyond the stall timeout; zero leaves a bound off.
struct DownloadLimits {
    qint64 maximumBytes = 0;
    std::chrono::milliseconds deadline{0}; // for the whole transfer, from the request on
    // Content types the body may be sent as, each a prefix such as "audio/"; empty accepts any,
    // as does an answer that names none.
    QByteArrayList contentTypes{};
};

// Streams a file from an HTTP(S) address to disk, never holding the whole body in memory. Its
// own client: no base URL, success only for statuses 200 to 299.
class FileDownloader {
public:
    // Bytes received so far and the total, -1 when the server does not say.
    using Progress = std::function<void(qint64 bytesReceived, qint64 bytesTotal)>;
    static constexpr std::chrono::milliseconds defaultStallTimeout{30000};

    explicit FileDownloader(std::chrono::milliseconds stallTimeout = defaultStallTimeout);

    // GETs `url` into `targetPath`, creating its folder and replacing earlier content. Gives up
    // when no byte arrives for the stall timeout, and at the bounds of `limits`: a body larger
    // than the size limit (announced or received) fails with DownloadTooLargeError, a body of
    // another content type than the limits accept with RequestError. On any
    // failure the partial file is deleted and the error thrown. A stop requested through `stop`
    // (on this thread) aborts the transfer, which then fails with StoppedError.
    QCoro::Task<> download(QUrl url, QString targetPath, Progress onProgress = {},
                           std::stop_token stop = {}, DownloadLimits limits = {});

private:
    QCoro::Task<> receive(const QUrl &url, QFile &file, const Progress &onProgress,
                          const std::stop_token &stop, const DownloadLimits &limits);

    std::chrono::milliseconds m_stallTimeout;
    HttpClient m_client;
};

extern const ServiceProvider<FileDownloader> fileDownloaderProvider;

} // namespace velarin
