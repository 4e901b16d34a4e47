#include "column_descriptor.h"

namespace velarin {

QString quoteIdentifier(QStringView identifier) {
    QString quoted = identifier.toString();
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ColumnDescriptor::ColumnDescriptor(QString tableName, QString name, ColumnType type, bool optional,
                                   bool autoIncrement)
    : m_tableName(std::move(tableName)), m_name(std::move(name)), m_type(type),
      m_optional(optional), m_autoIncrement(autoIncrement),
      m_qualifiedSql(quoteIdentifier(m_tableName) + QLatin1Char('.') + quoteIdentifier(m_name)),
      m_resultName(m_tableName + QLatin1Char('.') + m_name),
      m_aliasedSql(m_qualifiedSql + QLatin1String(" AS ") + quoteIdentifier(m_resultName)) {}

QString ColumnDescriptor::constraint() const {
    return m_autoIncrement ? QStringLiteral("PRIMARY KEY AUTOINCREMENT") : QString();
}

QString ColumnDescriptor::definition() const {
    QString text =
        quoteIdentifier(m_name) + QLatin1Char(' ') +
        (m_type == ColumnType::Integer ? QLatin1String("INTEGER") : QLatin1String("TEXT")) +
        (m_optional ? QLatin1String(" NULL") : QLatin1String(" NOT NULL"));
    if (const QString extra = constraint(); !extra.isEmpty())
        text += QLatin1Char(' ') + extra;
    return text;
}

} // namespace velarin
