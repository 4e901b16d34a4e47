#include "search_index.h"

#include "core/services/database_service.g.h"
#include "core/sql/sqlite_connection.h"
#include "core/sql/statement_builder.h"
#include "core/utils/helpers.h"
#include "simple_texts.h"

#include <QStringBuilder>

namespace velarin {
namespace {

qint64 integerAt(const SqlRow &row, qsizetype position) {
    const SqlValue *value = row.at(position);
    return value && std::holds_alternative<qint64>(*value) ? std::get<qint64>(*value) : 0;
}

QString textAt(const SqlRow &row, qsizetype position) {
    const SqlValue *value = row.at(position);
    return value && std::holds_alternative<QString>(*value) ? std::get<QString>(*value) : QString();
}

QString createSql(const SearchTexts &table) {
    QStringList columns;
    for (const ColumnDescriptor *column : table.columns())
        columns << column->definition();
    return QLatin1String("CREATE TEMP TABLE ") % table.quotedName() % QLatin1String(" (") %
           columns.join(QLatin1String(", ")) % QLatin1String(", PRIMARY KEY (") %
           quoteIdentifier(table.chapterNumber.name()) % QLatin1String(", ") %
           quoteIdentifier(table.verseNumber.name()) % QLatin1String(")) WITHOUT ROWID;");
}

QString insertSql(const SearchTexts &table) {
    return QLatin1String("INSERT OR IGNORE INTO ") % table.quotedName() %
           QLatin1String(" VALUES (?, ?, ?, ?);");
}

} // namespace

SearchTexts::SearchTexts()
    : TableDescriptor(QStringLiteral("search_texts")),
      chapterNumber(column(QStringLiteral("chapter_number"), ColumnType::Integer)),
      verseNumber(column(QStringLiteral("verse_number"), ColumnType::Integer)),
      simpleText(column(QStringLiteral("simple_text"), ColumnType::Text)),
      cleanText(column(QStringLiteral("clean_text"), ColumnType::Text)) {
    setColumns({&chapterNumber, &verseNumber, &simpleText, &cleanText});
}

const SearchTexts &SearchIndex::table() {
    static const SearchTexts searchTexts;
    return searchTexts;
}

void SearchIndex::ensureIn(SqliteConnection &connection, const Verses &verses,
                           const SimpleTexts &texts) {
    const SqlRows found = connection.query(
        {QStringLiteral("SELECT 1 FROM \"sqlite_temp_master\" WHERE \"name\" = ?;"),
         {table().aliasedName()}});
    if (found.isEmpty())
        build(connection, verses, texts);
}

void SearchIndex::build(SqliteConnection &connection, const Verses &verses,
                        const SimpleTexts &texts) {
    const SearchTexts &searchTexts = table();
    const SqlRows rows =
        connection.query(SelectBuilder(verses)
                             .expression(col(verses.chapterNumber), QStringLiteral("chapter"))
                             .expression(col(verses.order), QStringLiteral("verse"))
                             .expression(col(verses.cleanContent), QStringLiteral("clean"))
                             .build());
    const QString insert = insertSql(searchTexts);
    connection.execute(QStringLiteral("BEGIN;"));
    try {
        connection.execute(createSql(searchTexts));
        for (const SqlRow &row : rows) {
            const qint64 chapter = integerAt(row, 0);
            const qint64 verse = integerAt(row, 1);
            connection.query({insert,
                              {chapter, verse, Helpers::foldForMatching(texts.text(chapter, verse)),
                               Helpers::foldForMatching(textAt(row, 2))}});
        }
        connection.execute(QStringLiteral("COMMIT;"));
    } catch (...) {
        connection.execute(QStringLiteral("ROLLBACK;"));
        throw;
    }
}

} // namespace velarin
