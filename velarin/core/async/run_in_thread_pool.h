#pragma once

#include "off_thread_call.h"

#include <QThreadPool>

#include <QCoro/QCoroTask>

namespace velarin {

// Runs `work` on a thread of `pool`; its result or exception comes back on the awaiting
// coroutine's event loop.
template <class T> QCoro::Task<T> runInThreadPool(QThreadPool &pool, std::function<T()> work) {
    OffThreadCall<T, QThreadPool> call(pool, std::move(work));
    co_return co_await call;
}

} // namespace velarin
