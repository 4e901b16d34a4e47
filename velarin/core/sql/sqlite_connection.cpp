#include "sqlite_connection.h"

#include "../errors/app_errors.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace velarin {
namespace {

void bindValue(sqlite3_stmt *statement, int index, const SqlValue &value) {
    struct Binder {
        sqlite3_stmt *statement;
        int index;
        int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
        int operator()(qint64 v) const { return sqlite3_bind_int64(statement, index, v); }
        int operator()(double v) const { return sqlite3_bind_double(statement, index, v); }
        int operator()(const QString &v) const {
            const QByteArray utf8 = v.toUtf8();
            return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                                     SQLITE_TRANSIENT);
        }
        int operator()(const QByteArray &v) const {
            return sqlite3_bind_blob(statement, index, v.constData(), int(v.size()),
                                     SQLITE_TRANSIENT);
        }
    };
    std::visit(Binder{statement, index}, value);
}

SqlValue columnValue(sqlite3_stmt *statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    case SQLITE_TEXT:
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, index)),
            sqlite3_column_bytes(statement, index));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, index)),
                          sqlite3_column_bytes(statement, index));
    default:
        return nullptr;
    }
}

std::shared_ptr<const QStringList> columnNames(sqlite3_stmt *statement) {
    QStringList names;
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(sqlite3_column_name(statement, i));
    return std::make_shared<const QStringList>(std::move(names));
}

// Resets a prepared statement when the query leaves, whether it finished or threw.
struct StatementReset {
    sqlite3_stmt *statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

SqliteConnection::SqliteConnection(const QString &path, OpenMode mode) {
    const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int flags = access | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
}

SqliteConnection::~SqliteConnection() {
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

void SqliteConnection::fail(const QString &what) const {
    throw DatabaseError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

sqlite3_stmt *SqliteConnection::prepared(const QString &sql) {
    if (sqlite3_stmt *cached = m_statements.value(sql))
        return cached;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    m_statements.insert(sql, statement);
    return statement;
}

SqlRows SqliteConnection::query(const SqlStatement &statement) {
    sqlite3_stmt *prepared = this->prepared(statement.sql);
    StatementReset reset{prepared};
    if (sqlite3_bind_parameter_count(prepared) != statement.bindings.size())
        throw DatabaseError(
            QStringLiteral("Wrong number of bound values for \"%1\"").arg(statement.sql));
    for (qsizetype i = 0; i < statement.bindings.size(); ++i)
        bindValue(prepared, int(i + 1), statement.bindings[i]);

    SqlRows rows;
    std::shared_ptr<const QStringList> names;
    for (;;) {
        const int step = sqlite3_step(prepared);
        if (step == SQLITE_DONE)
            return rows;
        if (step != SQLITE_ROW)
            fail(QStringLiteral("Cannot run \"%1\"").arg(statement.sql));
        if (!names)
            names = columnNames(prepared);
        QList<SqlValue> values;
        values.reserve(names->size());
        for (int i = 0; i < names->size(); ++i)
            values.append(columnValue(prepared, i));
        rows.append(SqlRow(names, std::move(values)));
    }
}

void SqliteConnection::execute(const QString &sql) {
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw DatabaseError(QStringLiteral("Cannot run \"%1\": %2").arg(sql, message));
    }
}

qint64 SqliteConnection::userVersion() {
    const SqlRows rows = query({QStringLiteral("PRAGMA user_version;"), {}});
    return rows.isEmpty() ? 0 : std::get<qint64>(rows.first().values().first());
}

void SqliteConnection::setUserVersion(qint64 version) {
    // PRAGMA takes no bound parameters; the value is an integer we own, never outside input.
    execute(QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

void SqliteConnection::setTemporaryDirectory(const QString &directory) {
    const QByteArray path = QFile::encodeName(QDir::toNativeSeparators(directory));
    char *copy = sqlite3_mprintf("%s", path.constData());
    char *previous = sqlite3_temp_directory;
    sqlite3_temp_directory = copy;
    sqlite3_free(previous);
}

} // namespace velarin
