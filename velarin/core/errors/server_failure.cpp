#include "server_failure.h"

namespace velarin {

ServerFailure::ServerFailure(QString message, qint64 code, std::optional<int> status)
    : m_status(status), m_message(std::move(message)), m_code(code) {}

QString ServerFailure::toString() const {
    const QString status = m_status ? QString::number(*m_status) : QStringLiteral("null");
    return QStringLiteral("ServerFailure(message: %1, code: %2, status: %3)")
        .arg(m_message, QString::number(m_code), status);
}

} // namespace velarin
