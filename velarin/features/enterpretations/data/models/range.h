#pragma once

#include "chapter.h"
#include "core/sql/record.h"
#include "range_translation.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// A run of consecutive verses of one chapter read as a unit, one row of "ranges". The repository
// that reads it may also attach, once, the chapter it lies in and its translation; the row's
// columns alone make its equality, hash and text form. Views read an addition not set as an
// empty chapter or translation.
class Range {
    Q_GADGET
    QML_VALUE_TYPE(range)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(qint64 fromVerseNumber MEMBER fromVerseNumber)
    Q_PROPERTY(qint64 toVerseNumber MEMBER toVerseNumber)
    Q_PROPERTY(velarin::Chapter chapter READ chapterForView)
    Q_PROPERTY(velarin::RangeTranslation translation READ translationForView)
    Q_PROPERTY(bool hasChapter READ hasChapter)
    Q_PROPERTY(bool hasTranslation READ hasTranslation)
public:
    qint64 id{};
    qint64 chapterNumber{};
    qint64 fromVerseNumber{};
    qint64 toVerseNumber{};
    QDateTime createdAt;
    QDateTime updatedAt;

    QString toString() const;
    QJsonObject toJson() const;

    // Throw UsageError when read before being set.
    const Chapter &chapter() const;
    const RangeTranslation &translation() const;
    bool hasChapter() const { return m_chapter.has_value(); }
    bool hasTranslation() const { return m_translation.has_value(); }

    // Each may be set once; a second setting throws UsageError.
    void setChapter(const Chapter &chapter);
    void setTranslation(const RangeTranslation &translation);

    Chapter chapterForView() const { return m_chapter.value_or(Chapter()); }
    RangeTranslation translationForView() const {
        return m_translation.value_or(RangeTranslation());
    }

private:
    std::optional<Chapter> m_chapter;
    std::optional<RangeTranslation> m_translation;
};

constexpr const char *recordName(const Range *) {
    return "Range";
}
constexpr auto recordFields(const Range *) {
    return std::tuple{RecordField{"id", &Range::id},
                      RecordField{"chapterNumber", &Range::chapterNumber},
                      RecordField{"fromVerseNumber", &Range::fromVerseNumber},
                      RecordField{"toVerseNumber", &Range::toVerseNumber},
                      RecordField{"createdAt", &Range::createdAt},
                      RecordField{"updatedAt", &Range::updatedAt}};
}

inline QString Range::toString() const {
    return recordToString(*this);
}
inline QJsonObject Range::toJson() const {
    return recordToJson(*this);
}
inline bool operator==(const Range &a, const Range &b) {
    return recordEquals(a, b);
}
inline size_t qHash(const Range &record, size_t seed = 0) {
    return recordHash(record, seed);
}

} // namespace velarin
