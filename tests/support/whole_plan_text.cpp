/*
 * Reads the shipped content's ranges and the length of each verse's simple text, once per process,
 * and builds from them the PlanText that the reading-plan tests cut into days.
 */
#include "whole_plan_text.h"

#include "core/sql/sqlite_connection.h"
#include "features/enterpretations/data/search/simple_texts.h"

namespace velarin {
namespace {

PlanText readWholeText() {
    SqliteConnection db(QStringLiteral(VELARIN_ASSETS "/databases/main.db"),
                        SqliteConnection::OpenMode::ReadOnly);
    // Each row gives a chapter and the first and last verse of a range, read as 64-bit integers
    // and narrowed to int.
    const SqlRows rows = db.query(
        {QStringLiteral(R"(SELECT "sura_id", "index_from", "index_to" FROM "ranges")"), {}});
    QList<PlanText::RangeVerses> ranges;
    for (const SqlRow &row : rows)
        ranges.append({int(std::get<qint64>(*row.at(0))), int(std::get<qint64>(*row.at(1))),
                       int(std::get<qint64>(*row.at(2)))});
    const SimpleTexts texts =
        SimpleTexts::fromFile(QStringLiteral(VELARIN_ASSETS "/search/simple_text.tsv"));
    return PlanText(ranges, [&texts](int chapter, int verse) {
        return int(texts.text(chapter, verse).size());
    });
}

} // namespace

const PlanText &wholePlanText() {
    // The function-local static reads both files on the first call only; every later call returns
    // the same object.
    static const PlanText text = readWholeText();
    return text;
}

} // namespace velarin
