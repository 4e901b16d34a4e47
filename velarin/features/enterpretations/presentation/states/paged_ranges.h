#pragma once

#include "features/enterpretations/data/models/range.h"

#include <QList>

namespace velarin {

// The state after one more page of ranges has arrived: the page appended, the offset one
// further even when the page was empty, loading over, and the end reached on an empty page.
template <class State> State withNextPage(const State &current, const QList<Range> &page) {
    return current.copyWith(typename State::Changes{.ranges = current.ranges + page,
                                                    .offset = current.offset + 1,
                                                    .rangesLoading = false,
                                                    .isEnd = page.isEmpty()});
}

} // namespace velarin
