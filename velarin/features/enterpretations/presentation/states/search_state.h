#pragma once

#include "features/enterpretations/data/models/range.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// The results of one search: how many ranges match and those fetched so far, one per request.
class SearchState {
    Q_GADGET
    QML_VALUE_TYPE(searchState)
    Q_PROPERTY(qint64 count MEMBER count)
    Q_PROPERTY(qint64 limit MEMBER limit)
    Q_PROPERTY(qint64 offset MEMBER offset)
    Q_PROPERTY(bool rangesLoading MEMBER rangesLoading)
    Q_PROPERTY(bool isEnd MEMBER isEnd)
    Q_PROPERTY(bool failed MEMBER failed)
    Q_PROPERTY(QStringList terms MEMBER terms)
public:
    struct Changes {
        std::optional<QList<Range>> ranges{};
        std::optional<qint64> count{};
        std::optional<qint64> offset{};
        std::optional<bool> rangesLoading{};
        std::optional<bool> isEnd{};
        std::optional<bool> failed{};
        std::optional<QStringList> terms{};
    };

    QList<Range> ranges;
    qint64 count = 0;
    qint64 limit = 1;
    qint64 offset = 0;
    bool rangesLoading = false;
    bool isEnd = false;
    // A request failed (a text the database cannot match, a damaged file): nothing more is asked.
    bool failed = false;
    // The forms of the query that the results' texts are matched with (SearchQuery::forms),
    // known once the count has come.
    QStringList terms;

    // Every field left out keeps its value; `limit` is always 1.
    SearchState copyWith(const Changes &changes) const;
    bool operator==(const SearchState &other) const = default;
};

} // namespace velarin
