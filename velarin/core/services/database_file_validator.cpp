#include "database_file_validator.h"

#include "core/errors/app_errors.h"
#include "core/sql/sqlite_connection.h"

namespace velarin {
namespace {

// The first column of every row of a statement without bound values, as text.
QStringList firstColumn(SqliteConnection &connection, const QString &sql) {
    QStringList values;
    for (const SqlRow &row : connection.query({sql, {}}))
        values << sqlValueToText(row.values().first());
    return values;
}

} // namespace

DatabaseFileValidator::DatabaseFileValidator(QStringList requiredTables, qint64 schemaVersion)
    : m_requiredTables(std::move(requiredTables)), m_schemaVersion(schemaVersion) {}

void DatabaseFileValidator::validate(const QString &path) const {
    SqliteConnection connection(path, SqliteConnection::OpenMode::ReadOnly);
    const QString check =
        firstColumn(connection, QStringLiteral("PRAGMA quick_check;")).join(QStringLiteral("; "));
    if (check != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("%1 failed the integrity check: %2").arg(path, check));
    if (const qint64 version = connection.userVersion(); version != 0 && version != m_schemaVersion)
        throw DatabaseError(
            QStringLiteral("%1 has the unsupported version %2").arg(path).arg(version));
    const QStringList present = firstColumn(
        connection,
        QStringLiteral("SELECT \"name\" FROM \"sqlite_master\" WHERE \"type\" = 'table';"));
    for (const QString &table : m_requiredTables) {
        if (!present.contains(table))
            throw DatabaseError(QStringLiteral("%1 has no table \"%2\"").arg(path, table));
    }
}

} // namespace velarin
