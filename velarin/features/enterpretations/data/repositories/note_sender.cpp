#include "note_sender.h"

#include "core/network/request_error.h"
#include "core/providers/provider_container.h"
#include "core/services/dio_service.h"
#include "core/services/localization_service.h"

#include <QJsonObject>

#include <array>
#include <utility>

namespace velarin {
namespace {

// The localization key of the message for a note the backend did not take.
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

} // namespace

QCoro::Task<ReportResult> NoteSender::send(QString email, QString name, QString note,
                                           qint64 rangeId) {
    auto &dio = m_container.read(dioServiceProvider);
    const JsonFields body{{QStringLiteral("range_id"), QJsonValue(rangeId)},
                          {QStringLiteral("user_name"), QJsonValue(name)},
                          {QStringLiteral("user_email"), QJsonValue(email)},
                          {QStringLiteral("note"), QJsonValue(note)}};
    QString failureKey;
    try {
        co_await dio.post(body);
    } catch (const RequestError &error) {
        failureKey = noteFailureKey(error);
    }
    if (failureKey.isEmpty())
        co_return ReportResult(true);
    const QString message = m_container.read(localizationServiceProvider).text(failureKey);
    co_return ReportResult(ServerFailure(message));
}

} // namespace velarin
