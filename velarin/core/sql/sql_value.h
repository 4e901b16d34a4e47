#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

namespace velarin {

// One SQLite value as it comes out of, or goes into, a statement. A stored date-time text comes
// out as QDateTime when the statement asks for it.
using SqlValue = std::variant<std::nullptr_t, qint64, double, QString, QByteArray, QDateTime>;

QString sqlValueToText(const SqlValue &value);

// A statement's text and the values bound to its "?" placeholders, in order.
struct SqlStatement {
    QString sql;
    QList<SqlValue> bindings;
    // The result columns, by position, whose texts are stored date-times: they are read into
    // QDateTime where the rows are read, and only those that do not parse stay texts.
    QList<qsizetype> dateTimeColumns = {};
};

// One result row: values looked up by their result-column name.
class SqlRow {
public:
    SqlRow() = default;
    SqlRow(std::shared_ptr<const QStringList> names, QList<SqlValue> values);

    // The value under `name`, or nullptr when the row has no such column.
    const SqlValue *find(QStringView name) const;
    // The value at `position` of the result, or nullptr when the row has no such column.
    const SqlValue *at(qsizetype position) const {
        return position < 0 || position >= m_values.size() ? nullptr : &m_values[position];
    }
    const QStringList &names() const { return *m_names; }
    const QList<SqlValue> &values() const { return m_values; }

private:
    std::shared_ptr<const QStringList> m_names = std::make_shared<const QStringList>();
    QList<SqlValue> m_values;
};

using SqlRows = QList<SqlRow>;

// The column names of a result; empty when it has no rows.
const QStringList &resultNames(const SqlRows &rows);

} // namespace velarin
