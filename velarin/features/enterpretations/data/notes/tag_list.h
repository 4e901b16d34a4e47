#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

namespace velarin {

// The reader's own words a note or a bookmark is grouped by, such as "祈祷" or "耐心".
namespace tag_list {

// Trimmed, without empty words or repeats, in the order first given.
QStringList cleaned(const QStringList &tags);
// `tags` with `from` written as `to` (kept once when both are there); whether it changed.
bool rename(QStringList &tags, const QString &from, const QString &to);
// Every tag of `more` that `tags` lacks, appended; whether it changed.
bool unite(QStringList &tags, const QStringList &more);

QJsonArray toJson(const QStringList &tags);
// The strings of a JSON array, cleaned; anything else gives none.
QStringList fromJson(const QJsonValue &value);
// Whether `value` is an array of texts (an absent value counts as none).
bool isValidJson(const QJsonValue &value);

} // namespace tag_list
} // namespace velarin
