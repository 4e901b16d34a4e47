#include "database_worker.h"

namespace velarin {

DatabaseWorker::DatabaseWorker(Opener open)
    : m_open(std::move(open)), m_thread(QStringLiteral("DatabaseWorker")) {}

DatabaseWorker::~DatabaseWorker() {
    // The connection belongs to the worker thread: close it there, after the queued statements.
    m_thread.start([this] { m_connection.reset(); });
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
    return withConnection<SqlRows>(
        [statement = std::move(statement)](SqliteConnection &connection) {
            return connection.query(statement);
        });
}

} // namespace velarin
