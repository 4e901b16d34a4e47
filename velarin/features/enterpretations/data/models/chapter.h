#pragma once

#include "features/enterpretations/data/entities/chapter_entity.h"

namespace velarin {

// A chapter of the Quran; `id` is its number, 1 to 114.
struct Chapter : ChapterEntity {
    static Chapter fromEntity(const ChapterEntity &entity) { return Chapter{entity}; }
};

} // namespace velarin
