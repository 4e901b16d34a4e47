#pragma once

#include "core/errors/failure.h"
#include "http_response.h"

#include <optional>

namespace velarin {

// A request failed: with the response when the server answered with a status outside 200 to
// 299, without one when no complete answer arrived (no connection, refused, broken, timed out).
class RequestError : public Failure {
public:
    explicit RequestError(const QString &message, std::optional<HttpResponse> response = {})
        : Failure(message), m_response(std::move(response)) {}

    const std::optional<HttpResponse> &response() const { return m_response; }

private:
    std::optional<HttpResponse> m_response;
};

} // namespace velarin
