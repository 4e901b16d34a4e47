#pragma once

#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace velarin {

// What QML views read of the models: plain maps keyed by field name. A range also carries
// "chapter" and "translation" when they are set.
template <Record R> QVariantMap toViewValue(const R &record) {
    return recordToJson(record).toVariantMap();
}
QVariantMap toViewValue(const Range &range);
template <class T> QVariant toViewValue(const std::optional<T> &value) {
    return value ? QVariant(toViewValue(*value)) : QVariant();
}
template <class T> QVariantList toViewList(const QList<T> &values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(toViewValue(value));
    return list;
}

} // namespace velarin
