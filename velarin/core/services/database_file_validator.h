#pragma once

#include "core/errors/failure.h"
#include "core/sql/column_descriptor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>

namespace velarin {

class SqliteConnection;
class TableDescriptor;

// The check of a file took longer than its time budget: the file may be sound, the machine slow.
class ValidationTimeoutError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Decides whether a file may replace the content database in use: it opens as SQLite, passes
// SQLite's quick check, is unversioned or at the schema version, holds every content table with
// every column its descriptor reads, declared and filled with values of the column's type, and
// holds the content the screens rely on (see checkContent). Extra tables and columns are
// allowed.
class DatabaseFileValidator {
public:
    static constexpr std::chrono::milliseconds defaultTimeBudget{5000};

    // Copies the table and column names of `tables`; the descriptors need not outlive it.
    DatabaseFileValidator(const QList<const TableDescriptor *> &tables, qint64 schemaVersion,
                          std::chrono::milliseconds timeBudget = defaultTimeBudget);

    // Opens the file read-only; throws DatabaseError naming the first problem found, or
    // ValidationTimeoutError once the time budget is spent.
    void validate(const QString &path) const;
    // The same on a thread of the global pool, so the UI keeps running while SQLite reads.
    QCoro::Task<> validateInBackground(QString path) const;

private:
    struct RequiredColumn {
        QString name;
        ColumnType type;
        bool optional;
    };
    struct RequiredTable {
        QString name;
        QList<RequiredColumn> columns;
    };

    void runChecks(SqliteConnection &connection) const;
    void checkVersion(SqliteConnection &connection) const;
    static void checkColumns(SqliteConnection &connection, const RequiredTable &table);
    static void checkValues(SqliteConnection &connection, const RequiredTable &table);
    static void checkDateTimes(SqliteConnection &connection, const RequiredTable &table);

    QList<RequiredTable> m_requiredTables;
    qint64 m_schemaVersion;
    std::chrono::milliseconds m_timeBudget;
};

} // namespace velarin
