/*
 * Runs SQL straight through SQLite on one read-only connection. `prepare` compiles each distinct
 * SQL text once, caches the handle by that text for the runner's lifetime and finalises it in the
 * destructor, and turns the bindings into integers or UTF-8 bytes ahead of time. `run` binds those
 * values by position, steps to the last row, sums a byte count and resets the statement so the
 * same `Prepared` can run again. Two `Prepared` values with the same SQL share one handle, so they
 * must run one after the other.
 */
#include "raw_statement_runner.h"

#include <sqlite3.h>

#include <stdexcept>

namespace velarin::bench {
namespace {

// Any status other than SQLITE_OK throws, carrying the connection's latest error message.
void check(int status, sqlite3 *db) {
    if (status != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

RawStatementRunner::RawStatementRunner(const QString &databasePath)
    : m_connection(databasePath, SqliteConnection::OpenMode::ReadOnly),
      m_db(m_connection.handle()) {}

RawStatementRunner::~RawStatementRunner() {
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
}

RawStatementRunner::Prepared RawStatementRunner::prepare(const SqlStatement &statement) {
    Prepared prepared;
    // `value` gives nullptr for SQL not seen before, so only the first `prepare` of a given text
    // compiles it.
    prepared.statement = m_statements.value(statement.sql);
    if (!prepared.statement) {
        const QByteArray sql = statement.sql.toUtf8();
        check(sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                 &prepared.statement, nullptr),
              m_db);
        m_statements.insert(statement.sql, prepared.statement);
    }
    // Integers stay qint64; every other value goes through `sqlValueToText` as UTF-8 bytes held in
    // the `Prepared`.
    for (const SqlValue &value : statement.bindings) {
        if (const auto *integer = std::get_if<qint64>(&value))
            prepared.bindings.append(*integer);
        else
            prepared.bindings.append(sqlValueToText(value).toUtf8());
    }
    return prepared;
}

qint64 RawStatementRunner::run(const Prepared &prepared) {
    sqlite3_stmt *statement = prepared.statement;
    for (int i = 0; i < prepared.bindings.size(); ++i) {
        const auto &value = prepared.bindings[i];
        if (const auto *integer = std::get_if<qint64>(&value)) {
            sqlite3_bind_int64(statement, i + 1, *integer);
        } else {
            const QByteArray &text = std::get<QByteArray>(value);
            // SQLITE_STATIC makes SQLite use these bytes without copying; they belong to
            // `prepared`, which outlives the step loop, and the bindings are cleared before `run`
            // returns.
            sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_STATIC);
        }
    }
    qint64 bytes = 0;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
                // An integer counts 8 when non-zero and 0 otherwise; other columns count their
                // text length, and NULL, which gives no text, adds nothing.
                bytes += sqlite3_column_int64(statement, column) != 0 ? 8 : 0;
            } else if (sqlite3_column_text(statement, column)) {
                bytes += sqlite3_column_bytes(statement, column);
            }
        }
    }
    // Reset and clear happen before the result is checked, so the statement can be run again even
    // after an error is thrown.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    return bytes;
}

} // namespace velarin::bench
