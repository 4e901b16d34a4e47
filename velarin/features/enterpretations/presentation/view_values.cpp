#include "view_values.h"

namespace velarin {

QVariantMap toViewValue(const Range &range) {
    QVariantMap map = recordToJson(static_cast<const RangeEntity &>(range)).toVariantMap();
    if (range.hasChapter())
        map.insert(QStringLiteral("chapter"), toViewValue(range.chapter()));
    if (range.hasTranslation())
        map.insert(QStringLiteral("translation"), toViewValue(range.translation()));
    return map;
}

} // namespace velarin
