#pragma once

#include "core/sql/sql_value.h"
#include "core/sql/sqlite_connection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace velarin::bench {

// Runs statements straight through the SQLite C API on the calling thread: the baseline the
// repositories are compared with. Statements are prepared once and reused, and texts are bound
// from UTF-8 encoded ahead of time, so a run is bind, step and read every column.
class RawStatementRunner {
public:
    explicit RawStatementRunner(const QString &databasePath);
    ~RawStatementRunner();
    RawStatementRunner(const RawStatementRunner &) = delete;
    RawStatementRunner &operator=(const RawStatementRunner &) = delete;

    // A statement ready to run many times.
    struct Prepared {
        sqlite3_stmt *statement = nullptr;
        QList<std::variant<qint64, QByteArray>> bindings;
    };
    Prepared prepare(const SqlStatement &statement);

    // Runs it to the end, touching every column of every row; returns the bytes read, so the
    // work cannot be optimised away.
    qint64 run(const Prepared &prepared);

    // The connection the statements run on, read-only: for tables a statement needs first.
    SqliteConnection &connection() { return m_connection; }

private:
    SqliteConnection m_connection;
    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
};

} // namespace velarin::bench
