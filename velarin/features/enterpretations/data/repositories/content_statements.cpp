#include "content_statements.h"

#include "core/services/database_service.h"
#include "core/utils/helpers.h"
#include "features/enterpretations/data/search/search_index.h"

namespace velarin {

SqlStatement ContentStatements::chapter(qint64 id) const {
    const Chapters &chapters = m_db.chapters();
    return SelectBuilder(chapters).columnsOf(chapters).where(col(chapters.id) == val(id)).build();
}

SqlStatement ContentStatements::chapterIntroduction(qint64 chapterNumber) const {
    const ChapterIntroductions &introductions = m_db.chapterIntroductions();
    return SelectBuilder(introductions)
        .columnsOf(introductions)
        .where(col(introductions.chapterNumber) == val(chapterNumber))
        .build();
}

SqlStatement ContentStatements::chapterRangesPage(qint64 chapterNumber, qint64 limit,
                                                  qint64 offset) const {
    const Ranges &ranges = m_db.ranges();
    SelectBuilder select(ranges);
    selectRangeWithContext(select);
    return joinChapterAndTranslation(select)
        .where(isChinese())
        .where(col(ranges.chapterNumber) == val(chapterNumber))
        .orderBy(col(ranges.id))
        .orderBy(col(m_db.rangeTranslations().id))
        .limit(limit, offset)
        .build();
}

SqlStatement ContentStatements::chapterRangesInPages(qint64 chapterNumber) const {
    const Ranges &ranges = m_db.ranges();
    SelectBuilder select(ranges);
    select.columnsOf(ranges);
    return joinChapterAndTranslation(select)
        .where(isChinese())
        .where(col(ranges.chapterNumber) == val(chapterNumber))
        .orderBy(col(ranges.id))
        .orderBy(col(m_db.rangeTranslations().id))
        .build();
}

SqlStatement ContentStatements::range(qint64 id) const {
    const Ranges &ranges = m_db.ranges();
    SelectBuilder select(ranges);
    selectRangeWithContext(select);
    return joinChapterAndTranslation(select).where(col(ranges.id) == val(id)).build();
}

SqlStatement ContentStatements::chapterRanges(qint64 chapterNumber) const {
    const Ranges &ranges = m_db.ranges();
    return SelectBuilder(ranges)
        .columnsOf(ranges)
        .where(col(ranges.chapterNumber) == val(chapterNumber))
        .orderBy(col(ranges.id))
        .build();
}

SqlStatement ContentStatements::allRanges() const {
    const Ranges &ranges = m_db.ranges();
    return SelectBuilder(ranges)
        .columnsOf(ranges)
        .orderBy(col(ranges.chapterNumber))
        .orderBy(col(ranges.id))
        .build();
}

SqlStatement ContentStatements::verse(qint64 chapterNumber, qint64 verseNumber) const {
    const Verses &verses = m_db.verses();
    return SelectBuilder(verses)
        .columnsOf(verses)
        .where(col(verses.chapterNumber) == val(chapterNumber))
        .where(col(verses.order) == val(verseNumber))
        .build();
}

SqlStatement ContentStatements::rangeVerses(qint64 rangeId) const {
    const Verses &verses = m_db.verses();
    const Chapters &chapters = m_db.chapters();
    // The join only drops verses whose chapter is missing.
    return SelectBuilder(verses)
        .columnsOf(verses)
        .innerJoin(chapters, col(chapters.id) == col(verses.chapterNumber))
        .where(col(verses.rangeId) == val(rangeId))
        .orderBy(col(verses.order))
        .build();
}

SqlStatement ContentStatements::searchPage(const SearchQuery &query, qint64 limit,
                                           qint64 offset) const {
    const Ranges &ranges = m_db.ranges();
    SelectBuilder select(ranges);
    selectRangeWithContext(select);
    return joinChapterAndTranslation(select)
        .where(searchCondition(query))
        .groupBy(col(ranges.id))
        .orderBy(col(ranges.id))
        .limit(limit, offset)
        .build();
}

SqlStatement ContentStatements::searchCount(const SearchQuery &query) const {
    const Ranges &ranges = m_db.ranges();
    SelectBuilder select(ranges);
    select.expression(countDistinct(col(ranges.id)), countName);
    return joinChapterAndTranslation(select).where(searchCondition(query)).build();
}

SelectBuilder &ContentStatements::selectRangeWithContext(SelectBuilder &select) const {
    return select.columnsOf(m_db.ranges())
        .columnsOf(m_db.chapters())
        .columnsOf(m_db.rangeTranslations());
}

SelectBuilder &ContentStatements::joinChapterAndTranslation(SelectBuilder &select) const {
    const Ranges &ranges = m_db.ranges();
    const Chapters &chapters = m_db.chapters();
    const RangeTranslations &translations = m_db.rangeTranslations();
    const Languages &languages = m_db.languages();
    return select.innerJoin(chapters, col(chapters.id) == col(ranges.chapterNumber))
        .innerJoin(translations, col(translations.rangeId) == col(ranges.id))
        .innerJoin(languages, col(languages.id) == col(translations.languageId));
}

SqlExpression ContentStatements::isChinese() const {
    return col(m_db.languages().isoCode) == val(chineseIsoCode);
}

namespace {

// Bound, never spliced; "%" and "_" typed by the reader stay wildcards.
SqlExpression containsPattern(const QString &foldedQuery) {
    return val(QLatin1Char('%') + foldedQuery + QLatin1Char('%'));
}

} // namespace

// Each range's translation is tested once, and its verses only until one matches. As when the
// verses were joined row by row, a range without verses is never found.
SqlExpression ContentStatements::searchCondition(const SearchQuery &query) const {
    const SqlExpression ownVerse = col(m_db.verses().rangeId) == col(m_db.ranges().id);
    return isChinese() && ((translationMatches(query) && exists(m_db.verses(), ownVerse)) ||
                           exists(m_db.verses(), ownVerse && verseMatches(query)));
}

SqlExpression ContentStatements::translationMatches(const SearchQuery &query) const {
    const RangeTranslations &translations = m_db.rangeTranslations();
    std::optional<SqlExpression> matches;
    for (const QString &form : query.forms()) {
        const SqlExpression pattern = containsPattern(Helpers::foldForSearch(form));
        const SqlExpression formMatches = col(translations.explanation).like(pattern) ||
                                          col(translations.meaning).like(pattern) ||
                                          col(translations.translation).like(pattern);
        matches = matches ? (*matches || formMatches) : formMatches;
    }
    return *matches;
}

// The verse's own search text as before; then, for a query with Arabic letters, both texts of
// the verse in the search texts table, folded as the query is.
SqlExpression ContentStatements::verseMatches(const SearchQuery &query) const {
    const Verses &verses = m_db.verses();
    const SqlExpression ownText =
        col(verses.cleanContent).like(containsPattern(Helpers::foldForSearch(query.typed)));
    if (!query.hasArabicLetter())
        return ownText;
    const SearchTexts &texts = SearchIndex::table();
    const SqlExpression folded = containsPattern(Helpers::foldForMatching(query.typed));
    const SqlExpression sameVerse = col(texts.chapterNumber) == col(verses.chapterNumber) &&
                                    col(texts.verseNumber) == col(verses.order);
    return ownText || exists(texts, sameVerse && (col(texts.simpleText).like(folded) ||
                                                  col(texts.cleanText).like(folded)));
}

} // namespace velarin
