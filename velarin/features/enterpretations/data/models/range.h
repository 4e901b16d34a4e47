#pragma once

#include "chapter.h"
#include "features/enterpretations/data/entities/range_entity.h"
#include "range_translation.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// A run of verses of one chapter. The repository that reads it may also attach, once, the
// chapter it lies in and its translation; equality looks at the range's own columns only.
// Views read an addition not set as an empty chapter or translation.
class Range : public RangeEntity {
    Q_GADGET
    QML_VALUE_TYPE(range)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(qint64 fromVerseNumber MEMBER fromVerseNumber)
    Q_PROPERTY(qint64 toVerseNumber MEMBER toVerseNumber)
    Q_PROPERTY(velarin::Chapter chapter READ chapterForView)
    Q_PROPERTY(velarin::RangeTranslation translation READ translationForView)
    Q_PROPERTY(bool hasChapter READ hasChapter)
    Q_PROPERTY(bool hasTranslation READ hasTranslation)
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

    Chapter chapterForView() const { return m_chapter.value_or(Chapter()); }
    RangeTranslation translationForView() const {
        return m_translation.value_or(RangeTranslation());
    }

private:
    std::optional<Chapter> m_chapter;
    std::optional<RangeTranslation> m_translation;
};

} // namespace velarin
