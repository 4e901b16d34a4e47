#pragma once

#include "palette.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The backgrounds that mark verses and matches in rich text; the text inside keeps its colour.
struct MarkColors {
    Q_GADGET
    QML_VALUE_TYPE(markColors)
    Q_PROPERTY(QColor recitation MEMBER recitation)
    Q_PROPERTY(QColor selection MEMBER selection)
    Q_PROPERTY(QColor search MEMBER search)
public:
    QColor recitation; // the verse being recited
    QColor selection;  // the verse the reader chose
    QColor search;     // what a search matched

    static MarkColors of(const Palette &palette) {
        return {.recitation = palette.recitationHighlight,
                .selection = palette.selectedVerse,
                .search = palette.searchMark};
    }

    bool operator==(const MarkColors &other) const = default;
};

} // namespace velarin
