#pragma once

#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/presentation/view_values.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// The Arabic verses of one range.
class VersesState {
    Q_GADGET
    QML_VALUE_TYPE(versesState)
    Q_PROPERTY(QVariantList verses READ versesForView)
public:
    struct Changes {
        std::optional<QList<Verse>> verses{};
    };

    QList<Verse> verses;

    VersesState copyWith(const Changes &changes) const {
        return VersesState{changes.verses.value_or(verses)};
    }
    bool operator==(const VersesState &other) const = default;

    QVariantList versesForView() const { return toViewList(verses); }
};

} // namespace velarin
