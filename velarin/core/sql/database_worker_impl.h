#pragma once

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <variant>

namespace velarin {

template <class T>
QCoro::Task<T> DatabaseWorker::withConnection(std::function<T(SqliteConnection &)> work) {
    // A failure travels as a value: a QFuture carrying an exception counts as cancelled, and a
    // watcher of a cancelled future may never report it finished.
    using Outcome = std::variant<T, std::exception_ptr>;
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    m_pool.start([this, promise, work = std::move(work)] {
        try {
            promise->addResult(Outcome(std::in_place_index<0>, work(connection())));
        } catch (...) {
            promise->addResult(Outcome(std::in_place_index<1>, std::current_exception()));
        }
        promise->finish();
    });
    Outcome outcome = co_await future;
    if (auto *failure = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*failure);
    co_return std::move(std::get<T>(outcome));
}

} // namespace velarin
