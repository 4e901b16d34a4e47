#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

namespace velarin {

// A response as the caller sees it: status, headers and the decoded body.
struct HttpResponse {
    using Header = QPair<QByteArray, QByteArray>;

    int status = 0;
    // As Qt delivers them; after redirects they may include those of the redirect responses.
    QList<Header> headers;
    // JSON when the content type is JSON and the body is well-formed JSON; UTF-8 text otherwise,
    // so a caller that needs JSON sees text and fails on its own terms.
    std::variant<QString, QJsonValue> body;

    bool hasJsonBody() const { return std::holds_alternative<QJsonValue>(body); }
    // The body when it is a JSON object.
    std::optional<QJsonObject> jsonObject() const;
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

// True for "application/json", "text/json" and any "…+json" type, parameters ignored.
bool isJsonContentType(const QByteArray &contentType);

// Decodes a body as JSON or as text by its content type. Never throws: a JSON-typed body that
// does not parse is delivered as text, since a body never decides whether a request succeeded.
std::variant<QString, QJsonValue> decodeBody(const QByteArray &contentType,
                                             const QByteArray &bytes);

} // namespace velarin
