#pragma once

#include "features/enterpretations/data/entities/verse_entity.h"

namespace velarin {

// One verse; `order` is its number within the chapter.
struct Verse : VerseEntity {
    static Verse fromEntity(const VerseEntity &entity) { return Verse{entity}; }
};

} // namespace velarin
