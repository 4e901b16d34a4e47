#pragma once

#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/presentation/view_values.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// What the chapter screen shows of one chapter: the chapter, its introduction and the ranges
// fetched so far, one per request.
class ChapterState {
    Q_GADGET
    QML_VALUE_TYPE(chapterState)
    Q_PROPERTY(QVariant chapter READ chapterForView)
    Q_PROPERTY(QVariant chapterIntroduction READ chapterIntroductionForView)
    Q_PROPERTY(QVariantList ranges READ rangesForView)
    Q_PROPERTY(qint64 limit MEMBER limit)
    Q_PROPERTY(qint64 offset MEMBER offset)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool rangesLoading MEMBER rangesLoading)
    Q_PROPERTY(bool isEnd MEMBER isEnd)
public:
    struct Changes {
        std::optional<Chapter> chapter{};
        std::optional<ChapterIntroduction> chapterIntroduction{};
        std::optional<QList<Range>> ranges{};
        std::optional<qint64> offset{};
        std::optional<bool> loading{};
        std::optional<bool> rangesLoading{};
        std::optional<bool> isEnd{};
    };

    std::optional<Chapter> chapter;
    std::optional<ChapterIntroduction> chapterIntroduction;
    QList<Range> ranges;
    qint64 limit = 1;
    qint64 offset = 0;
    bool loading = true;
    bool rangesLoading = false;
    bool isEnd = false;

    // Every field left out keeps its value; `limit` is always 1.
    ChapterState copyWith(const Changes &changes) const;
    bool operator==(const ChapterState &other) const;

    QVariant chapterForView() const { return toViewValue(chapter); }
    QVariant chapterIntroductionForView() const { return toViewValue(chapterIntroduction); }
    QVariantList rangesForView() const { return toViewList(ranges); }
};

} // namespace velarin
