#include "http_response.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace velarin {
namespace {

// Any JSON value, scalars included: parsed as the single element of an array.
std::optional<QJsonValue> parseJsonValue(const QByteArray &bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

} // namespace

std::optional<QJsonObject> HttpResponse::jsonObject() const {
    if (const auto *json = std::get_if<QJsonValue>(&body); json && json->isObject())
        return json->toObject();
    return std::nullopt;
}

bool isJsonContentType(const QByteArray &contentType) {
    const QByteArray mimeType = contentType.split(';').first().trimmed().toLower();
    return mimeType == "application/json" || mimeType == "text/json" || mimeType.endsWith("+json");
}

std::variant<QString, QJsonValue> decodeBody(const QByteArray &contentType,
                                             const QByteArray &bytes) {
    if (isJsonContentType(contentType) && !bytes.isEmpty()) {
        if (std::optional<QJsonValue> json = parseJsonValue(bytes))
            return *std::move(json);
    }
    return QString::fromUtf8(bytes);
}

} // namespace velarin
