#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>

namespace velarin {

// One verse ("ayas"); `order` is its number within the chapter.
struct VerseEntity {
    qint64 id{};
    qint64 order{};
    QString content;
    QString cleanContent;
    qint64 chapterNumber{};
    qint64 rangeId{};
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const VerseEntity *) {
    return "VerseEntity";
}
constexpr auto recordFields(const VerseEntity *) {
    return std::tuple{RecordField{"id", &VerseEntity::id},
                      RecordField{"order", &VerseEntity::order},
                      RecordField{"content", &VerseEntity::content},
                      RecordField{"cleanContent", &VerseEntity::cleanContent},
                      RecordField{"chapterNumber", &VerseEntity::chapterNumber},
                      RecordField{"rangeId", &VerseEntity::rangeId},
                      RecordField{"createdAt", &VerseEntity::createdAt},
                      RecordField{"updatedAt", &VerseEntity::updatedAt}};
}

inline QString VerseEntity::toString() const {
    return recordToString(*this);
}
inline QJsonObject VerseEntity::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const VerseEntity &a, const VerseEntity &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const VerseEntity &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
