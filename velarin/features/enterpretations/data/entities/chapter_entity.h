#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>

namespace velarin {

// One chapter ("suras"); `id` is the chapter number.
struct ChapterEntity {
    qint64 id{};
    QString name;
    QString decoratedName;
    qint64 versesCount{};
    QString type;
    qint64 start{};
    qint64 rukus{};
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const ChapterEntity *) {
    return "ChapterEntity";
}
constexpr auto recordFields(const ChapterEntity *) {
    return std::tuple{RecordField{"id", &ChapterEntity::id},
                      RecordField{"name", &ChapterEntity::name},
                      RecordField{"decoratedName", &ChapterEntity::decoratedName},
                      RecordField{"versesCount", &ChapterEntity::versesCount},
                      RecordField{"type", &ChapterEntity::type},
                      RecordField{"start", &ChapterEntity::start},
                      RecordField{"rukus", &ChapterEntity::rukus},
                      RecordField{"createdAt", &ChapterEntity::createdAt},
                      RecordField{"updatedAt", &ChapterEntity::updatedAt}};
}

inline QString ChapterEntity::toString() const {
    return recordToString(*this);
}
inline QJsonObject ChapterEntity::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const ChapterEntity &a, const ChapterEntity &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const ChapterEntity &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
