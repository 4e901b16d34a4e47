#include "statement_builder.h"

#include <QStringList>

namespace velarin {

SqlExpression SqlExpression::column(const ColumnDescriptor &column) {
    return SqlExpression(column.qualifiedSql(), {});
}

SqlExpression SqlExpression::value(SqlValue value) {
    return SqlExpression(QStringLiteral("?"), {std::move(value)});
}

SqlExpression SqlExpression::binary(QLatin1String op, const SqlExpression &other) const {
    return SqlExpression(m_sql + QLatin1Char(' ') + op + QLatin1Char(' ') + other.m_sql,
                         m_bindings + other.m_bindings);
}

SqlExpression SqlExpression::operator==(const SqlExpression &other) const {
    return binary(QLatin1String("="), other);
}
SqlExpression SqlExpression::like(const SqlExpression &pattern) const {
    return binary(QLatin1String("LIKE"), pattern);
}

SqlExpression SqlExpression::operator&&(const SqlExpression &other) const {
    return SqlExpression(QLatin1Char('(') + m_sql + QLatin1String(" AND ") + other.m_sql +
                             QLatin1Char(')'),
                         m_bindings + other.m_bindings);
}

SqlExpression SqlExpression::operator||(const SqlExpression &other) const {
    return SqlExpression(QLatin1Char('(') + m_sql + QLatin1String(" OR ") + other.m_sql +
                             QLatin1Char(')'),
                         m_bindings + other.m_bindings);
}

SqlExpression countDistinct(const SqlExpression &inner) {
    return SqlExpression(QLatin1String("COUNT(DISTINCT ") + inner.m_sql + QLatin1Char(')'),
                         inner.m_bindings);
}

SelectBuilder::SelectBuilder(const TableDescriptor &from) : m_from(from) {}

SelectBuilder &SelectBuilder::columnsOf(const TableDescriptor &table) {
    for (const ColumnDescriptor *column : table.columns())
        m_selected.append({column->qualifiedSql(), {}, column, column->resultName()});
    return *this;
}

SelectBuilder &SelectBuilder::expression(const SqlExpression &expression,
                                         const QString &resultName) {
    m_selected.append({expression.sql(), expression.bindings(), nullptr, resultName});
    return *this;
}

SelectBuilder &SelectBuilder::innerJoin(const TableDescriptor &table, const SqlExpression &on) {
    m_joins.append({QStringLiteral("INNER JOIN ") + quoteIdentifier(table.aliasedName()) +
                        QStringLiteral(" ON ") + on.sql(),
                    on.bindings()});
    return *this;
}

SelectBuilder &SelectBuilder::where(const SqlExpression &condition) {
    m_where = m_where ? (*m_where && condition) : condition;
    return *this;
}

SelectBuilder &SelectBuilder::groupBy(const SqlExpression &expression) {
    m_groupBy.append(expression);
    return *this;
}

SelectBuilder &SelectBuilder::orderBy(const SqlExpression &expression) {
    m_orderBy.append({expression.sql() + QStringLiteral(" ASC"), expression.bindings()});
    return *this;
}

SelectBuilder &SelectBuilder::limit(qint64 limit, qint64 offset) {
    m_limit = limit;
    m_offset = offset;
    return *this;
}

QString SelectBuilder::selectedSql(const Selected &selected) const {
    if (selected.column)
        return m_joins.isEmpty() ? selected.sql : selected.column->aliasedSql();
    return selected.sql + QStringLiteral(" AS ") + quoteIdentifier(selected.resultName);
}

SqlStatement SelectBuilder::build() const {
    SqlStatement statement;
    QStringList selectList;
    for (const Selected &selected : m_selected) {
        selectList << selectedSql(selected);
        statement.bindings += selected.bindings;
    }
    QString sql = QStringLiteral("SELECT ") + selectList.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + quoteIdentifier(m_from.aliasedName());
    for (const Clause &join : m_joins) {
        sql += QLatin1Char(' ') + join.sql;
        statement.bindings += join.bindings;
    }
    if (m_where) {
        sql += QStringLiteral(" WHERE ") + m_where->sql();
        statement.bindings += m_where->bindings();
    }
    if (!m_groupBy.isEmpty()) {
        QStringList groups;
        for (const SqlExpression &group : m_groupBy) {
            groups << group.sql();
            statement.bindings += group.bindings();
        }
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (!m_orderBy.isEmpty()) {
        QStringList orders;
        for (const Clause &order : m_orderBy) {
            orders << order.sql;
            statement.bindings += order.bindings;
        }
        sql += QStringLiteral(" ORDER BY ") + orders.join(QStringLiteral(", "));
    }
    if (m_limit) {
        const SqlExpression limit = val(*m_limit);
        sql += QStringLiteral(" LIMIT ") + limit.sql();
        const SqlExpression offset = val(m_offset);
        sql += QStringLiteral(" OFFSET ") + offset.sql();
        statement.bindings += limit.bindings() + offset.bindings();
    }
    statement.sql = sql + QLatin1Char(';');
    return statement;
}

} // namespace velarin
