#pragma once

#include "await_task.h"
#include "features/enterpretations/data/models/range.h"

#include <QList>

#include <stdexcept>

namespace velarin::testing {

// Asks for one page after another, as the screens do, until a page comes back empty.
// `fetchPage(offset)` returns the task of the page at that offset.
template <class FetchPage> QList<Range> collectPages(FetchPage fetchPage) {
    constexpr qint64 enough = 10000;
    QList<Range> all;
    for (qint64 offset = 0; offset < enough; ++offset) {
        const QList<Range> page = awaitTask(fetchPage(offset));
        if (page.isEmpty())
            return all;
        all += page;
    }
    throw std::runtime_error("the pages never came to an end");
}

inline QList<qint64> idsOf(const QList<Range> &ranges) {
    QList<qint64> ids;
    for (const Range &range : ranges)
        ids.append(range.id);
    return ids;
}

} // namespace velarin::testing
