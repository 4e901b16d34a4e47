#pragma once

#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/presentation/view_values.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// What the range screen shows: the range with its chapter and translation, and the ranges of
// its chapter to step through.
class RangeState {
    Q_GADGET
    QML_VALUE_TYPE(rangeState)
    Q_PROPERTY(QVariant range READ rangeForView)
    Q_PROPERTY(QVariantList chapterRanges READ chapterRangesForView)
    Q_PROPERTY(bool loading MEMBER loading)
public:
    struct Changes {
        std::optional<Range> range{};
        std::optional<QList<Range>> chapterRanges{};
        std::optional<bool> loading{};
    };

    std::optional<Range> range;
    QList<Range> chapterRanges;
    bool loading = true;

    RangeState copyWith(const Changes &changes) const;
    bool operator==(const RangeState &other) const = default;

    QVariant rangeForView() const { return toViewValue(range); }
    QVariantList chapterRangesForView() const { return toViewList(chapterRanges); }
};

} // namespace velarin
