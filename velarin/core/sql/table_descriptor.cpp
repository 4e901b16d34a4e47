#include "table_descriptor.h"

#include <QStringList>

namespace velarin {

QList<const ColumnDescriptor *> TableDescriptor::primaryKey() const {
    QList<const ColumnDescriptor *> key;
    for (const ColumnDescriptor *column : m_columns)
        if (column->isAutoIncrement())
            key << column;
    return key;
}

QString TableDescriptor::createTableSql() const {
    QStringList definitions;
    for (const ColumnDescriptor *column : m_columns)
        definitions << column->definition();
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(m_name) +
           QStringLiteral(" (") + definitions.join(QStringLiteral(", ")) + QStringLiteral(");");
}

} // namespace velarin
