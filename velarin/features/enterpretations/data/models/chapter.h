/*
 * Describes a chapter row as a plain value type that QML can copy and read, with its record name
 * and column list given as free functions beside it. The struct stores data only: text, JSON,
 * equality and hashing all forward to the shared record helpers.
 */
#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// A chapter of the Quran, one row of "suras"; `id` is its number, 1 to 114.
struct Chapter {
    // Q_GADGET with QML_VALUE_TYPE lets QML copy a Chapter by value and read the five listed
    // members; start, rukus and the two timestamps stay in C++ and are not exposed to views.
    Q_GADGET
    QML_VALUE_TYPE(chapter)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString decoratedName MEMBER decoratedName)
    Q_PROPERTY(qint64 versesCount MEMBER versesCount)
    Q_PROPERTY(QString type MEMBER type)
public:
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

constexpr const char *recordName(const Chapter *) {
    return "Chapter";
}
// Pairs each column name with the member it maps to, in the struct's declaration order; a new
// member needs an entry here to be part of the record's columns.
constexpr auto recordFields(const Chapter *) {
    return std::tuple{RecordField{"id", &Chapter::id},
                      RecordField{"name", &Chapter::name},
                      RecordField{"decoratedName", &Chapter::decoratedName},
                      RecordField{"versesCount", &Chapter::versesCount},
                      RecordField{"type", &Chapter::type},
                      RecordField{"start", &Chapter::start},
                      RecordField{"rukus", &Chapter::rukus},
                      RecordField{"createdAt", &Chapter::createdAt},
                      RecordField{"updatedAt", &Chapter::updatedAt}};
}

inline QString Chapter::toString() const {
    return recordToString(*this);
}
inline QJsonObject Chapter::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const Chapter &a, const Chapter &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const Chapter &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
