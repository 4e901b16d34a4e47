#pragma once

#include "features/enterpretations/data/entities/chapter_introduction_entity.h"

#include <QtQml/qqmlregistration.h>

namespace velarin {

// The introduction shown above a chapter.
struct ChapterIntroduction : ChapterIntroductionEntity {
    Q_GADGET
    QML_VALUE_TYPE(chapterIntroduction)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
public:
    static ChapterIntroduction fromEntity(const ChapterIntroductionEntity &entity) {
        return ChapterIntroduction{entity};
    }
};

} // namespace velarin
