#pragma once

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace velarin {

// Runs `work` on a thread of `pool`; its result or exception comes back on the awaiting
// coroutine's event loop.
template <class T> QCoro::Task<T> runInThreadPool(QThreadPool &pool, std::function<T()> work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)] {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

} // namespace velarin
