#pragma once

// The six tables of the content file: descriptors that statements are built from and the row
// mapping to records. Column members are declared in stored order.

#include "core/sql/record.h"
#include "core/sql/table_descriptor.h"
#include "features/enterpretations/data/entities/chapter_entity.h"
#include "features/enterpretations/data/entities/chapter_introduction_entity.h"
#include "features/enterpretations/data/entities/language_entity.h"
#include "features/enterpretations/data/entities/range_entity.h"
#include "features/enterpretations/data/entities/range_translation_entity.h"
#include "features/enterpretations/data/entities/verse_entity.h"

#include <optional>

namespace velarin {

class Chapters final : public TableDescriptor {
public:
    Chapters();

    const ColumnDescriptor id;
    const ColumnDescriptor name;
    const ColumnDescriptor decoratedName;
    const ColumnDescriptor versesCount;
    const ColumnDescriptor type;
    const ColumnDescriptor start;
    const ColumnDescriptor rukus;
    const ColumnDescriptor createdAt;
    const ColumnDescriptor updatedAt;

    RecordMapper<ChapterEntity>
    mapper(const QStringList &resultNames,
           const std::optional<QString> &tablePrefix = std::nullopt) const {
        return RecordMapper<ChapterEntity>(resultNames, columns(), tablePrefix);
    }

    ChapterEntity map(const SqlRow &row,
                      const std::optional<QString> &tablePrefix = std::nullopt) const {
        return mapRecord<ChapterEntity>(row, columns(), tablePrefix);
    }
};

class ChapterIntroductions final : public TableDescriptor {
public:
    ChapterIntroductions();

    const ColumnDescriptor id;
    const ColumnDescriptor languageId;
    const ColumnDescriptor chapterNumber;
    const ColumnDescriptor title;
    const ColumnDescriptor content;
    const ColumnDescriptor createdAt;
    const ColumnDescriptor updatedAt;

    RecordMapper<ChapterIntroductionEntity>
    mapper(const QStringList &resultNames,
           const std::optional<QString> &tablePrefix = std::nullopt) const {
        return RecordMapper<ChapterIntroductionEntity>(resultNames, columns(), tablePrefix);
    }

    ChapterIntroductionEntity map(const SqlRow &row,
                                  const std::optional<QString> &tablePrefix = std::nullopt) const {
        return mapRecord<ChapterIntroductionEntity>(row, columns(), tablePrefix);
    }
};

class Ranges final : public TableDescriptor {
public:
    Ranges();

    const ColumnDescriptor id;
    const ColumnDescriptor chapterNumber;
    const ColumnDescriptor fromVerseNumber;
    const ColumnDescriptor toVerseNumber;
    const ColumnDescriptor createdAt;
    const ColumnDescriptor updatedAt;

    RecordMapper<RangeEntity>
    mapper(const QStringList &resultNames,
           const std::optional<QString> &tablePrefix = std::nullopt) const {
        return RecordMapper<RangeEntity>(resultNames, columns(), tablePrefix);
    }

    RangeEntity map(const SqlRow &row,
                    const std::optional<QString> &tablePrefix = std::nullopt) const {
        return mapRecord<RangeEntity>(row, columns(), tablePrefix);
    }
};

class RangeTranslations final : public TableDescriptor {
public:
    RangeTranslations();

    const ColumnDescriptor id;
    const ColumnDescriptor languageId;
    const ColumnDescriptor rangeId;
    const ColumnDescriptor subject;
    const ColumnDescriptor translation;
    const ColumnDescriptor meaning;
    const ColumnDescriptor explanation;
    const ColumnDescriptor createdAt;
    const ColumnDescriptor updatedAt;

    RecordMapper<RangeTranslationEntity>
    mapper(const QStringList &resultNames,
           const std::optional<QString> &tablePrefix = std::nullopt) const {
        return RecordMapper<RangeTranslationEntity>(resultNames, columns(), tablePrefix);
    }

    RangeTranslationEntity map(const SqlRow &row,
                               const std::optional<QString> &tablePrefix = std::nullopt) const {
        return mapRecord<RangeTranslationEntity>(row, columns(), tablePrefix);
    }
};

class Verses final : public TableDescriptor {
public:
    Verses();

    const ColumnDescriptor id;
    const ColumnDescriptor order;
    const ColumnDescriptor content;
    const ColumnDescriptor cleanContent;
    const ColumnDescriptor chapterNumber;
    const ColumnDescriptor rangeId;
    const ColumnDescriptor createdAt;
    const ColumnDescriptor updatedAt;

    RecordMapper<VerseEntity>
    mapper(const QStringList &resultNames,
           const std::optional<QString> &tablePrefix = std::nullopt) const {
        return RecordMapper<VerseEntity>(resultNames, columns(), tablePrefix);
    }

    VerseEntity map(const SqlRow &row,
                    const std::optional<QString> &tablePrefix = std::nullopt) const {
        return mapRecord<VerseEntity>(row, columns(), tablePrefix);
    }
};

class Languages final : public TableDescriptor {
public:
    Languages();

    const ColumnDescriptor id;
    const ColumnDescriptor name;
    const ColumnDescriptor isoCode;
    const ColumnDescriptor createdAt;
    const ColumnDescriptor updatedAt;

    RecordMapper<LanguageEntity>
    mapper(const QStringList &resultNames,
           const std::optional<QString> &tablePrefix = std::nullopt) const {
        return RecordMapper<LanguageEntity>(resultNames, columns(), tablePrefix);
    }

    LanguageEntity map(const SqlRow &row,
                       const std::optional<QString> &tablePrefix = std::nullopt) const {
        return mapRecord<LanguageEntity>(row, columns(), tablePrefix);
    }
};

} // namespace velarin
