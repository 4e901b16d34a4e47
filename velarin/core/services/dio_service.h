#pragma once

#include "core/network/form_fields.h"
#include "core/network/http_client.h"
#include "core/network/json_fields.h"
#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>

namespace velarin {

// The client of the application's own backend, under a base URL whose path is "/api". Every
// failure reaches the caller as a RequestError (see HttpClient); nothing is caught or logged.
class DioService {
public:
    using QueryParameters = FormFields;

    // A note waits this long for the backend's answer, then the dialog says it was not sent.
    static constexpr std::chrono::milliseconds defaultNoteTimeout{30000};

    explicit DioService(QString baseUrl,
                        std::chrono::milliseconds noteTimeout = defaultNoteTimeout);

    // GET "/offline/check-database-updates" with `query`; gives up after `timeout`.
    QCoro::Task<HttpResponse> get(const QueryParameters &query, std::chrono::milliseconds timeout);
    // POST "/note" with `body` as a JSON object, members in the given order; gives up after the
    // note time-out.
    QCoro::Task<HttpResponse> post(const JsonFields &body);
    // Sends a request and returns the client's response unchanged; gives up after `timeout`.
    QCoro::Task<HttpResponse> request(HttpRequest request, std::chrono::milliseconds timeout);

    // The base URL with `path` appended as text and `query` percent-encoded after "?".
    QUrl urlOf(const QString &path, const QueryParameters &query = {}) const;

private:
    QString m_baseUrl;
    std::chrono::milliseconds m_noteTimeout;
    HttpClient m_client;
};

extern const ServiceProvider<DioService> dioServiceProvider;

} // namespace velarin
