#pragma once

#include "features/enterpretations/data/models/range.h"

#include <QList>

namespace velarin {

// A state holder whose list of ranges only grows, one request at a time, at its end or (a chapter
// opened at a place) at its start: a chapter's ranges, a search's results. The holder is a
// FamilyEntry, which announces every new state.
class RangeListSource {
public:
    virtual ~RangeListSource() = default;

    // Every range fetched so far, in the order fetched.
    virtual const QList<Range> &loadedRanges() const = 0;
};

} // namespace velarin
