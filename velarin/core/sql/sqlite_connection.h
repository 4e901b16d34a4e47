#pragma once

#include "sql_value.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace velarin {

// One SQLite connection through the C API. Not thread-safe: the database worker owns it and
// uses it from its one thread. Prepared statements are kept and reused by SQL text.
class SqliteConnection {
public:
    enum class OpenMode { ReadWriteCreate, ReadOnly };

    // Opens the file (creating it when missing, unless read-only); throws DatabaseError on
    // failure.
    explicit SqliteConnection(const QString &path, OpenMode mode = OpenMode::ReadWriteCreate);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    SqlRows query(const SqlStatement &statement);
    void execute(const QString &sql);

    qint64 userVersion();
    void setUserVersion(qint64 version);

    // Makes `directory` SQLite's folder for temporary files; process-wide, set before opening.
    static void setTemporaryDirectory(const QString &directory);

private:
    sqlite3_stmt *prepared(const QString &sql);
    [[noreturn]] void fail(const QString &what) const;

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
};

} // namespace velarin
