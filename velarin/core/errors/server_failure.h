#pragma once

#include "failure.h"

#include <QString>

#include <optional>

namespace velarin {

// A request to the backend failed; `message` is already localized for the user.
class ServerFailure : public Failure {
public:
    explicit ServerFailure(const QString &message, qint64 code = 0, std::optional<int> status = {})
        : Failure(message), m_status(status), m_code(code) {}

    std::optional<int> status() const { return m_status; }
    qint64 code() const { return m_code; }

    // "ServerFailure(message: …, code: …, status: …)", an absent status written as null.
    QString toString() const {
        const QString status = m_status ? QString::number(*m_status) : QStringLiteral("null");
        return QStringLiteral("ServerFailure(message: %1, code: %2, status: %3)")
            .arg(message(), QString::number(m_code), status);
    }

private:
    std::optional<int> m_status;
    qint64 m_code;
};

} // namespace velarin
