#include "chapter_State.h"

namespace velarin {

ChapterState ChapterState::copyWith(const Changes &changes) const {
    ChapterState copy;
    copy.chapter = changes.chapter ? changes.chapter : chapter;
    copy.chapterIntroduction =
        changes.chapterIntroduction ? changes.chapterIntroduction : chapterIntroduction;
    copy.ranges = changes.ranges.value_or(ranges);
    copy.limit = 1;
    copy.offset = changes.offset.value_or(offset);
    copy.loading = changes.loading.value_or(loading);
    copy.rangesLoading = changes.rangesLoading.value_or(rangesLoading);
    copy.isEnd = changes.isEnd.value_or(isEnd);
    copy.failed = changes.failed.value_or(failed);
    copy.rangesFailed = changes.rangesFailed.value_or(rangesFailed);
    copy.firstOffset = changes.firstOffset.value_or(firstOffset);
    copy.earlierLoading = changes.earlierLoading.value_or(earlierLoading);
    copy.earlierFailed = changes.earlierFailed.value_or(earlierFailed);
    return copy;
}

bool ChapterState::operator==(const ChapterState &other) const {
    return chapter == other.chapter && chapterIntroduction == other.chapterIntroduction &&
           ranges == other.ranges && limit == other.limit && offset == other.offset &&
           loading == other.loading && rangesLoading == other.rangesLoading &&
           isEnd == other.isEnd && failed == other.failed && rangesFailed == other.rangesFailed &&
           firstOffset == other.firstOffset && earlierLoading == other.earlierLoading &&
           earlierFailed == other.earlierFailed;
}

} // namespace velarin
