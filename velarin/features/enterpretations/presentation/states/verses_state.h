#pragma once

#include "features/enterpretations/data/models/verse.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// The Arabic verses of one range.
class VersesState {
    Q_GADGET
    QML_VALUE_TYPE(versesState)
    Q_PROPERTY(int verseCount READ verseCount)
public:
    struct Changes {
        std::optional<QList<Verse>> verses{};
    };

    QList<Verse> verses;

    VersesState copyWith(const Changes &changes) const {
        return VersesState{changes.verses.value_or(verses)};
    }
    bool operator==(const VersesState &other) const = default;

    int verseCount() const { return int(verses.size()); }
    // The verse at `index`, an empty one past the end.
    Q_INVOKABLE velarin::Verse verseAt(int index) const { return verses.value(index); }
};

} // namespace velarin
