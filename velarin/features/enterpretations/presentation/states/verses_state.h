#pragma once

#include "features/enterpretations/data/models/verse.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// The Arabic verses of one range, and whether reading them failed.
class VersesState {
    Q_GADGET
    QML_VALUE_TYPE(versesState)
    Q_PROPERTY(int verseCount READ verseCount)
    Q_PROPERTY(bool failed MEMBER failed)
public:
    struct Changes {
        std::optional<QList<Verse>> verses{};
        std::optional<bool> failed{};
    };

    QList<Verse> verses;
    bool failed = false;

    VersesState copyWith(const Changes &changes) const {
        return VersesState{changes.verses.value_or(verses), changes.failed.value_or(failed)};
    }
    bool operator==(const VersesState &other) const = default;

    int verseCount() const { return int(verses.size()); }
    // The verse at `index`, an empty one past the end.
    Q_INVOKABLE velarin::Verse verseAt(int index) const { return verses.value(index); }
};

} // namespace velarin
