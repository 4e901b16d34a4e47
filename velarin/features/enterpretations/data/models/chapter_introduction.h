#pragma once

#include "features/enterpretations/data/entities/chapter_introduction_entity.h"

namespace velarin {

// The introduction shown above a chapter.
struct ChapterIntroduction : ChapterIntroductionEntity {
    static ChapterIntroduction fromEntity(const ChapterIntroductionEntity &entity) {
        return ChapterIntroduction{entity};
    }
};

} // namespace velarin
