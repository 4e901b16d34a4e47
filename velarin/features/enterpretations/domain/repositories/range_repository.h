#pragma once

#include "core/errors/server_failure.h"
#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <variant>

namespace velarin {

// The model is the data layer's; whoever awaits an answer includes it.
class Range;

// The chapter's ranges from the one holding a verse on, and where that one comes among them.
struct RangesFromVerse {
    qint64 offset = 0;
    QList<Range> ranges;
};

// The outcome of sending a correction note: the failure to show, or true once it was taken.
using ReportResult = std::variant<ServerFailure, bool>;

// Every question about ranges: a chapter's ranges page by page, one range, the bare list of a
// chapter's ranges, the range that holds a verse, and full-text search. Lists come in reading
// order (by range id), stable from one page to the next. Failures, database errors included,
// pass through to the caller.
class RangeRepository {
public:
    virtual ~RangeRepository() = default;

    // The chapter's ranges that have a Chinese translation, each with its chapter and that
    // translation; empty past the last one.
    virtual QCoro::Task<QList<Range>> get(qint64 chapterNumber, qint64 limit, qint64 offset) = 0;
    // One range with its chapter and its translation, whatever its language; fails with
    // NoElementError when the range (or its chapter or translation) is missing and with
    // TooManyElementsError when it has several translations.
    virtual QCoro::Task<Range> getSingle(qint64 id) = 0;
    // The chapter's ranges with their own columns only.
    virtual QCoro::Task<QList<Range>> getChapterRanges(qint64 chapterNumber) = 0;
    // As `get` from the range that holds the verse (the first when none does), with its offset:
    // one trip to the database.
    virtual QCoro::Task<RangesFromVerse> getFromVerse(qint64 chapterNumber, qint64 verseNumber,
                                                      qint64 limit) = 0;
    // The id of the range that holds the verse, from the verse's own row; NoElementError for a
    // verse that does not exist.
    virtual QCoro::Task<qint64> getVerseRangeId(qint64 chapterNumber, qint64 verseNumber) = 0;

    // The ranges whose verses (compared without vowel marks, Quranic signs and tatweel, alef
    // wasla as alef) or Chinese translation, meaning or explanation contain `query`, one per
    // range, each with its chapter and Chinese translation.
    // "%" and "_" in the query act as wildcards; an empty query matches every range.
    virtual QCoro::Task<QList<Range>> search(qint64 limit, qint64 offset, QString query) = 0;
    // How many ranges `search` finds for `query` over all its pages.
    virtual QCoro::Task<qint64> searchResultCount(QString query) = 0;

    // Sends a reader's correction note about a range to the publisher. A request that fails gives
    // a ServerFailure whose message says, in the reader's language, what to correct.
    virtual QCoro::Task<ReportResult> report(QString email, QString name, QString note,
                                             qint64 rangeId) = 0;
};

extern const ServiceProvider<RangeRepository> rangeRepositoryProvider;

} // namespace velarin
