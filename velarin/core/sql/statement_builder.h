#pragma once

#include "column_descriptor.h"
#include "sql_value.h"
#include "table_descriptor.h"

#include <QList>
#include <QString>

#include <optional>

namespace velarin {

// A fragment of SQL with the values bound to its placeholders. Identifiers are always quoted and
// values are always bound: no value ever becomes part of the SQL text.
class SqlExpression {
public:
    static SqlExpression column(const ColumnDescriptor &column);
    static SqlExpression value(SqlValue value);

    const QString &sql() const { return m_sql; }
    const QList<SqlValue> &bindings() const { return m_bindings; }

    SqlExpression operator==(const SqlExpression &other) const;
    SqlExpression operator&&(const SqlExpression &other) const;
    SqlExpression operator||(const SqlExpression &other) const;
    SqlExpression like(const SqlExpression &pattern) const;

private:
    SqlExpression(QString sql, QList<SqlValue> bindings)
        : m_sql(std::move(sql)), m_bindings(std::move(bindings)) {}
    SqlExpression binary(QLatin1String op, const SqlExpression &other) const;
    QList<SqlValue> joinedBindings(const SqlExpression &other) const;

    QString m_sql;
    QList<SqlValue> m_bindings;

    friend SqlExpression countDistinct(const SqlExpression &inner);
    friend SqlExpression exists(const TableDescriptor &table, const SqlExpression &condition);
};

inline SqlExpression col(const ColumnDescriptor &column) {
    return SqlExpression::column(column);
}
inline SqlExpression val(SqlValue value) {
    return SqlExpression::value(std::move(value));
}
SqlExpression countDistinct(const SqlExpression &inner);
// Whether `table` has a row meeting `condition`, which may name the outer statement's columns.
SqlExpression exists(const TableDescriptor &table, const SqlExpression &condition);

// SELECT statements written from table descriptors. With no join the columns of a table are
// selected as "table"."column"; in a joined statement each is selected
// AS "table.column", the result name that `map` with a table prefix reads.
class SelectBuilder {
public:
    explicit SelectBuilder(const TableDescriptor &from);

    SelectBuilder &columnsOf(const TableDescriptor &table);
    SelectBuilder &expression(const SqlExpression &expression, const QString &resultName);
    SelectBuilder &innerJoin(const TableDescriptor &table, const SqlExpression &on);
    SelectBuilder &where(const SqlExpression &condition);
    SelectBuilder &groupBy(const SqlExpression &expression);
    // Ascending.
    SelectBuilder &orderBy(const SqlExpression &expression);
    SelectBuilder &limit(qint64 limit, qint64 offset);

    SqlStatement build() const;

private:
    // A column of a table, or an expression with its result name.
    struct Selected {
        const ColumnDescriptor *column = nullptr;
        QString sql;
        QList<SqlValue> bindings;
        QString resultName;
    };
    struct Clause {
        QString sql;
        QList<SqlValue> bindings;
    };

    void appendSelectList(QString &sql, SqlStatement &statement) const;
    static void appendClauses(QString &sql, QLatin1String keyword, const QList<Clause> &clauses,
                              SqlStatement &statement);

    const TableDescriptor &m_from;
    QList<Selected> m_selected;
    QList<Clause> m_joins;
    std::optional<SqlExpression> m_where;
    QList<Clause> m_groupBy;
    QList<Clause> m_orderBy;
    std::optional<qint64> m_limit;
    qint64 m_offset = 0;
};

} // namespace velarin
