#include "search_state.h"

namespace velarin {

SearchState SearchState::copyWith(const Changes &changes) const {
    SearchState copy;
    copy.ranges = changes.ranges.value_or(ranges);
    copy.count = changes.count.value_or(count);
    copy.limit = 1;
    copy.offset = changes.offset.value_or(offset);
    copy.rangesLoading = changes.rangesLoading.value_or(rangesLoading);
    copy.isEnd = changes.isEnd.value_or(isEnd);
    copy.failed = changes.failed.value_or(failed);
    copy.terms = changes.terms.value_or(terms);
    return copy;
}

} // namespace velarin
