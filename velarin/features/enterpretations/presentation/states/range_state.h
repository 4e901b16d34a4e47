#pragma once

#include "features/enterpretations/data/models/range.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// What the range screen shows: the range with its chapter and translation, and the ranges of
// its chapter to step through; whether reading the range failed. Views read a range not there yet
// as an empty one.
class RangeState {
    Q_GADGET
    QML_VALUE_TYPE(rangeState)
    Q_PROPERTY(velarin::Range range READ rangeForView)
    Q_PROPERTY(bool hasRange READ hasRange)
    Q_PROPERTY(bool hasChapterRanges READ hasChapterRanges)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool failed MEMBER failed)
public:
    struct Changes {
        std::optional<Range> range{};
        std::optional<QList<Range>> chapterRanges{};
        std::optional<bool> loading{};
        std::optional<bool> failed{};
    };

    std::optional<Range> range;
    QList<Range> chapterRanges;
    bool loading = true;
    // Reading the range failed; loading is over.
    bool failed = false;

    RangeState copyWith(const Changes &changes) const;
    bool operator==(const RangeState &other) const = default;

    Range rangeForView() const { return range.value_or(Range()); }
    bool hasRange() const { return range.has_value(); }
    bool hasChapterRanges() const { return !chapterRanges.isEmpty(); }
};

} // namespace velarin
