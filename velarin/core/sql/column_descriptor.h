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
    const QString &qualifiedSql() const { return m_qualifiedSql; }
    // table.column, the result name of this column in a joined query.
    const QString &resultName() const { return m_resultName; }
    // "table"."column" AS "table.column", as a joined query selects it.
    const QString &aliasedSql() const { return m_aliasedSql; }

private:
    QString m_tableName;
    QString m_name;
    ColumnType m_type;
    bool m_optional;
    bool m_autoIncrement;
    // Written once: statements are built from them on every query.
    QString m_qualifiedSql;
    QString m_resultName;
    QString m_aliasedSql;
};

QString quoteIdentifier(QStringView identifier);

} // namespace velarin
