#pragma once

#include "core/async/run_in_thread_pool.h"

namespace velarin {

template <class T>
QCoro::Task<T> DatabaseWorker::withConnection(std::function<T(SqliteConnection &)> work) {
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    std::function<T()> job = [this, work = std::move(work)] { return work(connection()); };
    co_return co_await runInThreadPool<T>(m_pool, std::move(job));
}

} // namespace velarin
