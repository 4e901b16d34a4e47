#pragma once

#include "features/enterpretations/data/entities/range_translation_entity.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The Chinese texts of a range; each may be absent, which is not the same as empty. Views read
// an absent text as null.
struct RangeTranslation : RangeTranslationEntity {
    Q_GADGET
    QML_VALUE_TYPE(rangeTranslation)
    Q_PROPERTY(qint64 rangeId MEMBER rangeId)
    Q_PROPERTY(QVariant subject READ subjectForView)
    Q_PROPERTY(QVariant translation READ translationForView)
    Q_PROPERTY(QVariant meaning READ meaningForView)
    Q_PROPERTY(QVariant explanation READ explanationForView)
public:
    static RangeTranslation fromEntity(const RangeTranslationEntity &entity) {
        return RangeTranslation{entity};
    }

    QVariant subjectForView() const { return forView(subject); }
    QVariant translationForView() const { return forView(translation); }
    QVariant meaningForView() const { return forView(meaning); }
    QVariant explanationForView() const { return forView(explanation); }

private:
    static QVariant forView(const std::optional<QString> &text) {
        return text ? QVariant(*text) : QVariant();
    }
};

} // namespace velarin
