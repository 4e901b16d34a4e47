#include "range_repository_imp.h"

#include "content_statements.h"
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/sql/single_row.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/data/search/search_index.h"
#include "features/enterpretations/data/search/simple_texts.h"

namespace velarin {
namespace {

// Maps the rows of a joined statement: the range, then the chapter and translation attached to
// it. Each table's columns are found in the result once.
class RangeWithContextMapper {
public:
    RangeWithContextMapper(const DatabaseService &db, const SqlRows &rows)
        : m_range(db.ranges().mapper(resultNames(rows), db.ranges().aliasedName())),
          m_chapter(db.chapters().mapper(resultNames(rows), db.chapters().aliasedName())),
          m_translation(db.rangeTranslations().mapper(resultNames(rows),
                                                      db.rangeTranslations().aliasedName())) {}

    Range operator()(const SqlRow &row) const {
        Range range = m_range(row);
        range.setChapter(m_chapter(row));
        range.setTranslation(m_translation(row));
        return range;
    }

private:
    RecordMapper<Range> m_range;
    RecordMapper<Chapter> m_chapter;
    RecordMapper<RangeTranslation> m_translation;
};

qint64 readCount(const SqlRows &rows) {
    const SqlValue *count = requireSingleRow(rows).find(ContentStatements::countName);
    if (!count || !std::holds_alternative<qint64>(*count))
        throw DatabaseError(QStringLiteral("The search count is not an integer"));
    return std::get<qint64>(*count);
}

using SearchStatement = std::function<SqlStatement(const ContentStatements &, const SearchQuery &)>;

// Runs a search statement on the database worker: the query is converted there, and the search
// texts table is built there on the first search with Arabic letters of a connection.
QCoro::Task<SqlRows> runSearch(ProviderContainer &container, QString query,
                               SearchStatement statement) {
    DatabaseService &db = container.read(databaseServiceProvider);
    const SimpleTextSource &simpleTexts = container.read(simpleTextSourceProvider);
    // Named, not a temporary of the co_await: GCC 12.
    std::function<SqlRows(SqliteConnection &)> work =
        [&db, &simpleTexts, query = std::move(query),
         statement = std::move(statement)](SqliteConnection &connection) {
            const SearchQuery forms = SearchQuery::of(query);
            if (forms.hasArabicLetter()) // only then does the statement read the table
                SearchIndex::ensureIn(connection, db.verses(), simpleTexts.texts());
            return connection.query(statement(ContentStatements(db), forms));
        };
    co_return co_await db.worker().withConnection<SqlRows>(std::move(work));
}

} // namespace

QCoro::Task<> prepareSearch(ProviderContainer &container) {
    DatabaseService &db = container.read(databaseServiceProvider);
    const SimpleTextSource &simpleTexts = container.read(simpleTextSourceProvider);
    std::function<bool(SqliteConnection &)> work = [&db,
                                                    &simpleTexts](SqliteConnection &connection) {
        SearchQuery::of(QString());
        SearchIndex::ensureIn(connection, db.verses(), simpleTexts.texts());
        return true;
    };
    co_await db.worker().withConnection<bool>(std::move(work));
}

const ServiceProvider<RangeRepository> rangeRepositoryProvider{
    "rangeRepositoryProvider",
    [](ProviderContainer &container) -> std::unique_ptr<RangeRepository> {
        return std::make_unique<RangeRepositoryImp>(container);
    }};

QCoro::Task<QList<Range>> RangeRepositoryImp::get(qint64 chapterNumber, qint64 limit,
                                                  qint64 offset) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).chapterRangesPage(chapterNumber, limit, offset);
    const SqlRows rows = co_await db.select(std::move(statement));
    co_return mapRows(rows, RangeWithContextMapper(db, rows));
}

QCoro::Task<Range> RangeRepositoryImp::getSingle(qint64 id) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).range(id);
    const SqlRows rows = co_await db.select(std::move(statement));
    co_return RangeWithContextMapper(db, rows)(requireSingleRow(rows));
}

QCoro::Task<QList<Range>> RangeRepositoryImp::getChapterRanges(qint64 chapterNumber) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).chapterRanges(chapterNumber);
    const SqlRows rows = co_await db.select(std::move(statement));
    co_return mapRows(rows, db.ranges().mapper(resultNames(rows)));
}

QCoro::Task<RangesFromVerse> RangeRepositoryImp::getFromVerse(qint64 chapterNumber,
                                                              qint64 verseNumber, qint64 limit) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    // Named, not a temporary of the co_await: GCC 12.
    std::function<std::pair<qint64, SqlRows>(SqliteConnection &)> work =
        [&db, chapterNumber, verseNumber, limit](SqliteConnection &connection) {
            const ContentStatements statements(db);
            const SqlRows all = connection.query(statements.chapterRangesInPages(chapterNumber));
            const RecordMapper<Range> mapRange =
                db.ranges().mapper(resultNames(all), db.ranges().aliasedName());
            qint64 offset = 0;
            for (qsizetype index = 0; index < all.size(); ++index) {
                const Range range = mapRange(all[index]);
                if (range.fromVerseNumber <= verseNumber && verseNumber <= range.toVerseNumber) {
                    offset = index;
                    break;
                }
            }
            return std::pair{offset, connection.query(statements.chapterRangesPage(chapterNumber,
                                                                                   limit, offset))};
        };
    const auto [offset, rows] =
        co_await db.worker().withConnection<std::pair<qint64, SqlRows>>(std::move(work));
    co_return RangesFromVerse{offset, mapRows(rows, RangeWithContextMapper(db, rows))};
}

QCoro::Task<qint64> RangeRepositoryImp::getVerseRangeId(qint64 chapterNumber, qint64 verseNumber) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).verse(chapterNumber, verseNumber);
    const SqlRows rows = co_await db.select(std::move(statement));
    co_return db.verses().map(requireSingleRow(rows)).rangeId;
}

QCoro::Task<QList<Range>> RangeRepositoryImp::search(qint64 limit, qint64 offset, QString query) {
    SearchStatement page = [limit, offset](const ContentStatements &statements,
                                           const SearchQuery &forms) {
        return statements.searchPage(forms, limit, offset);
    };
    const SqlRows rows = co_await runSearch(m_container, std::move(query), std::move(page));
    co_return mapRows(rows,
                      RangeWithContextMapper(m_container.read(databaseServiceProvider), rows));
}

QCoro::Task<qint64> RangeRepositoryImp::searchResultCount(QString query) {
    SearchStatement count = [](const ContentStatements &statements, const SearchQuery &forms) {
        return statements.searchCount(forms);
    };
    const SqlRows rows = co_await runSearch(m_container, std::move(query), std::move(count));
    co_return readCount(rows);
}

} // namespace velarin
