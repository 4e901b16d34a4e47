#pragma once

#include "features/enterpretations/data/models/verse.h"

#include <QList>

namespace velarin::testing {

// The verse numbers of `verses`, in their order: what the tests compare.
inline QList<qint64> ordersOf(const QList<Verse> &verses) {
    QList<qint64> orders;
    for (const Verse &verse : verses)
        orders << verse.order;
    return orders;
}

} // namespace velarin::testing
