#pragma once

#include "column_descriptor.h"

#include <QList>
#include <QString>

namespace velarin {

// A table of the content file: its SQL name and its columns in stored order.
class TableDescriptor {
public:
    explicit TableDescriptor(QString name)
        : m_name(std::move(name)), m_quotedName(quoteIdentifier(m_name)) {}
    virtual ~TableDescriptor() = default;
    TableDescriptor(const TableDescriptor &) = delete;
    TableDescriptor &operator=(const TableDescriptor &) = delete;

    // The SQL name; descriptors are never aliased.
    const QString &aliasedName() const { return m_name; }
    // "name", as written in every generated statement.
    const QString &quotedName() const { return m_quotedName; }
    const QList<const ColumnDescriptor *> &columns() const { return m_columns; }
    QList<const ColumnDescriptor *> primaryKey() const;

    // CREATE TABLE IF NOT EXISTS "name" (column definitions in column order);
    QString createTableSql() const;

protected:
    // Each descriptor hands over its column members once, in stored order.
    void setColumns(QList<const ColumnDescriptor *> columns) { m_columns = std::move(columns); }
    ColumnDescriptor column(QString name, ColumnType type, bool optional = false) const {
        return ColumnDescriptor(m_name, std::move(name), type, optional);
    }
    ColumnDescriptor idColumn() const {
        return ColumnDescriptor(m_name, QStringLiteral("id"), ColumnType::Integer, false, true);
    }

private:
    QString m_name;
    QString m_quotedName;
    QList<const ColumnDescriptor *> m_columns;
};

} // namespace velarin
