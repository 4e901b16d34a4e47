#include "database_worker.h"

namespace velarin {

DatabaseWorker::DatabaseWorker(Opener open) : m_open(std::move(open)) {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    m_pool.setObjectName(QStringLiteral("DatabaseWorker"));
}

DatabaseWorker::~DatabaseWorker() {
    m_pool.waitForDone();
    // The connection belongs to the worker thread: close it there.
    m_pool.start([this] { m_connection.reset(); });
    m_pool.waitForDone();
}

SqliteConnection &DatabaseWorker::connection() {
    if (m_openError)
        std::rethrow_exception(m_openError);
    if (!m_connection) {
        try {
            m_connection = m_open();
        } catch (...) {
            m_openError = std::current_exception();
            throw;
        }
    }
    return *m_connection;
}

QCoro::Task<SqlRows> DatabaseWorker::run(SqlStatement statement) {
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    std::function<SqlRows(SqliteConnection &)> query =
        [statement = std::move(statement)](SqliteConnection &connection) {
            return connection.query(statement);
        };
    co_return co_await withConnection<SqlRows>(std::move(query));
}

} // namespace velarin
