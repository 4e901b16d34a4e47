#include "sqlite_connection.h"

#include "../errors/failure.h"
#include "date_time_codec.h"

#include <QDir>
#include <QFile>
#include <QVarLengthArray>

#include <optional>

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
        int operator()(const QDateTime &v) const { return (*this)(formatDateTime(v)); }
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

// Reads the rows of one result. The texts of the statement's date-time columns go straight from
// UTF-8 to QDateTime, with no QString between; a text equal to the one before it in its column
// takes that value again (content written in bulk carries one time on many rows).
class RowReader {
public:
    RowReader(sqlite3_stmt *statement, std::shared_ptr<const QStringList> names,
              const QList<qsizetype> &dateTimeColumns)
        : m_statement(statement), m_names(std::move(names)), m_lastDateTimes(m_names->size()) {
        for (const qsizetype column : dateTimeColumns)
            if (column < m_lastDateTimes.size())
                m_lastDateTimes[column].emplace();
    }

    SqlRow read() {
        QList<SqlValue> values;
        values.reserve(m_names->size());
        for (int column = 0; column < m_names->size(); ++column) {
            std::optional<LastDateTime> &last = m_lastDateTimes[column];
            values.append(last && sqlite3_column_type(m_statement, column) == SQLITE_TEXT
                              ? dateTimeValue(column, *last)
                              : columnValue(m_statement, column));
        }
        return SqlRow(m_names, std::move(values));
    }

private:
    struct LastDateTime {
        QByteArray text;
        std::optional<QDateTime> value;
    };

    SqlValue dateTimeValue(int column, LastDateTime &last) {
        const QUtf8StringView text(
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
            sqlite3_column_bytes(m_statement, column));
        if (!last.value || text != QUtf8StringView(last.text)) {
            last.value = parseStoredDateTime(text);
            if (!last.value) // left as text for the mapping to reject
                return QString::fromUtf8(text.data(), text.size());
            last.text = QByteArray(text.data(), text.size());
        }
        return *last.value;
    }

    sqlite3_stmt *m_statement;
    std::shared_ptr<const QStringList> m_names;
    QVarLengthArray<std::optional<LastDateTime>, 32> m_lastDateTimes; // set for date-time columns
};

// Resets a prepared statement when the query leaves, whether it finished or threw.
struct StatementReset {
    sqlite3_stmt *statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

int accessFlags(SqliteConnection::OpenMode mode) {
    switch (mode) {
    case SqliteConnection::OpenMode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case SqliteConnection::OpenMode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case SqliteConnection::OpenMode::ReadWriteCreate:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

} // namespace

SqliteConnection::SqliteConnection(const QString &path, OpenMode mode) {
    const int flags = accessFlags(mode) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
}

std::unique_ptr<SqliteConnection> SqliteConnection::readOnlyImage(QByteArray image) {
    auto connection =
        std::make_unique<SqliteConnection>(QStringLiteral(":memory:"), OpenMode::ReadWriteCreate);
    connection->m_image = std::move(image);
    auto *pages = reinterpret_cast<unsigned char *>(connection->m_image.data());
    const auto size = sqlite3_int64(connection->m_image.size());
    if (sqlite3_deserialize(connection->m_db, "main", pages, size, size,
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        connection->fail(QStringLiteral("Cannot read a database image"));
    return connection;
}

SqliteConnection::~SqliteConnection() {
    for (const Prepared &prepared : std::as_const(m_statements))
        sqlite3_finalize(prepared.statement);
    sqlite3_close(m_db);
}

void SqliteConnection::fail(const QString &what) const {
    throw DatabaseError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

const SqliteConnection::Prepared &SqliteConnection::prepared(const QString &sql) {
    if (const auto cached = m_statements.constFind(sql); cached != m_statements.constEnd())
        return *cached;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    return *m_statements.insert(sql, {statement, columnNames(statement)});
}

SqlRows SqliteConnection::query(const SqlStatement &statement) {
    const Prepared &prepared = this->prepared(statement.sql);
    StatementReset reset{prepared.statement};
    if (sqlite3_bind_parameter_count(prepared.statement) != statement.bindings.size())
        throw DatabaseError(
            QStringLiteral("Wrong number of bound values for \"%1\"").arg(statement.sql));
    for (qsizetype i = 0; i < statement.bindings.size(); ++i)
        bindValue(prepared.statement, int(i + 1), statement.bindings[i]);

    SqlRows rows;
    std::optional<RowReader> reader; // made at the first row: an empty result needs none
    for (;;) {
        const int step = sqlite3_step(prepared.statement);
        if (step == SQLITE_DONE)
            return rows;
        if (step != SQLITE_ROW)
            fail(QStringLiteral("Cannot run \"%1\"").arg(statement.sql));
        if (!reader)
            reader.emplace(prepared.statement, prepared.columnNames, statement.dateTimeColumns);
        rows.append(reader->read());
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
