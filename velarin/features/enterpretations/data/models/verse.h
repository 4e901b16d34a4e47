#pragma once

#include "features/enterpretations/data/entities/verse_entity.h"

#include <QtQml/qqmlregistration.h>

namespace velarin {

// One verse; `order` is its number within the chapter.
struct Verse : VerseEntity {
    Q_GADGET
    QML_VALUE_TYPE(verse)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 order MEMBER order)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(qint64 rangeId MEMBER rangeId)
public:
    static Verse fromEntity(const VerseEntity &entity) { return Verse{entity}; }
};

} // namespace velarin
