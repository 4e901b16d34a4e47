/*
 * Gathers what a reading plan needs to measure the text. It reads every range of the content from
 * the database, then builds the PlanText in the global thread pool, using each verse's simple-text
 * length from a TSV asset. The owner is checked after each await, and the result is dropped once
 * the owner is gone.
 */
#include "plan_text_loader.h"

#include "core/async/run_in_thread_pool.h"
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/services/path_service.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/repositories/content_statements.h"
#include "features/enterpretations/data/search/simple_texts.h"

namespace velarin {

QCoro::Task<std::optional<PlanText>> loadPlanText(ProviderContainer &container,
                                                  QPointer<QObject> owner) {
    DatabaseService &db = container.read(databaseServiceProvider);
    // Resolved before any await, because after one the container may be gone along with the owner.
    const QString textsPath = container.read(pathServiceProvider)
                                  .assetPath(QStringLiteral("assets/search/simple_text.tsv"));
    const SqlRows rows = co_await db.select(ContentStatements(db).allRanges());
    if (!owner)
        co_return std::nullopt;
    // Named values only: GCC 12 destroys the temporaries of a co_await expression, a lambda's
    // captures among them, twice.
    const QList<Range> ranges = mapRows(rows, db.ranges().mapper(resultNames(rows)));
    // Only chapter and verse bounds are kept and copied by value into the worker lambda, so the
    // thread-pool work holds no database rows.
    QList<PlanText::RangeVerses> verses;
    for (const Range &range : ranges)
        verses.append(
            {int(range.chapterNumber), int(range.fromVerseNumber), int(range.toVerseNumber)});
    std::function<PlanText()> measure = [textsPath, verses] {
        const SimpleTexts simple = SimpleTexts::fromFile(textsPath);
        // The callback reads from `simple`, which lives only inside this lambda, and gives the
        // character count of each verse PlanText asks for.
        return PlanText(verses, [&simple](int chapter, int verse) {
            return int(simple.text(chapter, verse).size());
        });
    };
    PlanText text =
        co_await runInThreadPool<PlanText>(*QThreadPool::globalInstance(), std::move(measure));
    // Checked again after the pool work, because the owner may have gone while the text was
    // measured.
    if (!owner)
        co_return std::nullopt;
    co_return text;
}

} // namespace velarin
