#include "json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velarin {
namespace {

QByteArray encodeJsonValue(const QJsonValue &value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QByteArray encodeJsonObject(const JsonFields &fields) {
    QByteArrayList members;
    members.reserve(fields.size());
    for (const auto &[name, value] : fields)
        members << encodeJsonValue(name) + ':' + encodeJsonValue(value);
    return '{' + members.join(',') + '}';
}

} // namespace velarin
