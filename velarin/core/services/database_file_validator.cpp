#include "database_file_validator.h"

#include "core/async/run_in_thread_pool.h"
#include "core/errors/app_errors.h"
#include "core/sql/sqlite_connection.h"
#include "core/sql/table_descriptor.h"

namespace velarin {
namespace {

// The first column of every row of a statement, as text.
QStringList firstColumn(SqliteConnection &connection, const SqlStatement &statement) {
    QStringList values;
    for (const SqlRow &row : connection.query(statement))
        values << sqlValueToText(row.values().first());
    return values;
}

QStringList firstColumn(SqliteConnection &connection, const QString &sql) {
    return firstColumn(connection, SqlStatement{sql, {}});
}

// The column names of `table` as the file declares them; empty when there is no such table.
QStringList columnsOf(SqliteConnection &connection, const QString &table) {
    return firstColumn(connection,
                       SqlStatement{QStringLiteral("SELECT \"name\" FROM pragma_table_info(?);"),
                                    {SqlValue(table)}});
}

} // namespace

DatabaseFileValidator::DatabaseFileValidator(const QList<const TableDescriptor *> &tables,
                                             qint64 schemaVersion)
    : m_schemaVersion(schemaVersion) {
    for (const TableDescriptor *table : tables) {
        RequiredTable required{table->aliasedName(), {}};
        for (const ColumnDescriptor *column : table->columns())
            required.columns << column->name();
        m_requiredTables << required;
    }
}

void DatabaseFileValidator::validate(const QString &path) const {
    SqliteConnection connection(path, SqliteConnection::OpenMode::ReadOnly);
    const QString check =
        firstColumn(connection, QStringLiteral("PRAGMA quick_check;")).join(QStringLiteral("; "));
    if (check != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("%1 failed the integrity check: %2").arg(path, check));
    if (const qint64 version = connection.userVersion(); version != 0 && version != m_schemaVersion)
        throw DatabaseError(
            QStringLiteral("%1 has the unsupported version %2").arg(path).arg(version));
    for (const RequiredTable &table : m_requiredTables) {
        const QStringList present = columnsOf(connection, table.name);
        if (present.isEmpty())
            throw DatabaseError(QStringLiteral("%1 has no table \"%2\"").arg(path, table.name));
        for (const QString &column : table.columns) {
            if (!present.contains(column))
                throw DatabaseError(QStringLiteral("%1 has no column \"%2\" in table \"%3\"")
                                        .arg(path, column, table.name));
        }
    }
}

} // namespace velarin

namespace velarin {

QCoro::Task<> DatabaseFileValidator::validateInBackground(QString path) const {
    std::function<void()> validation = [validator = *this, path] { validator.validate(path); };
    co_await runInThreadPool<void>(*QThreadPool::globalInstance(), std::move(validation));
}

} // namespace velarin
