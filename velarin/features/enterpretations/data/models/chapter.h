#pragma once

#include "features/enterpretations/data/entities/chapter_entity.h"

#include <QtQml/qqmlregistration.h>

namespace velarin {

// A chapter of the Quran; `id` is its number, 1 to 114.
struct Chapter : ChapterEntity {
    Q_GADGET
    QML_VALUE_TYPE(chapter)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString decoratedName MEMBER decoratedName)
    Q_PROPERTY(qint64 versesCount MEMBER versesCount)
    Q_PROPERTY(QString type MEMBER type)
public:
    static Chapter fromEntity(const ChapterEntity &entity) { return Chapter{entity}; }
};

} // namespace velarin
