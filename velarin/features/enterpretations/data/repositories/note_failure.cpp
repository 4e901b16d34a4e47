#include "note_failure.h"

#include <QJsonObject>

#include <array>
#include <utility>

namespace velarin {

QString noteFailureKey(const RequestError &error) {
    static const std::array<std::pair<QLatin1String, QLatin1String>, 3> fieldMessages{{
        {QLatin1String("user_name"), QLatin1String("Err_name")},
        {QLatin1String("user_email"), QLatin1String("Err_email")},
        {QLatin1String("note"), QLatin1String("Err_note")},
    }};
    const QString sendFailed = QStringLiteral("Note_send_failed");
    if (!error.response())
        return sendFailed;
    const std::optional<QJsonObject> body = error.response()->jsonObject();
    if (!body || !body->value(QStringLiteral("message")).isObject())
        return sendFailed;
    const QJsonObject rejected = body->value(QStringLiteral("message")).toObject();
    for (const auto &[field, message] : fieldMessages)
        if (rejected.contains(field))
            return message;
    return sendFailed;
}

} // namespace velarin
