#include "http_client.h"

#include "request_error.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkRequest>

namespace velarin {

void ReplyDeleter::operator()(QNetworkReply *reply) const {
    reply->disconnect();
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

ReplyPointer HttpClient::start(const HttpRequest &request) {
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(maximumRedirects);
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    if (request.verb == "GET")
        return ReplyPointer(m_network.get(networkRequest));
    return ReplyPointer(m_network.sendCustomRequest(networkRequest, request.verb, request.body));
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request, std::chrono::milliseconds timeout) {
    const ReplyPointer reply = start(request);
    auto awaitable = qCoro(reply.get()); // not a temporary of the co_await: GCC 12
    if (!co_await awaitable.waitForFinished(timeout))
        throw RequestError(QStringLiteral("No answer from %1 within %2 ms")
                               .arg(request.url.toString(QUrl::RemoveQuery))
                               .arg(timeout.count()));
    co_return finishedResponse(*reply);
}

bool HttpClient::isTransportFailure(const QNetworkReply &reply) {
    const QNetworkReply::NetworkError error = reply.error();
    const bool connectionError =
        error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError;
    return connectionError || error == QNetworkReply::ProtocolFailure || statusOf(reply) == 0;
}

int HttpClient::statusOf(const QNetworkReply &reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// After redirects Qt 6.4 may fold the headers of the redirect responses into the reply's
// ("text/plain, application/json"); the final response's value comes last.
QByteArray HttpClient::finalContentType(const QNetworkReply &reply) {
    return reply.rawHeader("Content-Type").split(',').last().trimmed();
}

HttpResponse HttpClient::finishedResponse(QNetworkReply &reply) {
    const QString url = reply.url().toString(QUrl::RemoveQuery);
    if (isTransportFailure(reply))
        throw RequestError(
            QStringLiteral("Request to %1 failed: %2").arg(url, reply.errorString()));
    HttpResponse response;
    response.status = statusOf(reply);
    response.headers = reply.rawHeaderPairs();
    // The status alone decides success: a body that does not decode arrives as text.
    response.body = decodeBody(finalContentType(reply), reply.readAll());
    if (!response.isSuccess())
        throw RequestError(
            QStringLiteral("Request to %1 answered with status %2").arg(url).arg(response.status),
            std::move(response));
    return response;
}

} // namespace velarin
