#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace velarin {

// The members of a JSON object in the order they are to be written.
using JsonFields = QList<std::pair<QString, QJsonValue>>;

// The compact JSON text of an object with `fields` in their order (QJsonObject would sort them).
QByteArray encodeJsonObject(const JsonFields &fields);

} // namespace velarin
