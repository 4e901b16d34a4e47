/*
 * Holds one verse row as a QML value type and forwards text, JSON, equality and hashing to the
 * shared record helpers using the field list below.
 */
#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// One verse, one row of "ayas"; `order` is its number within the chapter.
struct Verse {
    // cleanContent and the timestamps are in the field list but not exposed, so views read only
    // the displayed content.
    Q_GADGET
    QML_VALUE_TYPE(verse)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 order MEMBER order)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(qint64 rangeId MEMBER rangeId)
public:
    qint64 id{};
    // A number within the chapter, so chapterNumber with order names a verse whatever its row id.
    qint64 order{};
    QString content;
    QString cleanContent;
    qint64 chapterNumber{};
    // Ties the verse to the range row holding it; a Range names its verses by chapter and verse
    // numbers, not by this id.
    qint64 rangeId{};
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;
};

constexpr const char *recordName(const Verse *) {
    return "Verse";
}
constexpr auto recordFields(const Verse *) {
    return std::tuple{RecordField{"id", &Verse::id},
                      RecordField{"order", &Verse::order},
                      RecordField{"content", &Verse::content},
                      RecordField{"cleanContent", &Verse::cleanContent},
                      RecordField{"chapterNumber", &Verse::chapterNumber},
                      RecordField{"rangeId", &Verse::rangeId},
                      RecordField{"createdAt", &Verse::createdAt},
                      RecordField{"updatedAt", &Verse::updatedAt}};
}

inline QString Verse::toString() const {
    return recordToString(*this);
}
inline QJsonObject Verse::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const Verse &a, const Verse &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const Verse &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
