#pragma once

#include "sql_value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace velarin {

// One SQLite connection through the C API. Not thread-safe: the database worker owns it and
// uses it from its one thread. Prepared statements are kept and reused by SQL text, with the
// names of their result columns.
class SqliteConnection {
public:
    // Only a file made on purpose is opened with ReadWriteCreate: a file that should be there
    // and is not fails to open instead of turning into an empty database.
    enum class OpenMode { ReadOnly, ReadWrite, ReadWriteCreate };

    // Opens the file; throws DatabaseError on failure.
    SqliteConnection(const QString &path, OpenMode mode);
    // Reads a whole database file's bytes in memory, read-only; nothing touches the disk.
    static std::unique_ptr<SqliteConnection> readOnlyImage(QByteArray image);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    SqlRows query(const SqlStatement &statement);
    void execute(const QString &sql);

    qint64 userVersion();
    void setUserVersion(qint64 version);

    // The C API's handle, for code that drives SQLite directly on this connection's thread.
    sqlite3 *handle() const { return m_db; }

    // Makes `directory` SQLite's folder for temporary files; process-wide, set before opening.
    static void setTemporaryDirectory(const QString &directory);

private:
    struct Prepared {
        sqlite3_stmt *statement = nullptr;
        std::shared_ptr<const QStringList> columnNames;
    };

    const Prepared &prepared(const QString &sql);
    [[noreturn]] void fail(const QString &what) const;

    sqlite3 *m_db = nullptr;
    QByteArray m_image; // the pages of an in-memory database, read in place by SQLite
    QHash<QString, Prepared> m_statements;
};

} // namespace velarin
