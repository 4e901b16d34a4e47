#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velarin {

// The texts of one range in one language ("language_range"); absent texts are NULL, not empty.
struct RangeTranslationEntity {
    qint64 id{};
    qint64 languageId{};
    qint64 rangeId{};
    std::optional<QString> subject;
    std::optional<QString> translation;
    std::optional<QString> meaning;
    std::optional<QString> explanation;
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const RangeTranslationEntity *) {
    return "RangeTranslationEntity";
}
constexpr auto recordFields(const RangeTranslationEntity *) {
    return std::tuple{RecordField{"id", &RangeTranslationEntity::id},
                      RecordField{"languageId", &RangeTranslationEntity::languageId},
                      RecordField{"rangeId", &RangeTranslationEntity::rangeId},
                      RecordField{"subject", &RangeTranslationEntity::subject},
                      RecordField{"translation", &RangeTranslationEntity::translation},
                      RecordField{"meaning", &RangeTranslationEntity::meaning},
                      RecordField{"explanation", &RangeTranslationEntity::explanation},
                      RecordField{"createdAt", &RangeTranslationEntity::createdAt},
                      RecordField{"updatedAt", &RangeTranslationEntity::updatedAt}};
}

inline QString RangeTranslationEntity::toString() const {
    return recordToString(*this);
}
inline QJsonObject RangeTranslationEntity::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const RangeTranslationEntity &a, const RangeTranslationEntity &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const RangeTranslationEntity &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
