/*
 * Holds one chapter introduction row as a QML value type, with a record name and column list
 * beside it, and forwards text, JSON, equality and hashing to the shared record helpers.
 */
#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The introduction shown above a chapter, in one language: one row of "introductions".
struct ChapterIntroduction {
    // Views read only chapterNumber, title and content; id, languageId and the timestamps stay in
    // C++.
    Q_GADGET
    QML_VALUE_TYPE(chapterIntroduction)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
public:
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

constexpr const char *recordName(const ChapterIntroduction *) {
    return "ChapterIntroduction";
}
// Pairs each column name with the member it maps to, in declaration order; a new member needs an
// entry here to be part of the record's columns.
constexpr auto recordFields(const ChapterIntroduction *) {
    return std::tuple{RecordField{"id", &ChapterIntroduction::id},
                      RecordField{"languageId", &ChapterIntroduction::languageId},
                      RecordField{"chapterNumber", &ChapterIntroduction::chapterNumber},
                      RecordField{"title", &ChapterIntroduction::title},
                      RecordField{"content", &ChapterIntroduction::content},
                      RecordField{"createdAt", &ChapterIntroduction::createdAt},
                      RecordField{"updatedAt", &ChapterIntroduction::updatedAt}};
}

inline QString ChapterIntroduction::toString() const {
    return recordToString(*this);
}
inline QJsonObject ChapterIntroduction::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const ChapterIntroduction &a, const ChapterIntroduction &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const ChapterIntroduction &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
