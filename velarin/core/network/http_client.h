#pragma once

#include "http_response.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <chrono>
#include <memory>

namespace velarin {

struct HttpRequest {
    HttpRequest(QByteArray verb, QUrl url, QByteArray body = {}, QByteArray contentType = {})
        : verb(std::move(verb)), url(std::move(url)), body(std::move(body)),
          contentType(std::move(contentType)) {}

    QByteArray verb;
    QUrl url;
    QByteArray body;
    QByteArray contentType; // sent only when not empty
};

// Aborts a reply still running when its owner lets go of it.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const;
};
using ReplyPointer = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// One HTTP client: persistent connections, redirects followed (at most five, never from HTTPS
// to HTTP), success only for statuses 200 to 299. Nothing is logged.
class HttpClient {
public:
    static constexpr int maximumRedirects = 5;

    // Sends `request` and waits for the whole answer, redirects included, giving up after
    // `timeout`: no request waits without end. Throws RequestError: with the response for a
    // status outside 200 to 299, without one otherwise.
    QCoro::Task<HttpResponse> send(HttpRequest request, std::chrono::milliseconds timeout);

    // Starts `request` with this client's settings; the caller reads the reply as it comes.
    ReplyPointer start(const HttpRequest &request);

    // No complete answer arrived: no connection, refused, broken off, redirected too often.
    static bool isTransportFailure(const QNetworkReply &reply);
    static int statusOf(const QNetworkReply &reply);

private:
    static HttpResponse finishedResponse(QNetworkReply &reply);
    static QByteArray finalContentType(const QNetworkReply &reply);

    QNetworkAccessManager m_network;
};

} // namespace velarin
