#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>

namespace velarin {

// A run of consecutive verses of one chapter read as a unit ("ranges").
struct RangeEntity {
    qint64 id{};
    qint64 chapterNumber{};
    qint64 fromVerseNumber{};
    qint64 toVerseNumber{};
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const RangeEntity *) {
    return "RangeEntity";
}
constexpr auto recordFields(const RangeEntity *) {
    return std::tuple{RecordField{"id", &RangeEntity::id},
                      RecordField{"chapterNumber", &RangeEntity::chapterNumber},
                      RecordField{"fromVerseNumber", &RangeEntity::fromVerseNumber},
                      RecordField{"toVerseNumber", &RangeEntity::toVerseNumber},
                      RecordField{"createdAt", &RangeEntity::createdAt},
                      RecordField{"updatedAt", &RangeEntity::updatedAt}};
}

inline QString RangeEntity::toString() const {
    return recordToString(*this);
}
inline QJsonObject RangeEntity::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const RangeEntity &a, const RangeEntity &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const RangeEntity &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
