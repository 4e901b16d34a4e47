#pragma once

#include <QString>

namespace velarin {

enum class ColumnType { Integer, Text, DateTime };

// One column of a table as stored in the file and as written in statements.
class ColumnDescriptor {
public:
    ColumnDescriptor(QString tableName, QString name, ColumnType type, bool optional = false,
                     bool autoIncrement = false);

    const QString &name() const { return m_name; }
    const QString &tableName() const { return m_tableName; }
    ColumnType type() const { return m_type; }
    bool isOptional() const { return m_optional; }
    bool isAutoIncrement() const { return m_autoIncrement; }

    // "PRIMARY KEY AUTOINCREMENT" for an auto-incrementing key, empty otherwise.
    QString constraint() const;
    // Quoted name, type name, NULL or NOT NULL, then the constraint: "id" INTEGER NOT NULL ...
    QString definition() const;
    // "table"."column", as written in every generated statement.
    QString qualifiedSql() const;
    // table.column, the result name of this column in a joined query.
    QString resultName() const;

private:
    QString m_tableName;
    QString m_name;
    ColumnType m_type;
    bool m_optional;
    bool m_autoIncrement;
};

QString quoteIdentifier(QStringView identifier);

} // namespace velarin
