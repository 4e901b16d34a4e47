#pragma once

#include "features/enterpretations/data/entities/range_translation_entity.h"

namespace velarin {

// The Chinese texts of a range; each may be absent, which is not the same as empty.
struct RangeTranslation : RangeTranslationEntity {
    static RangeTranslation fromEntity(const RangeTranslationEntity &entity) {
        return RangeTranslation{entity};
    }
};

} // namespace velarin
