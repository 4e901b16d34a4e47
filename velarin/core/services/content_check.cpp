#include "content_check.h"

#include "core/errors/failure.h"
#include "core/sql/sqlite_connection.h"

#include <QMap>

namespace velarin {
namespace {

constexpr qint64 chapterCount = 114;
constexpr qint64 verseCount = 6236;

qint64 integerAt(const SqlRow &row, qsizetype column) {
    return std::get<qint64>(row.values().at(column));
}

[[noreturn]] void fail(const QString &problem) {
    throw DatabaseError(problem);
}

// Chapter number to its number of verses; the chapters must be numbered 1 to 114.
QMap<qint64, qint64> readChapters(SqliteConnection &connection) {
    const SqlRows rows = connection.query(
        {QStringLiteral("SELECT \"id\", \"ayas\" FROM \"suras\" ORDER BY \"id\";"), {}});
    if (rows.size() != chapterCount)
        fail(QStringLiteral("it holds %1 chapters, not %2").arg(rows.size()).arg(chapterCount));
    QMap<qint64, qint64> verseCounts;
    for (const SqlRow &row : rows) {
        const qint64 chapter = integerAt(row, 0);
        if (chapter != verseCounts.size() + 1)
            fail(QStringLiteral("its chapters are not numbered 1 to %1").arg(chapterCount));
        verseCounts.insert(chapter, integerAt(row, 1));
    }
    return verseCounts;
}

void checkVerses(SqliteConnection &connection, const QMap<qint64, qint64> &verseCounts) {
    const SqlRows total = connection.query({QStringLiteral("SELECT COUNT(*) FROM \"ayas\";"), {}});
    if (const qint64 count = integerAt(total.first(), 0); count != verseCount)
        fail(QStringLiteral("it holds %1 verses, not %2").arg(count).arg(verseCount));
    const SqlRows empty = connection.query(
        {QStringLiteral("SELECT \"sura_id\", \"index\" FROM \"ayas\" WHERE \"text\" = '' LIMIT 1;"),
         {}});
    if (!empty.isEmpty())
        fail(QStringLiteral("verse %1:%2 has no text")
                 .arg(integerAt(empty.first(), 0))
                 .arg(integerAt(empty.first(), 1)));
    const SqlRows numbering = connection.query(
        {QStringLiteral("SELECT \"sura_id\", COUNT(*), COUNT(DISTINCT \"index\"), MIN(\"index\"), "
                        "MAX(\"index\") FROM \"ayas\" GROUP BY \"sura_id\";"),
         {}});
    for (const SqlRow &row : numbering) {
        const qint64 chapter = integerAt(row, 0);
        const qint64 expected = verseCounts.value(chapter, -1);
        const bool numberedOneToCount = integerAt(row, 1) == expected &&
                                        integerAt(row, 2) == expected && integerAt(row, 3) == 1 &&
                                        integerAt(row, 4) == expected;
        if (!numberedOneToCount)
            fail(QStringLiteral("the verses of chapter %1 are not numbered 1 to its %2 verses")
                     .arg(chapter)
                     .arg(expected));
    }
}

// Each chapter's ranges, in order, start at verse 1, each at the verse after the one before,
// and end at the chapter's last verse.
void checkRanges(SqliteConnection &connection, const QMap<qint64, qint64> &verseCounts) {
    const SqlRows rows = connection.query(
        {QStringLiteral("SELECT \"sura_id\", \"index_from\", \"index_to\" FROM \"ranges\" "
                        "ORDER BY \"sura_id\", \"index_from\", \"index_to\";"),
         {}});
    QMap<qint64, qint64> coveredTo; // chapter to the last verse its ranges reach
    for (const SqlRow &row : rows) {
        const qint64 chapter = integerAt(row, 0);
        const qint64 from = integerAt(row, 1);
        const qint64 to = integerAt(row, 2);
        if (!verseCounts.contains(chapter))
            fail(QStringLiteral("it has ranges of chapter %1, which is not there").arg(chapter));
        const qint64 next = coveredTo.value(chapter, 0) + 1;
        if (from != next || to < from)
            fail(QStringLiteral("the ranges of chapter %1 do not follow on at verse %2")
                     .arg(chapter)
                     .arg(next));
        coveredTo.insert(chapter, to);
    }
    for (auto chapter = verseCounts.cbegin(); chapter != verseCounts.cend(); ++chapter) {
        const qint64 reached = coveredTo.value(chapter.key(), 0);
        if (reached == 0)
            fail(QStringLiteral("chapter %1 has no ranges").arg(chapter.key()));
        if (reached != chapter.value())
            fail(QStringLiteral("the ranges of chapter %1 end at verse %2 of %3")
                     .arg(chapter.key())
                     .arg(reached)
                     .arg(chapter.value()));
    }
}

// A range's verses are read by the verses' range id.
void checkVersesOfRanges(SqliteConnection &connection) {
    const SqlRows stray = connection.query(
        {QStringLiteral(
             "SELECT \"ayas\".\"sura_id\", \"ayas\".\"index\", \"ayas\".\"range_id\" FROM \"ayas\" "
             "LEFT JOIN \"ranges\" ON \"ranges\".\"id\" = \"ayas\".\"range_id\" "
             "WHERE \"ranges\".\"id\" IS NULL OR \"ranges\".\"sura_id\" <> \"ayas\".\"sura_id\" "
             "OR \"ayas\".\"index\" NOT BETWEEN \"ranges\".\"index_from\" AND "
             "\"ranges\".\"index_to\" LIMIT 1;"),
         {}});
    if (!stray.isEmpty())
        fail(QStringLiteral("verse %1:%2 is read with range %3, which does not hold it")
                 .arg(integerAt(stray.first(), 0))
                 .arg(integerAt(stray.first(), 1))
                 .arg(integerAt(stray.first(), 2)));
}

qint64 chineseLanguage(SqliteConnection &connection) {
    const SqlRows rows = connection.query(
        {QStringLiteral("SELECT \"id\" FROM \"languages\" WHERE \"iso_code\" = 'zh';"), {}});
    if (rows.size() != 1)
        fail(QStringLiteral("it has %1 language rows with the code zh, not one").arg(rows.size()));
    return integerAt(rows.first(), 0);
}

void checkTranslations(SqliteConnection &connection, qint64 language) {
    const SqlRows untranslated = connection.query(
        {QStringLiteral("SELECT \"id\" FROM \"ranges\" WHERE NOT EXISTS (SELECT 1 FROM "
                        "\"language_range\" WHERE \"range_id\" = \"ranges\".\"id\" AND "
                        "\"language_id\" = ? AND \"ayas_translation\" <> '') LIMIT 1;"),
         {SqlValue(language)}});
    if (!untranslated.isEmpty())
        fail(QStringLiteral("range %1 has no Chinese translation")
                 .arg(integerAt(untranslated.first(), 0)));
    const SqlRows twice = connection.query(
        {QStringLiteral("SELECT \"range_id\" FROM \"language_range\" WHERE \"language_id\" = ? "
                        "GROUP BY \"range_id\" HAVING COUNT(*) > 1 LIMIT 1;"),
         {SqlValue(language)}});
    if (!twice.isEmpty())
        fail(QStringLiteral("range %1 has more than one Chinese translation")
                 .arg(integerAt(twice.first(), 0)));
}

} // namespace

void checkContent(SqliteConnection &connection) {
    const QMap<qint64, qint64> verseCounts = readChapters(connection);
    checkVerses(connection, verseCounts);
    checkRanges(connection, verseCounts);
    checkVersesOfRanges(connection);
    checkTranslations(connection, chineseLanguage(connection));
}

} // namespace velarin
