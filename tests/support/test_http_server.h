#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

namespace velarin::testing {

// How the test server answers one path.
struct TestReply {
    enum class Fault {
        None,
        CutMidBody,         // announces the whole length, sends half, closes the connection
        StallBeforeHeaders, // accepts the request and sends nothing until released
        StallMidBody,       // sends half of the body, then nothing until released
        Trickle,            // announces the whole length, then sends 16 bytes every 100 ms
        Endless,            // sends the body over and over, chunked, with no length, until the
                            // client goes
    };

    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    Fault fault = Fault::None;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString streamedFile; // when set, the body is read from this file chunk by chunk

    static TestReply json(const QByteArray &body, int status = 200);
    static TestReply bytes(const QByteArray &body, const QByteArray &contentType, int status = 200);
    static TestReply redirect(const QString &location, int status = 302);
    // The whole content of a file, for example an MP3 fixture.
    static TestReply file(const QString &path, const QByteArray &contentType);
    // A file sent from the disk as it is read, for bodies too large to hold.
    static TestReply streamed(const QString &path, const QByteArray &contentType);
    TestReply withFault(Fault fault) const;
};

// A request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QString target; // path and raw query, as sent
    QByteArray contentType;
    QByteArray body;
};

// A real HTTP/1.1 server on 127.0.0.1 with an ephemeral port, answering on its own threads.
// Paths not served answer 404. Stalled requests are released when the server is destroyed.
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    // Answers GET and POST requests for `path` with `reply` from now on.
    void serve(const QString &path, const TestReply &reply);

    // "http://127.0.0.1:<port>" followed by `path`.
    QUrl url(const QString &path = {}) const;
    QList<RecordedRequest> requests() const;
    qsizetype requestCount(const QString &path) const;

    // An address on 127.0.0.1 where nothing listens: connections are refused.
    static QUrl refusedUrl(const QString &path = {});

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace velarin::testing

Q_DECLARE_METATYPE(velarin::testing::TestReply)
