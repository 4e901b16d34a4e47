#pragma once

#include "column_descriptor.h"
#include "date_time_codec.h"
#include "sql_value.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <optional>
#include <tuple>
#include <type_traits>

// Row records are plain structs that describe their fields once, through two functions found by
// argument-dependent lookup:
//   constexpr auto recordFields(const MyEntity *) { return std::tuple{RecordField{"id",
//   &MyEntity::id}, ...}; } constexpr const char *recordName(const MyEntity *) { return "MyEntity";
//   }
// Equality, hash, text form, JSON form and row mapping below are written once for all of them.

namespace velarin {

template <class Owner, class T> struct RecordField {
    const char *name;
    T Owner::*member;
};

template <class R>
concept Record = requires(const R *record) {
    recordFields(record);
    recordName(record);
};

namespace record_detail {

bool fieldEquals(const QDateTime &a, const QDateTime &b);
template <class T> bool fieldEquals(const T &a, const T &b) {
    return a == b;
}

size_t fieldHash(qint64 value, size_t seed);
size_t fieldHash(const QString &value, size_t seed);
size_t fieldHash(const std::optional<QString> &value, size_t seed);
size_t fieldHash(const QDateTime &value, size_t seed);

QString fieldText(qint64 value);
QString fieldText(const QString &value);
QString fieldText(const std::optional<QString> &value);
QString fieldText(const QDateTime &value);

QJsonValue fieldJson(qint64 value);
QJsonValue fieldJson(const QString &value);
QJsonValue fieldJson(const std::optional<QString> &value);
QJsonValue fieldJson(const QDateTime &value);

// Read one column of a result row into a field; throws DatabaseError when the value is missing
// or does not convert.
void readField(qint64 &target, const SqlValue *value, const ColumnDescriptor &column);
void readField(QString &target, const SqlValue *value, const ColumnDescriptor &column);
void readField(std::optional<QString> &target, const SqlValue *value,
               const ColumnDescriptor &column);
void readField(QDateTime &target, const SqlValue *value, const ColumnDescriptor &column);

// The name a column's value has in a result row: bare, or after a table prefix. The usual prefix,
// the column's own table, is read from the descriptor rather than built for every row.
inline QString resultNameOf(const ColumnDescriptor &column,
                            const std::optional<QString> &tablePrefix) {
    if (!tablePrefix)
        return column.name();
    if (*tablePrefix == column.tableName())
        return column.resultName();
    return *tablePrefix + QLatin1Char('.') + column.name();
}

template <class R, class Visit> void forEachField(Visit &&visit) {
    std::apply([&](const auto &...field) { (visit(field), ...); },
               recordFields(static_cast<const R *>(nullptr)));
}

} // namespace record_detail

template <Record R> bool recordEquals(const R &a, const R &b) {
    bool equal = true;
    record_detail::forEachField<R>([&](const auto &field) {
        equal = equal && record_detail::fieldEquals(a.*(field.member), b.*(field.member));
    });
    return equal;
}

template <Record R> size_t recordHash(const R &record, size_t seed = 0) {
    record_detail::forEachField<R>(
        [&](const auto &field) { seed = record_detail::fieldHash(record.*(field.member), seed); });
    return seed;
}

// MyEntity(id: 12, name: text, optionalText: null, createdAt: 2023-05-01 12:34:56.000Z)
template <Record R> QString recordToString(const R &record) {
    QStringList parts;
    record_detail::forEachField<R>([&](const auto &field) {
        parts << QLatin1String(field.name) + QLatin1String(": ") +
                     record_detail::fieldText(record.*(field.member));
    });
    return QLatin1String(recordName(&record)) + QLatin1Char('(') + parts.join(QLatin1String(", ")) +
           QLatin1Char(')');
}

template <Record R> QJsonObject recordToJson(const R &record) {
    QJsonObject json;
    record_detail::forEachField<R>([&](const auto &field) {
        json.insert(QLatin1String(field.name), record_detail::fieldJson(record.*(field.member)));
    });
    return json;
}

// Maps the rows of one result to records: where each column of the table stands in the result
// is found once, from the result's column names, and not again for every row. `columns` lists the
// table's columns in field order; with a prefix each column is looked up as prefix.column,
// otherwise under its bare name. It refers to `columns`, which must outlive it.
template <Record R> class RecordMapper {
public:
    RecordMapper(const QStringList &resultNames, const QList<const ColumnDescriptor *> &columns,
                 const std::optional<QString> &tablePrefix)
        : m_columns(columns) {
        for (const ColumnDescriptor *column : columns)
            m_positions.append(
                resultNames.indexOf(record_detail::resultNameOf(*column, tablePrefix)));
    }

    R operator()(const SqlRow &row) const {
        R record{};
        qsizetype index = 0;
        record_detail::forEachField<R>([&](const auto &field) {
            record_detail::readField(record.*(field.member), row.at(m_positions[index]),
                                     *m_columns[index]);
            ++index;
        });
        return record;
    }

private:
    const QList<const ColumnDescriptor *> &m_columns;
    QVarLengthArray<qsizetype, 16> m_positions; // -1 where the result lacks the column
};

// Maps every row of a result with `map`, in order.
template <class Map> auto mapRows(const SqlRows &rows, const Map &map) {
    QList<std::invoke_result_t<const Map &, const SqlRow &>> mapped;
    mapped.reserve(rows.size());
    for (const SqlRow &row : rows)
        mapped.append(map(row));
    return mapped;
}

// Builds a record from one result row; see RecordMapper.
template <Record R>
R mapRecord(const SqlRow &row, const QList<const ColumnDescriptor *> &columns,
            const std::optional<QString> &tablePrefix) {
    return RecordMapper<R>(row.names(), columns, tablePrefix)(row);
}

} // namespace velarin
