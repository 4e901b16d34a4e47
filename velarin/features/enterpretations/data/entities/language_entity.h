#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>

namespace velarin {

// A content language ("languages").
struct LanguageEntity {
    qint64 id{};
    QString name;
    QString isoCode;
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const LanguageEntity *) {
    return "LanguageEntity";
}
constexpr auto recordFields(const LanguageEntity *) {
    return std::tuple{RecordField{"id", &LanguageEntity::id},
                      RecordField{"name", &LanguageEntity::name},
                      RecordField{"isoCode", &LanguageEntity::isoCode},
                      RecordField{"createdAt", &LanguageEntity::createdAt},
                      RecordField{"updatedAt", &LanguageEntity::updatedAt}};
}

inline QString LanguageEntity::toString() const {
    return recordToString(*this);
}
inline QJsonObject LanguageEntity::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const LanguageEntity &a, const LanguageEntity &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const LanguageEntity &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
