#pragma once

#include "failure.h"

#include <QString>

#include <optional>

namespace velarin {

// A request to the backend failed; `message` is already localized for the user.
class ServerFailure : public Failure {
public:
    explicit ServerFailure(QString message, qint64 code = 0, std::optional<int> status = {});

    std::optional<int> status() const { return m_status; }
    QString message() const { return m_message; }
    qint64 code() const { return m_code; }

    // "ServerFailure(message: …, code: …, status: …)", an absent status written as null.
    QString toString() const;

private:
    std::optional<int> m_status;
    QString m_message;
    qint64 m_code;
};

} // namespace velarin
