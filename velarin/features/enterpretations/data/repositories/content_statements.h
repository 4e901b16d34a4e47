#pragma once

#include "core/sql/sql_value.h"
#include "core/sql/statement_builder.h"
#include "features/enterpretations/data/search/search_query.h"

#include <QString>

namespace velarin {

class DatabaseService;

// The statements the content repositories run, built from the database's table descriptors.
// Statements that join select each column AS "table.column", to be mapped with the table prefix.
// Lists come in reading order: ranges by id, verses by their number, and a range that has
// several Chinese translations by translation id.
class ContentStatements {
public:
    // The Chinese content is chosen by this language code; it is not a setting.
    static inline const QString chineseIsoCode = QStringLiteral("zh");
    // The result name of the count in `searchCount`.
    static inline const QString countName = QStringLiteral("count");

    explicit ContentStatements(const DatabaseService &database) : m_db(database) {}

    SqlStatement chapter(qint64 id) const;
    SqlStatement chapterIntroduction(qint64 chapterNumber) const;

    // Ranges with their chapter and translation, page by page, Chinese translations only.
    SqlStatement chapterRangesPage(qint64 chapterNumber, qint64 limit, qint64 offset) const;
    // The ranges' own columns, as the pages above list them: where each range comes among them.
    SqlStatement chapterRangesInPages(qint64 chapterNumber) const;
    // One range with its chapter and every translation it has.
    SqlStatement range(qint64 id) const;
    // The ranges' own columns only.
    SqlStatement chapterRanges(qint64 chapterNumber) const;
    // Every range with its own columns, in reading order.
    SqlStatement allRanges() const;
    SqlStatement verse(qint64 chapterNumber, qint64 verseNumber) const;
    SqlStatement rangeVerses(qint64 rangeId) const;

    // The ranges whose verses (without marks) or Chinese texts contain `query`, one group per
    // range with its chapter and translation, page by page; and how many such ranges there are.
    // "%" and "_" in the query act as wildcards. The Chinese texts are matched with each form
    // of the query; a query with Arabic letters is also matched, folded, with the folded simple
    // spelling and own text of each verse in the search texts table (SearchIndex), which the
    // connection must have.
    SqlStatement searchPage(const SearchQuery &query, qint64 limit, qint64 offset) const;
    SqlStatement searchCount(const SearchQuery &query) const;

private:
    SelectBuilder &joinChapterAndTranslation(SelectBuilder &select) const;
    SelectBuilder &selectRangeWithContext(SelectBuilder &select) const;
    SqlExpression searchCondition(const SearchQuery &query) const;
    SqlExpression translationMatches(const SearchQuery &query) const;
    SqlExpression verseMatches(const SearchQuery &query) const;
    SqlExpression isChinese() const;

    const DatabaseService &m_db;
};

} // namespace velarin
