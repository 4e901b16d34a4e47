/*
 * Represents one translation row whose four texts can each be missing, and turns a missing text
 * into an empty QVariant for QML so that views can tell absent from empty. Text, JSON, equality
 * and hashing forward to the shared record helpers with the field list below, which includes the
 * optional texts.
 */
#pragma once

#include "core/sql/record.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// The texts of one range in one language, one row of "language_range". Each text may be absent
// (NULL), which is not the same as empty; views read an absent text as null.
struct RangeTranslation {
    // The four texts are exposed through read-only accessors instead of MEMBER because
    // std::optional is not a type QML reads; rangeId alone is exposed directly.
    Q_GADGET
    QML_VALUE_TYPE(rangeTranslation)
    Q_PROPERTY(qint64 rangeId MEMBER rangeId)
    Q_PROPERTY(QVariant subject READ subjectForView)
    Q_PROPERTY(QVariant translation READ translationForView)
    Q_PROPERTY(QVariant meaning READ meaningForView)
    Q_PROPERTY(QVariant explanation READ explanationForView)
public:
    qint64 id{};
    qint64 languageId{};
    qint64 rangeId{};
    // nullopt stands for a NULL column; an engaged empty string is a text that was stored empty.
    std::optional<QString> subject;
    std::optional<QString> translation;
    std::optional<QString> meaning;
    std::optional<QString> explanation;
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;

    QVariant subjectForView() const { return forView(subject); }
    QVariant translationForView() const { return forView(translation); }
    QVariant meaningForView() const { return forView(meaning); }
    QVariant explanationForView() const { return forView(explanation); }

private:
    // Example: nullopt gives a default, invalid QVariant, while an engaged "" gives a valid
    // QVariant holding an empty string.
    static QVariant forView(const std::optional<QString> &text) {
        return text ? QVariant(*text) : QVariant();
    }
};

constexpr const char *recordName(const RangeTranslation *) {
    return "RangeTranslation";
}
// The optional texts are listed like any other column, so the record helpers receive them as
// std::optional<QString>.
constexpr auto recordFields(const RangeTranslation *) {
    return std::tuple{RecordField{"id", &RangeTranslation::id},
                      RecordField{"languageId", &RangeTranslation::languageId},
                      RecordField{"rangeId", &RangeTranslation::rangeId},
                      RecordField{"subject", &RangeTranslation::subject},
                      RecordField{"translation", &RangeTranslation::translation},
                      RecordField{"meaning", &RangeTranslation::meaning},
                      RecordField{"explanation", &RangeTranslation::explanation},
                      RecordField{"createdAt", &RangeTranslation::createdAt},
                      RecordField{"updatedAt", &RangeTranslation::updatedAt}};
}

inline QString RangeTranslation::toString() const {
    return recordToString(*this);
}
inline QJsonObject RangeTranslation::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const RangeTranslation &a, const RangeTranslation &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const RangeTranslation &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
