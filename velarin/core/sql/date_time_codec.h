#pragma once

#include <QDateTime>
#include <QString>
#include <QUtf8StringView>

#include <optional>

namespace velarin {

// Stored date-times are ISO-8601 texts. A value ending in a numeric UTC offset is converted to
// local time; any other value is a UTC time ("Z" implied when absent).
std::optional<QDateTime> parseStoredDateTime(QStringView text);
// The same, read straight from SQLite's UTF-8 without building a QString.
std::optional<QDateTime> parseStoredDateTime(QUtf8StringView text);

// "2023-05-01 12:34:56.000Z" for UTC values, without the "Z" for local ones.
QString formatDateTime(const QDateTime &value);

// Milliseconds since the Unix epoch, as used by the JSON form of records.
qint64 dateTimeToEpochMilliseconds(const QDateTime &value);

} // namespace velarin
