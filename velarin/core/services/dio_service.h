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

    explicit DioService(QString baseUrl);

    // GET "/offline/check-database-updates" with `query`; gives up after `timeout`.
    QCoro::Task<HttpResponse> get(const QueryParameters &query,
                                  std::chrono::milliseconds timeout = HttpClient::noTimeout);
    // POST "/note" with `body` as a JSON object, members in the given order.
    QCoro::Task<HttpResponse> post(const JsonFields &body);
    // Sends a request and returns the client's response unchanged.
    QCoro::Task<HttpResponse> request(HttpRequest request,
                                      std::chrono::milliseconds timeout = HttpClient::noTimeout);

    // The base URL with `path` appended as text and `query` percent-encoded after "?".
    QUrl urlOf(const QString &path, const QueryParameters &query = {}) const;

private:
    QString m_baseUrl;
    HttpClient m_client;
};

extern const ServiceProvider<DioService> dioServiceProvider;

} // namespace velarin
