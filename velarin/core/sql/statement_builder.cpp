#include "statement_builder.h"

#include <QStringBuilder>

namespace velarin {

SqlExpression SqlExpression::column(const ColumnDescriptor &column) {
    return SqlExpression(column.qualifiedSql(), {});
}

SqlExpression SqlExpression::value(SqlValue value) {
    return SqlExpression(QStringLiteral("?"), {std::move(value)});
}

SqlExpression SqlExpression::binary(QLatin1String op, const SqlExpression &other) const {
    return SqlExpression(m_sql % QLatin1Char(' ') % op % QLatin1Char(' ') % other.m_sql,
                         joinedBindings(other));
}

QList<SqlValue> SqlExpression::joinedBindings(const SqlExpression &other) const {
    QList<SqlValue> bindings = m_bindings;
    bindings += other.m_bindings;
    return bindings;
}

SqlExpression SqlExpression::operator==(const SqlExpression &other) const {
    return binary(QLatin1String("="), other);
}
SqlExpression SqlExpression::like(const SqlExpression &pattern) const {
    return binary(QLatin1String("LIKE"), pattern);
}

SqlExpression SqlExpression::operator&&(const SqlExpression &other) const {
    return SqlExpression(QLatin1Char('(') % m_sql % QLatin1String(" AND ") % other.m_sql %
                             QLatin1Char(')'),
                         joinedBindings(other));
}

SqlExpression SqlExpression::operator||(const SqlExpression &other) const {
    return SqlExpression(QLatin1Char('(') % m_sql % QLatin1String(" OR ") % other.m_sql %
                             QLatin1Char(')'),
                         joinedBindings(other));
}

SqlExpression countDistinct(const SqlExpression &inner) {
    return SqlExpression(QLatin1String("COUNT(DISTINCT ") % inner.m_sql % QLatin1Char(')'),
                         inner.m_bindings);
}

SqlExpression exists(const TableDescriptor &table, const SqlExpression &condition) {
    return SqlExpression(QLatin1String("EXISTS (SELECT 1 FROM ") % table.quotedName() %
                             QLatin1String(" WHERE ") % condition.m_sql % QLatin1Char(')'),
                         condition.m_bindings);
}

SelectBuilder::SelectBuilder(const TableDescriptor &from) : m_from(from) {}

SelectBuilder &SelectBuilder::columnsOf(const TableDescriptor &table) {
    m_selected.reserve(m_selected.size() + table.columns().size());
    for (const ColumnDescriptor *column : table.columns())
        m_selected.append({column, {}, {}, {}});
    return *this;
}

SelectBuilder &SelectBuilder::expression(const SqlExpression &expression,
                                         const QString &resultName) {
    m_selected.append({nullptr, expression.sql(), expression.bindings(), resultName});
    return *this;
}

SelectBuilder &SelectBuilder::innerJoin(const TableDescriptor &table, const SqlExpression &on) {
    m_joins.append(
        {QLatin1String("INNER JOIN ") % table.quotedName() % QLatin1String(" ON ") % on.sql(),
         on.bindings()});
    return *this;
}

SelectBuilder &SelectBuilder::where(const SqlExpression &condition) {
    m_where = m_where ? (*m_where && condition) : condition;
    return *this;
}

SelectBuilder &SelectBuilder::groupBy(const SqlExpression &expression) {
    m_groupBy.append({expression.sql(), expression.bindings()});
    return *this;
}

SelectBuilder &SelectBuilder::orderBy(const SqlExpression &expression) {
    m_orderBy.append({expression.sql() % QLatin1String(" ASC"), expression.bindings()});
    return *this;
}

SelectBuilder &SelectBuilder::limit(qint64 limit, qint64 offset) {
    m_limit = limit;
    m_offset = offset;
    return *this;
}

// Without a join a column is selected as "table"."column"; with one, AS "table.column".
void SelectBuilder::appendSelectList(QString &sql, SqlStatement &statement) const {
    for (qsizetype i = 0; i < m_selected.size(); ++i) {
        const Selected &selected = m_selected[i];
        if (i > 0)
            sql += QLatin1String(", ");
        if (!selected.column) {
            sql += selected.sql % QLatin1String(" AS ") % quoteIdentifier(selected.resultName);
            statement.bindings += selected.bindings;
            continue;
        }
        sql += m_joins.isEmpty() ? selected.column->qualifiedSql() : selected.column->aliasedSql();
        if (selected.column->type() == ColumnType::DateTime)
            statement.dateTimeColumns.append(i);
    }
}

void SelectBuilder::appendClauses(QString &sql, QLatin1String keyword, const QList<Clause> &clauses,
                                  SqlStatement &statement) {
    for (qsizetype i = 0; i < clauses.size(); ++i) {
        sql += (i == 0 ? keyword : QLatin1String(", ")) % clauses[i].sql;
        statement.bindings += clauses[i].bindings;
    }
}

SqlStatement SelectBuilder::build() const {
    SqlStatement statement;
    QString sql;
    sql.reserve(2048);
    sql += QLatin1String("SELECT ");
    appendSelectList(sql, statement);
    sql += QLatin1String(" FROM ") % m_from.quotedName();
    for (const Clause &join : m_joins) {
        sql += QLatin1Char(' ') % join.sql;
        statement.bindings += join.bindings;
    }
    if (m_where) {
        sql += QLatin1String(" WHERE ") % m_where->sql();
        statement.bindings += m_where->bindings();
    }
    appendClauses(sql, QLatin1String(" GROUP BY "), m_groupBy, statement);
    appendClauses(sql, QLatin1String(" ORDER BY "), m_orderBy, statement);
    if (m_limit) {
        const SqlExpression limit = val(*m_limit);
        sql += QLatin1String(" LIMIT ") % limit.sql();
        const SqlExpression offset = val(m_offset);
        sql += QLatin1String(" OFFSET ") % offset.sql();
        statement.bindings += limit.bindings();
        statement.bindings += offset.bindings();
    }
    sql += QLatin1Char(';');
    statement.sql = std::move(sql);
    return statement;
}

} // namespace velarin
