#include "database_file_validator.h"

#include "content_check.h"
#include "core/async/run_in_thread_pool.h"
#include "core/sql/date_time_codec.h"
#include "core/sql/sqlite_connection.h"
#include "core/sql/table_descriptor.h"

#include <QDeadlineTimer>
#include <QHash>

#include <sqlite3.h>

namespace velarin {
namespace {

// Interrupts the statements of a connection once its time is up.
class StatementDeadline {
public:
    StatementDeadline(sqlite3 *db, std::chrono::milliseconds budget) : m_db(db), m_time(budget) {
        constexpr int virtualMachineStepsBetweenLooks = 1000;
        sqlite3_progress_handler(db, virtualMachineStepsBetweenLooks, &StatementDeadline::isUp,
                                 this);
    }
    ~StatementDeadline() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    StatementDeadline(const StatementDeadline &) = delete;
    StatementDeadline &operator=(const StatementDeadline &) = delete;

    bool hasExpired() const { return m_time.hasExpired(); }

private:
    static int isUp(void *deadline) {
        return static_cast<StatementDeadline *>(deadline)->hasExpired() ? 1 : 0;
    }

    sqlite3 *m_db;
    QDeadlineTimer m_time;
};

// The first column of every row of a statement, as text.
QStringList firstColumn(SqliteConnection &connection, const SqlStatement &statement) {
    QStringList values;
    for (const SqlRow &row : connection.query(statement))
        values << sqlValueToText(row.values().first());
    return values;
}

// The name of each column of `table` as the file declares it, with its declared type; empty
// when there is no such table.
QHash<QString, QString> declaredColumns(SqliteConnection &connection, const QString &table) {
    QHash<QString, QString> columns;
    const SqlStatement statement{
        QStringLiteral("SELECT \"name\", \"type\" FROM pragma_table_info(?);"), {SqlValue(table)}};
    for (const SqlRow &row : connection.query(statement))
        columns.insert(sqlValueToText(row.values().at(0)), sqlValueToText(row.values().at(1)));
    return columns;
}

// Whether SQLite gives a column declared so the affinity of the values `type` stands for.
bool hasAffinityOf(const QString &declared, ColumnType type) {
    const QString upper = declared.toUpper();
    if (type == ColumnType::Integer)
        return upper.contains(QLatin1String("INT"));
    return !upper.contains(QLatin1String("INT")) &&
           (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB")) ||
            upper.contains(QLatin1String("TEXT")));
}

QString typeName(ColumnType type) {
    return type == ColumnType::Integer ? QStringLiteral("integers") : QStringLiteral("texts");
}

// SQL that is true for a stored value the mapping of `column` does not take.
QString misfitCondition(const QString &column, ColumnType type, bool optional) {
    const QString quoted = quoteIdentifier(column);
    const QString expected =
        type == ColumnType::Integer ? QStringLiteral("'integer'") : QStringLiteral("'text'");
    const QString allowed = optional ? expected + QStringLiteral(", 'null'") : expected;
    return QStringLiteral("typeof(%1) NOT IN (%2)").arg(quoted, allowed);
}

} // namespace

DatabaseFileValidator::DatabaseFileValidator(const QList<const TableDescriptor *> &tables,
                                             qint64 schemaVersion,
                                             std::chrono::milliseconds timeBudget)
    : m_schemaVersion(schemaVersion), m_timeBudget(timeBudget) {
    for (const TableDescriptor *table : tables) {
        RequiredTable required{table->aliasedName(), {}};
        for (const ColumnDescriptor *column : table->columns())
            required.columns << RequiredColumn{column->name(), column->type(),
                                               column->isOptional()};
        m_requiredTables << required;
    }
}

void DatabaseFileValidator::validate(const QString &path) const {
    try {
        SqliteConnection connection(path, SqliteConnection::OpenMode::ReadOnly);
        const StatementDeadline deadline(connection.handle(), m_timeBudget);
        try {
            runChecks(connection);
        } catch (const DatabaseError &) {
            if (deadline.hasExpired())
                throw ValidationTimeoutError(
                    QStringLiteral("The check of %1 took longer than %2 ms")
                        .arg(path)
                        .arg(m_timeBudget.count()));
            throw;
        }
    } catch (const ValidationTimeoutError &) {
        throw;
    } catch (const DatabaseError &error) {
        throw DatabaseError(
            QStringLiteral("%1 is not a content database: %2").arg(path, error.message()));
    }
}

void DatabaseFileValidator::runChecks(SqliteConnection &connection) const {
    const QString check = firstColumn(connection, {QStringLiteral("PRAGMA quick_check;"), {}})
                              .join(QStringLiteral("; "));
    if (check != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("it failed the integrity check: %1").arg(check));
    checkVersion(connection);
    for (const RequiredTable &table : m_requiredTables)
        checkColumns(connection, table);
    for (const RequiredTable &table : m_requiredTables) {
        checkValues(connection, table);
        checkDateTimes(connection, table);
    }
    checkContent(connection);
}

void DatabaseFileValidator::checkVersion(SqliteConnection &connection) const {
    if (const qint64 version = connection.userVersion(); version != 0 && version != m_schemaVersion)
        throw DatabaseError(QStringLiteral("it has the unsupported version %1").arg(version));
}

void DatabaseFileValidator::checkColumns(SqliteConnection &connection, const RequiredTable &table) {
    const QHash<QString, QString> declared = declaredColumns(connection, table.name);
    if (declared.isEmpty())
        throw DatabaseError(QStringLiteral("it has no table \"%1\"").arg(table.name));
    for (const RequiredColumn &column : table.columns) {
        if (!declared.contains(column.name))
            throw DatabaseError(QStringLiteral("it has no column \"%1\" in table \"%2\"")
                                    .arg(column.name, table.name));
        if (!hasAffinityOf(declared.value(column.name), column.type))
            throw DatabaseError(
                QStringLiteral("column \"%1\" of table \"%2\" is declared \"%3\", not for %4")
                    .arg(column.name, table.name, declared.value(column.name),
                         typeName(column.type)));
    }
}

// One pass over the table: how many values of each column the mapping would not take.
void DatabaseFileValidator::checkValues(SqliteConnection &connection, const RequiredTable &table) {
    QStringList counts;
    for (const RequiredColumn &column : table.columns)
        counts << QStringLiteral("COALESCE(SUM(%1), 0)")
                      .arg(misfitCondition(column.name, column.type, column.optional));
    const QString sql = QStringLiteral("SELECT %1 FROM %2;")
                            .arg(counts.join(QStringLiteral(", ")), quoteIdentifier(table.name));
    const SqlRow misfits = connection.query({sql, {}}).first();
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const RequiredColumn &column = table.columns.at(i);
        if (const qint64 count = std::get<qint64>(misfits.values().at(i)); count > 0)
            throw DatabaseError(QStringLiteral("column \"%1\" of table \"%2\" holds %3 values that "
                                               "are not %4")
                                    .arg(column.name, table.name)
                                    .arg(count)
                                    .arg(column.optional
                                             ? typeName(column.type) + QStringLiteral(" or NULL")
                                             : typeName(column.type)));
    }
}

// Rows share a few date-times: each distinct one is read once, as the mapping reads it.
void DatabaseFileValidator::checkDateTimes(SqliteConnection &connection,
                                           const RequiredTable &table) {
    for (const RequiredColumn &column : table.columns) {
        if (column.type != ColumnType::DateTime)
            continue;
        const SqlStatement distinct{
            QStringLiteral("SELECT DISTINCT %1 FROM %2;")
                .arg(quoteIdentifier(column.name), quoteIdentifier(table.name)),
            {}};
        for (const QString &value : firstColumn(connection, distinct))
            if (!parseStoredDateTime(QStringView(value)))
                throw DatabaseError(
                    QStringLiteral("column \"%1\" of table \"%2\" holds \"%3\", not a date-time")
                        .arg(column.name, table.name, value));
    }
}

QCoro::Task<> DatabaseFileValidator::validateInBackground(QString path) const {
    std::function<void()> validation = [validator = *this, path] { validator.validate(path); };
    co_await runInThreadPool<void>(*QThreadPool::globalInstance(), std::move(validation));
}

} // namespace velarin
