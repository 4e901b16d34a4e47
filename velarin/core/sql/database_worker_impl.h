#pragma once

#include <QCoro/QCoroFuture>
#include <QPromise>

namespace velarin {

template <class T>
QCoro::Task<T> DatabaseWorker::withConnection(std::function<T(SqliteConnection &)> work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    m_pool.start([this, promise, work = std::move(work)] {
        try {
            promise->addResult(work(connection()));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

} // namespace velarin
