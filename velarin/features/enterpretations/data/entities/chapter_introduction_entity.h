#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>

namespace velarin {

// A chapter's introduction in one language ("introductions").
struct ChapterIntroductionEntity {
    qint64 id{};
    qint64 languageId{};
    qint64 chapterNumber{};
    QString title;
    QString content;
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const ChapterIntroductionEntity *) {
    return "ChapterIntroductionEntity";
}
constexpr auto recordFields(const ChapterIntroductionEntity *) {
    return std::tuple{RecordField{"id", &ChapterIntroductionEntity::id},
                      RecordField{"languageId", &ChapterIntroductionEntity::languageId},
                      RecordField{"chapterNumber", &ChapterIntroductionEntity::chapterNumber},
                      RecordField{"title", &ChapterIntroductionEntity::title},
                      RecordField{"content", &ChapterIntroductionEntity::content},
                      RecordField{"createdAt", &ChapterIntroductionEntity::createdAt},
                      RecordField{"updatedAt", &ChapterIntroductionEntity::updatedAt}};
}

inline QString ChapterIntroductionEntity::toString() const {
    return recordToString(*this);
}
inline QJsonObject ChapterIntroductionEntity::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const ChapterIntroductionEntity &a, const ChapterIntroductionEntity &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const ChapterIntroductionEntity &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
