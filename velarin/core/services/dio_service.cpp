#include "dio_service.h"

#include "app_config.h"

namespace velarin {

const ServiceProvider<DioService> dioServiceProvider{
    "dioServiceProvider", [](ProviderContainer &) {
        return std::make_unique<DioService>(QString::fromUtf8(config::backendBaseUrl));
    }};

DioService::DioService(QString baseUrl, std::chrono::milliseconds noteTimeout)
    : m_baseUrl(std::move(baseUrl)), m_noteTimeout(noteTimeout) {}

QCoro::Task<HttpResponse> DioService::get(const QueryParameters &query,
                                          std::chrono::milliseconds timeout) {
    HttpRequest request{"GET", urlOf(QStringLiteral("/offline/check-database-updates"), query)};
    co_return co_await this->request(std::move(request), timeout);
}

QCoro::Task<HttpResponse> DioService::post(const JsonFields &body) {
    HttpRequest request{"POST", urlOf(QStringLiteral("/note")), encodeJsonObject(body),
                        "application/json"};
    co_return co_await this->request(std::move(request), m_noteTimeout);
}

QCoro::Task<HttpResponse> DioService::request(HttpRequest request,
                                              std::chrono::milliseconds timeout) {
    co_return co_await m_client.send(std::move(request), timeout);
}

QUrl DioService::urlOf(const QString &path, const QueryParameters &query) const {
    QUrl url(m_baseUrl + path);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(encodeFormFields(query)), QUrl::StrictMode);
    return url;
}

} // namespace velarin
