#include "test_http_server.h"

#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QTcpServer>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velarin::testing {

TestReply TestReply::json(const QByteArray &body, int status) {
    return bytes(body, "application/json", status);
}

TestReply TestReply::bytes(const QByteArray &body, const QByteArray &contentType, int status) {
    TestReply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

TestReply TestReply::redirect(const QString &location, int status) {
    TestReply reply = bytes({}, "text/plain", status);
    reply.headers.append({"Location", location.toUtf8()});
    return reply;
}

TestReply TestReply::file(const QString &path, const QByteArray &contentType) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return bytes(file.readAll(), contentType);
}

TestReply TestReply::streamed(const QString &path, const QByteArray &contentType) {
    TestReply reply = bytes({}, contentType);
    reply.streamedFile = path;
    return reply;
}

TestReply TestReply::withFault(Fault fault) const {
    TestReply reply = *this;
    reply.fault = fault;
    return reply;
}

struct TestHttpServer::Private {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable QMutex mutex;
    QMap<QString, TestReply> replies;
    QList<RecordedRequest> requests;

    std::mutex stallMutex;
    std::condition_variable stallReleased;
    bool released = false;

    void waitForRelease() {
        std::unique_lock lock(stallMutex);
        stallReleased.wait(lock, [this] { return released; });
    }

    // Waits up to `duration` for the release; whether it came.
    bool releasedWithin(std::chrono::milliseconds duration) {
        std::unique_lock lock(stallMutex);
        return stallReleased.wait_for(lock, duration, [this] { return released; });
    }

    void releaseStalls() {
        {
            std::lock_guard lock(stallMutex);
            released = true;
        }
        stallReleased.notify_all();
    }

    TestReply record(const httplib::Request &request) {
        const QString path = QString::fromStdString(request.path);
        QMutexLocker lock(&mutex);
        requests.append({QByteArray::fromStdString(request.method), path,
                         QString::fromStdString(request.target),
                         QByteArray::fromStdString(request.get_header_value("Content-Type")),
                         QByteArray::fromStdString(request.body)});
        return replies.value(path, TestReply::bytes("not found", "text/plain", 404));
    }

    // Sends the first half of the body, stalls when asked to, then breaks the connection off.
    void sendHalf(const TestReply &reply, httplib::Response &response) {
        const std::string body = reply.body.toStdString();
        response.set_content_provider(
            body.size(), reply.contentType.toStdString(),
            [this, body, fault = reply.fault](size_t, size_t, httplib::DataSink &sink) {
                sink.write(body.data(), body.size() / 2);
                if (fault == TestReply::Fault::StallMidBody)
                    waitForRelease();
                return false;
            });
    }

    void sendTrickling(const TestReply &reply, httplib::Response &response) {
        const std::string body = reply.body.toStdString();
        response.set_content_provider(
            body.size(), reply.contentType.toStdString(),
            [this, body](size_t offset, size_t length, httplib::DataSink &sink) {
                using namespace std::chrono_literals;
                if (releasedWithin(100ms))
                    return false;
                return sink.write(body.data() + offset, std::min<size_t>(length, 16));
            });
    }

    void sendEndlessly(const TestReply &reply, httplib::Response &response) {
        const std::string body =
            reply.body.isEmpty() ? std::string(64 * 1024, 'x') : reply.body.toStdString();
        response.set_chunked_content_provider(
            reply.contentType.toStdString(), [this, body](size_t, httplib::DataSink &sink) {
                using namespace std::chrono_literals;
                return !releasedWithin(0ms) && sink.write(body.data(), body.size());
            });
    }

    static void sendFromDisk(const TestReply &reply, httplib::Response &response) {
        auto file = std::make_shared<QFile>(reply.streamedFile);
        if (!file->open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(reply.streamedFile));
        response.set_content_provider(
            size_t(file->size()), reply.contentType.toStdString(),
            [file](size_t offset, size_t length, httplib::DataSink &sink) {
                constexpr size_t chunkSize = 64 * 1024;
                file->seek(qint64(offset));
                const QByteArray chunk = file->read(qint64(std::min(length, chunkSize)));
                return !chunk.isEmpty() && sink.write(chunk.constData(), size_t(chunk.size()));
            });
    }

    void answer(const httplib::Request &request, httplib::Response &response) {
        const TestReply reply = record(request);
        if (reply.fault == TestReply::Fault::StallBeforeHeaders)
            waitForRelease();
        response.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            response.set_header(name.toStdString(), value.toStdString());
        if (!reply.streamedFile.isEmpty())
            sendFromDisk(reply, response);
        else if (reply.fault == TestReply::Fault::Trickle)
            sendTrickling(reply, response);
        else if (reply.fault == TestReply::Fault::Endless)
            sendEndlessly(reply, response);
        else if (reply.fault == TestReply::Fault::CutMidBody ||
                 reply.fault == TestReply::Fault::StallMidBody)
            sendHalf(reply, response);
        else
            response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }
};

TestHttpServer::TestHttpServer() : d(std::make_unique<Private>()) {
    const auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        d->answer(request, response);
    };
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    d->server.set_keep_alive_timeout(1);
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        qFatal("the test HTTP server cannot bind to 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
}

TestHttpServer::~TestHttpServer() {
    d->releaseStalls();
    d->server.stop();
    d->thread.join();
}

void TestHttpServer::serve(const QString &path, const TestReply &reply) {
    QMutexLocker lock(&d->mutex);
    d->replies.insert(path, reply);
}

QUrl TestHttpServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(path));
}

QList<RecordedRequest> TestHttpServer::requests() const {
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

qsizetype TestHttpServer::requestCount(const QString &path) const {
    QMutexLocker lock(&d->mutex);
    return std::count_if(d->requests.cbegin(), d->requests.cend(),
                         [&path](const RecordedRequest &request) { return request.path == path; });
}

QUrl TestHttpServer::refusedUrl(const QString &path) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("cannot find a free port on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

} // namespace velarin::testing
