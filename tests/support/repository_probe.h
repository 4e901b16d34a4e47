#pragma once

#include "core/errors/app_errors.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <optional>

namespace velarin::testing {

// Stands between a repository and its callers: records every request and can hold the answers
// until the test lets them through.
class RepositoryProbe : public QObject {
    Q_OBJECT
public:
    // Every request in the order it was made, as "operation arguments".
    QStringList requests;
    // How many requests have handed their answer or failure back to the caller.
    int finished = 0;

    // Answers that arrive from now on wait until `release`.
    void hold() { m_holding = true; }
    // Lets every waiting answer through and holds no more.
    void release() {
        m_holding = false;
        emit released();
    }

    // Answers to `operation` ("getChapterRanges") fail from now on, once they have arrived.
    void failAnswersTo(const QString &operation) { m_failing << operation; }

    // Records `request` and hands back what `answer` gives, once the gate is open.
    template <class T> QCoro::Task<T> relay(QString request, QCoro::Task<T> answer);

signals:
    void released();

private:
    QCoro::Task<> passGate();
    void failIfAsked(const QString &request) const;

    bool m_holding = false;
    QStringList m_failing;
};

template <class T> QCoro::Task<T> RepositoryProbe::relay(QString request, QCoro::Task<T> answer) {
    requests.append(request);
    std::optional<T> result;
    try {
        result.emplace(co_await answer);
    } catch (...) {
        ++finished;
        throw;
    }
    co_await passGate();
    ++finished;
    failIfAsked(request);
    co_return std::move(*result);
}

inline QCoro::Task<> RepositoryProbe::passGate() {
    if (!m_holding)
        co_return;
    auto released = qCoro(this, &RepositoryProbe::released);
    co_await released;
}

inline void RepositoryProbe::failIfAsked(const QString &request) const {
    if (m_failing.contains(request.section(QLatin1Char(' '), 0, 0)))
        throw DatabaseError(QStringLiteral("%1 failed as the test asked").arg(request));
}

} // namespace velarin::testing
