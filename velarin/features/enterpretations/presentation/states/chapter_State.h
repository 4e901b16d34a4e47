#pragma once

#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/data/models/range.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// What the chapter screen shows of one chapter: the chapter, its introduction and the ranges
// fetched so far, one per request, and whether the last read of either failed. Opened at a place
// of the reader's own, the ranges start at that place's range (`firstOffset`), and the ones
// before it arrive one per request too, in front. Views read a chapter or introduction not there
// yet as an empty one.
class ChapterState {
    Q_GADGET
    QML_VALUE_TYPE(chapterState)
    Q_PROPERTY(velarin::Chapter chapter READ chapterForView)
    Q_PROPERTY(bool hasChapter READ hasChapter)
    Q_PROPERTY(velarin::ChapterIntroduction chapterIntroduction READ chapterIntroductionForView)
    Q_PROPERTY(bool hasChapterIntroduction READ hasChapterIntroduction)
    Q_PROPERTY(int rangeCount READ rangeCount)
    Q_PROPERTY(qint64 limit MEMBER limit)
    Q_PROPERTY(qint64 offset MEMBER offset)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool rangesLoading MEMBER rangesLoading)
    Q_PROPERTY(bool isEnd MEMBER isEnd)
    Q_PROPERTY(bool failed MEMBER failed)
    Q_PROPERTY(bool rangesFailed MEMBER rangesFailed)
    Q_PROPERTY(qint64 firstOffset MEMBER firstOffset)
    Q_PROPERTY(bool isStart READ isStart)
    Q_PROPERTY(bool earlierLoading MEMBER earlierLoading)
    Q_PROPERTY(bool earlierFailed MEMBER earlierFailed)
public:
    struct Changes {
        std::optional<Chapter> chapter{};
        std::optional<ChapterIntroduction> chapterIntroduction{};
        std::optional<QList<Range>> ranges{};
        std::optional<qint64> offset{};
        std::optional<bool> loading{};
        std::optional<bool> rangesLoading{};
        std::optional<bool> isEnd{};
        std::optional<bool> failed{};
        std::optional<bool> rangesFailed{};
        std::optional<qint64> firstOffset{};
        std::optional<bool> earlierLoading{};
        std::optional<bool> earlierFailed{};
    };

    std::optional<Chapter> chapter;
    std::optional<ChapterIntroduction> chapterIntroduction;
    QList<Range> ranges;
    qint64 limit = 1;
    qint64 offset = 0;
    bool loading = true;
    bool rangesLoading = false;
    bool isEnd = false;
    // Reading the chapter or its introduction failed; loading is over.
    bool failed = false;
    // Reading the next range failed; asking again reads the same one.
    bool rangesFailed = false;
    // The offset of the first range fetched: above 0 while the ranges before it are not in.
    qint64 firstOffset = 0;
    bool earlierLoading = false;
    // Reading the range before the first failed; asking again reads the same one.
    bool earlierFailed = false;

    // Every field left out keeps its value; `limit` is always 1.
    ChapterState copyWith(const Changes &changes) const;
    bool operator==(const ChapterState &other) const;

    Chapter chapterForView() const { return chapter.value_or(Chapter()); }
    bool hasChapter() const { return chapter.has_value(); }
    ChapterIntroduction chapterIntroductionForView() const {
        return chapterIntroduction.value_or(ChapterIntroduction());
    }
    bool hasChapterIntroduction() const { return chapterIntroduction.has_value(); }
    int rangeCount() const { return int(ranges.size()); }
    // The ranges start at the chapter's first.
    bool isStart() const { return firstOffset == 0; }
    // The range at `index` of those fetched, an empty one past the end.
    Q_INVOKABLE velarin::Range rangeAt(int index) const { return ranges.value(index); }
};

} // namespace velarin
