#include "record.h"

#include "../errors/failure.h"

namespace velarin::record_detail {
namespace {

[[noreturn]] void failColumn(const ColumnDescriptor &column, const QString &problem) {
    throw DatabaseError(QStringLiteral("Column %1: %2").arg(column.resultName(), problem));
}

const SqlValue &requireValue(const SqlValue *value, const ColumnDescriptor &column) {
    if (!value)
        failColumn(column, QStringLiteral("missing from the result"));
    if (std::holds_alternative<std::nullptr_t>(*value))
        failColumn(column, QStringLiteral("NULL in a column that is not optional"));
    return *value;
}

} // namespace

bool fieldEquals(const QDateTime &a, const QDateTime &b) {
    return a == b && a.timeSpec() == b.timeSpec();
}

size_t fieldHash(qint64 value, size_t seed) {
    return qHashMulti(seed, value);
}
size_t fieldHash(const QString &value, size_t seed) {
    return qHashMulti(seed, value);
}
size_t fieldHash(const std::optional<QString> &value, size_t seed) {
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}
size_t fieldHash(const QDateTime &value, size_t seed) {
    return qHashMulti(seed, value.toMSecsSinceEpoch(), int(value.timeSpec()));
}

QString fieldText(qint64 value) {
    return QString::number(value);
}
QString fieldText(const QString &value) {
    return value;
}
QString fieldText(const std::optional<QString> &value) {
    return value ? *value : QStringLiteral("null");
}
QString fieldText(const QDateTime &value) {
    return formatDateTime(value);
}

QJsonValue fieldJson(qint64 value) {
    return QJsonValue(value);
}
QJsonValue fieldJson(const QString &value) {
    return QJsonValue(value);
}
QJsonValue fieldJson(const std::optional<QString> &value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
QJsonValue fieldJson(const QDateTime &value) {
    return QJsonValue(dateTimeToEpochMilliseconds(value));
}

void readField(qint64 &target, const SqlValue *value, const ColumnDescriptor &column) {
    const SqlValue &present = requireValue(value, column);
    if (const auto *integer = std::get_if<qint64>(&present)) {
        target = *integer;
        return;
    }
    bool ok = false;
    target = sqlValueToText(present).toLongLong(&ok, 10);
    if (!ok)
        failColumn(column, QStringLiteral("not a decimal integer"));
}

void readField(QString &target, const SqlValue *value, const ColumnDescriptor &column) {
    target = sqlValueToText(requireValue(value, column));
}

void readField(std::optional<QString> &target, const SqlValue *value,
               const ColumnDescriptor &column) {
    if (!value)
        failColumn(column, QStringLiteral("missing from the result"));
    if (std::holds_alternative<std::nullptr_t>(*value))
        target.reset();
    else
        target = sqlValueToText(*value);
}

void readField(QDateTime &target, const SqlValue *value, const ColumnDescriptor &column) {
    const SqlValue &present = requireValue(value, column);
    if (const auto *decoded = std::get_if<QDateTime>(&present)) {
        target = *decoded;
        return;
    }
    const QString text = sqlValueToText(present);
    const auto parsed = parseStoredDateTime(text);
    if (!parsed)
        failColumn(column, QStringLiteral("not a date-time: ") + text);
    target = *parsed;
}

} // namespace velarin::record_detail
