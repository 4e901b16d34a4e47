#pragma once

#include "sql_value.h"
#include "sqlite_connection.h"

#include "core/async/off_thread_call.h"
#include "core/async/worker_thread.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace velarin {

// Runs statements on one background thread, one at a time, against one connection. The
// connection is opened by `open` when the first statement arrives; when opening fails, that
// error is kept and every statement fails with it.
class DatabaseWorker {
public:
    using Opener = std::function<std::unique_ptr<SqliteConnection>()>;

    explicit DatabaseWorker(Opener open);
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    // Runs `statement` on the worker thread; the rows come back on the caller's event loop.
    QCoro::Task<SqlRows> run(SqlStatement statement);

    // Runs any work with the open connection on the worker thread.
    template <class T> QCoro::Task<T> withConnection(std::function<T(SqliteConnection &)> work);

private:
    SqliteConnection &connection();

    Opener m_open;
    std::unique_ptr<SqliteConnection> m_connection; // touched on the worker thread only
    std::exception_ptr m_openError;                 // touched on the worker thread only
    WorkerThread m_thread;                          // last: ended before the members its jobs use
};

template <class T>
QCoro::Task<T> DatabaseWorker::withConnection(std::function<T(SqliteConnection &)> work) {
    OffThreadCall<T, WorkerThread> call(
        m_thread, [this, work = std::move(work)] { return work(connection()); });
    co_return co_await call;
}

} // namespace velarin
