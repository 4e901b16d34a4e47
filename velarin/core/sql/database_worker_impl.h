#pragma once

#include "core/async/off_thread_call.h"

namespace velarin {

template <class T>
QCoro::Task<T> DatabaseWorker::withConnection(std::function<T(SqliteConnection &)> work) {
    OffThreadCall<T, WorkerThread> call(
        m_thread, [this, work = std::move(work)] { return work(connection()); });
    co_return co_await call;
}

} // namespace velarin
