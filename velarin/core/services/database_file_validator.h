#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

class TableDescriptor;

// Decides whether a file may replace the content database in use: it opens as SQLite, passes
// SQLite's quick check, is unversioned or at the schema version, and holds every content table
// with every column its descriptor reads. Extra tables and columns are allowed.
class DatabaseFileValidator {
public:
    // Copies the table and column names of `tables`; the descriptors need not outlive it.
    DatabaseFileValidator(const QList<const TableDescriptor *> &tables, qint64 schemaVersion);

    // Opens the file read-only; throws DatabaseError naming the first problem found.
    void validate(const QString &path) const;
    // The same on a thread of the global pool, so the UI keeps running while SQLite reads.
    QCoro::Task<> validateInBackground(QString path) const;

private:
    struct RequiredTable {
        QString name;
        QStringList columns;
    };

    QList<RequiredTable> m_requiredTables;
    qint64 m_schemaVersion;
};

} // namespace velarin
