#include "range_state.h"

namespace velarin {

RangeState RangeState::copyWith(const Changes &changes) const {
    RangeState copy = *this;
    if (changes.range)
        copy.range = changes.range;
    if (changes.chapterRanges)
        copy.chapterRanges = *changes.chapterRanges;
    if (changes.loading)
        copy.loading = *changes.loading;
    if (changes.failed)
        copy.failed = *changes.failed;
    return copy;
}

} // namespace velarin
