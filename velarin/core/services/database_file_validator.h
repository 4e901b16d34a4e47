#pragma once

#include <QString>
#include <QStringList>

namespace velarin {

// Decides whether a file may replace the content database in use: it opens as SQLite, passes
// SQLite's quick check, is unversioned or at the schema version, and holds every content table.
class DatabaseFileValidator {
public:
    DatabaseFileValidator(QStringList requiredTables, qint64 schemaVersion);

    // Opens the file read-only; throws DatabaseError naming the first problem found.
    void validate(const QString &path) const;

private:
    QStringList m_requiredTables;
    qint64 m_schemaVersion;
};

} // namespace velarin
