#pragma once

#include "core/errors/failure.h"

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

    // Forgets the requests recorded so far; those still waiting for their answer stay counted
    // as unanswered (`finished` goes below zero by their number).
    void forgetRequests() {
        finished -= int(requests.size());
        requests.clear();
    }

    // Answers that arrive from now on wait until `release`.
    void hold() { m_holding = true; }
    // Answers to `operation` ("getChapterRanges") that arrive from now on wait until `release`.
    void holdAnswersTo(const QString &operation) { m_heldOperations << operation; }
    // Lets every waiting answer through and holds no more.
    void release() {
        m_holding = false;
        m_heldOperations.clear();
        emit released();
    }

    // Answers to `operation` ("getChapterRanges") fail from now on, once they have arrived.
    void failAnswersTo(const QString &operation) { m_failing << operation; }
    // Answers fail no more.
    void stopFailing() { m_failing.clear(); }

    // Records `request` and hands back what `answer` gives, once the gate is open.
    template <class T> QCoro::Task<T> relay(QString request, QCoro::Task<T> answer);

signals:
    void released();

private:
    QCoro::Task<> passGate(const QString &request);
    void failIfAsked(const QString &request) const;
    static QString operationOf(const QString &request) {
        return request.section(QLatin1Char(' '), 0, 0);
    }

    bool m_holding = false;
    QStringList m_heldOperations;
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
    co_await passGate(request);
    ++finished;
    failIfAsked(request);
    co_return std::move(*result);
}

inline QCoro::Task<> RepositoryProbe::passGate(const QString &request) {
    if (!m_holding && !m_heldOperations.contains(operationOf(request)))
        co_return;
    auto released = qCoro(this, &RepositoryProbe::released);
    co_await released;
}

inline void RepositoryProbe::failIfAsked(const QString &request) const {
    if (m_failing.contains(operationOf(request)))
        throw DatabaseError(QStringLiteral("%1 failed as the test asked").arg(request));
}

} // namespace velarin::testing
