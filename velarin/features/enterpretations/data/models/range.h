#pragma once

#include "chapter.h"
#include "features/enterpretations/data/entities/range_entity.h"
#include "range_translation.h"

#include <optional>

namespace velarin {

// A run of verses of one chapter. The repository that reads it may also attach, once, the
// chapter it lies in and its translation; equality looks at the range's own columns only.
class Range : public RangeEntity {
public:
    static Range fromEntity(const RangeEntity &entity);

    // Throw UsageError when read before being set.
    const Chapter &chapter() const;
    const RangeTranslation &translation() const;
    bool hasChapter() const { return m_chapter.has_value(); }
    bool hasTranslation() const { return m_translation.has_value(); }

    // Each may be set once; a second setting throws UsageError.
    void setChapter(const Chapter &chapter);
    void setTranslation(const RangeTranslation &translation);

private:
    std::optional<Chapter> m_chapter;
    std::optional<RangeTranslation> m_translation;
};

} // namespace velarin
