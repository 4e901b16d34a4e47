/*
 * Checks the generated table descriptors and the SQL builder: the exact CREATE TABLE text of each
 * table, the quoting and binding rules of built SELECT statements, and how database rows map to
 * entity records. Rows are built by hand from a shared list of column names and a matching list of
 * values. A test can therefore change one value and watch the mapping convert it or fail with
 * DatabaseError. Mapping with a table prefix reads the columns named "table.column" that joined
 * statements produce. The records' equality, hashing, text and JSON forms are checked on the
 * results of those mappings.
 */
#include "core/errors/failure.h"
#include "core/services/database_service.g.h"
#include "core/sql/statement_builder.h"

#include <QJsonObject>
#include <QTest>

using namespace velarin;

namespace {

SqlRow makeRow(const QStringList &names, const QList<SqlValue> &values) {
    // SqlRow takes the names as a shared pointer to a constant list, and the values match the
    // names by position.
    return SqlRow(std::make_shared<const QStringList>(names), values);
}

SqlRow rangeRow(const QString &prefix, QList<SqlValue> values) {
    QStringList names;
    // With the prefix "ranges." the names match the aliases a joined statement gives, such as
    // "ranges.id".
    for (const char *name : {"id", "sura_id", "index_from", "index_to", "created_at", "updated_at"})
        names << prefix + QLatin1String(name);
    return makeRow(names, values);
}

QList<SqlValue> rangeValues() {
    // The positions follow the ranges columns: id 12, chapter 2, verses 1 to 5, then the created
    // and updated times. Tests replace one value by its index.
    return {qint64(12),
            qint64(2),
            qint64(1),
            qint64(5),
            QStringLiteral("2023-05-01 12:34:56"),
            QStringLiteral("2023-05-02 08:00:00")};
}

SqlRow translationRow(QList<SqlValue> texts) {
    // id 3, language 1 and range 12 come first, then the four optional texts passed in, then the
    // two times.
    QList<SqlValue> values{qint64(3), qint64(1), qint64(12)};
    values += texts;
    values << QStringLiteral("2023-05-01 12:34:56") << QStringLiteral("2023-05-01 12:34:56");
    return makeRow({"id", "language_id", "range_id", "ayas_subject", "ayas_translation",
                    "total_ayas_meaning", "ayas_explaination", "created_at", "updated_at"},
                   values);
}

} // namespace

class TestDatabaseSchema : public QObject {
    Q_OBJECT

private slots:
    void createTableStatements_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("expected");
        // The integer picks a descriptor by its position in the ordered list below, from 0 for
        // languages to 5 for language_range.
        QTest::newRow("languages")
            << 0
            << R"(CREATE TABLE IF NOT EXISTS "languages" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "iso_code" TEXT NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);)";
        QTest::newRow("ayas")
            << 1
            << R"(CREATE TABLE IF NOT EXISTS "ayas" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "index" INTEGER NOT NULL, "text" TEXT NOT NULL, "clean_text" TEXT NOT NULL, "sura_id" INTEGER NOT NULL, "range_id" INTEGER NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);)";
        QTest::newRow("suras")
            << 2
            << R"(CREATE TABLE IF NOT EXISTS "suras" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "decorated_name" TEXT NOT NULL, "ayas" INTEGER NOT NULL, "type" TEXT NOT NULL, "start" INTEGER NOT NULL, "rukus" INTEGER NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);)";
        QTest::newRow("introductions")
            << 3
            << R"(CREATE TABLE IF NOT EXISTS "introductions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "language_id" INTEGER NOT NULL, "sura_id" INTEGER NOT NULL, "title" TEXT NOT NULL, "intro" TEXT NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);)";
        QTest::newRow("ranges")
            << 4
            << R"(CREATE TABLE IF NOT EXISTS "ranges" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "sura_id" INTEGER NOT NULL, "index_from" INTEGER NOT NULL, "index_to" INTEGER NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);)";
        // Only this table's four texts are declared NULL; every other column in every table is NOT
        // NULL.
        QTest::newRow("language_range")
            << 5
            << R"(CREATE TABLE IF NOT EXISTS "language_range" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "language_id" INTEGER NOT NULL, "range_id" INTEGER NOT NULL, "ayas_subject" TEXT NULL, "ayas_translation" TEXT NULL, "total_ayas_meaning" TEXT NULL, "ayas_explaination" TEXT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);)";
    }
    void createTableStatements() {
        QFETCH(int, table);
        QFETCH(QString, expected);
        const Languages languages;
        const Verses verses;
        const Chapters chapters;
        const ChapterIntroductions introductions;
        const Ranges ranges;
        const RangeTranslations translations;
        const QList<const TableDescriptor *> ordered{&languages,     &verses, &chapters,
                                                     &introductions, &ranges, &translations};
        QCOMPARE(ordered.at(table)->createTableSql(), expected);
        // Every table has a single-column primary key named id.
        QCOMPARE(ordered.at(table)->primaryKey().size(), 1);
        QCOMPARE(ordered.at(table)->primaryKey().first()->name(), "id");
    }

    void verseNumberIsQuotedInStatements() {
        const Verses verses;
        const SqlStatement statement = SelectBuilder(verses)
                                           .columnsOf(verses)
                                           .where(col(verses.order) == val(qint64(3)))
                                           .orderBy(col(verses.order))
                                           .build();
        // The verse number column is named index, an SQL keyword, so it must appear quoted and
        // qualified wherever it is used, and no bare " index " may remain.
        QVERIFY(statement.sql.contains(R"("ayas"."index" = ?)"));
        QVERIFY(statement.sql.contains(R"(ORDER BY "ayas"."index" ASC)"));
        QVERIFY(!statement.sql.contains(QLatin1String(" index ")));
        QCOMPARE(statement.bindings.size(), 1);
    }

    void identifiersWithQuotesAreEscaped() {
        // A double quote inside a name is doubled, as SQL identifier quoting requires.
        QCOMPARE(quoteIdentifier(u"we\"ird"), R"("we""ird")");
    }

    void valuesAreBoundNeverSpliced() {
        const Verses verses;
        const QString hostile = QStringLiteral("%'; DROP TABLE \"ayas\"; --");
        const SqlStatement statement = SelectBuilder(verses)
                                           .columnsOf(verses)
                                           .where(col(verses.cleanContent).like(val(hostile)))
                                           .limit(1, 5)
                                           .build();
        QVERIFY(!statement.sql.contains(QLatin1String("DROP")));
        // There are three bindings: the LIKE pattern, then the LIMIT and OFFSET values from limit.
        // The hostile text travels only as a binding and never enters the SQL text.
        QCOMPARE(statement.bindings.size(), 3);
        QCOMPARE(std::get<QString>(statement.bindings.at(0)), hostile);
        QVERIFY(statement.sql.endsWith(QLatin1String("LIMIT ? OFFSET ?;")));
    }

    void joinedStatementsNameEveryColumnAfterItsTable() {
        const Ranges ranges;
        const RangeTranslations translations;
        const SqlStatement statement =
            SelectBuilder(ranges)
                .columnsOf(ranges)
                .innerJoin(translations, col(translations.rangeId) == col(ranges.id))
                .build();
        // Each column is aliased "table.column", so a joined result keeps same-named columns from
        // both tables apart.
        QVERIFY(statement.sql.startsWith(
            R"(SELECT "ranges"."id" AS "ranges.id", "ranges"."sura_id" AS "ranges.sura_id",)"));
        QVERIFY(statement.sql.contains(
            R"(INNER JOIN "language_range" ON "language_range"."range_id" = "ranges"."id")"));
    }

    void mapsRowsWithAndWithoutTablePrefix() {
        const Ranges ranges;
        const RangeEntity plain = ranges.map(rangeRow(QString(), rangeValues()));
        const RangeEntity joined = ranges.map(rangeRow(QStringLiteral("ranges."), rangeValues()),
                                              QStringLiteral("ranges"));
        QCOMPARE(joined, plain);
        QCOMPARE(joined.id, 12);
        QCOMPARE(joined.chapterNumber, 2);
        QCOMPARE(joined.fromVerseNumber, 1);
        QCOMPARE(joined.toVerseNumber, 5);
        QCOMPARE(joined.createdAt, QDateTime(QDate(2023, 5, 1), QTime(12, 34, 56), Qt::UTC));
        // A row without prefixed names, mapped with the prefix, finds none of its columns and must
        // fail rather than read the plain names.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ranges.map(rangeRow(QString(), rangeValues()),
                                                           QStringLiteral("ranges")));
    }

    void mappingConvertsOrFails_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<SqlValue>("value");
        QTest::addColumn<bool>("fails");
        // Column 1 is the chapter number and column 4 the creation time. Integer columns accept
        // text only when it is plain decimal; other text, fractions and NULL fail, as do NULL or
        // unreadable times.
        QTest::newRow("integer as decimal text") << 1 << SqlValue(QStringLiteral("2")) << false;
        QTest::newRow("integer as other text") << 1 << SqlValue(QStringLiteral("2x")) << true;
        QTest::newRow("integer as fraction") << 1 << SqlValue(2.5) << true;
        QTest::newRow("NULL integer") << 1 << SqlValue(nullptr) << true;
        QTest::newRow("NULL date-time") << 4 << SqlValue(nullptr) << true;
        QTest::newRow("unparsable date-time") << 4 << SqlValue(QStringLiteral("soon")) << true;
    }
    void mappingConvertsOrFails() {
        QFETCH(int, column);
        QFETCH(SqlValue, value);
        QFETCH(bool, fails);
        QList<SqlValue> values = rangeValues();
        values[column] = value;
        const Ranges ranges;
        if (fails)
            QVERIFY_THROWS_EXCEPTION(DatabaseError, ranges.map(rangeRow(QString(), values)));
        else
            QCOMPARE(ranges.map(rangeRow(QString(), values)).chapterNumber, 2);
    }

    void textColumnsTakeTheTextFormOfOtherValues() {
        const Chapters chapters;
        const SqlRow row =
            makeRow({"id", "name", "decorated_name", "ayas", "type", "start", "rukus", "created_at",
                     "updated_at"},
                    {qint64(1), qint64(42), QStringLiteral("d"), qint64(7),
                     QStringLiteral("meccan"), qint64(1), qint64(1),
                     QStringLiteral("2023-05-01 00:00:00"), QStringLiteral("2023-05-01 00:00:00")});
        // Text columns take the text form of a value of another type, so 42 becomes "42".
        QCOMPARE(chapters.map(row).name, "42");
        QCOMPARE(chapters.map(row).versesCount, 7);
    }

    void nullOptionalTextsAreAbsentNotEmpty() {
        const RangeTranslations translations;
        const RangeTranslationEntity entity =
            translations.map(translationRow({nullptr, nullptr, nullptr, nullptr}));
        // NULL in an optional text column maps to an absent value, which is printed as null and
        // written to JSON as null.
        QVERIFY(!entity.subject && !entity.translation && !entity.meaning && !entity.explanation);
        QVERIFY(entity.toString().contains(QLatin1String("subject: null, translation: null")));
        QVERIFY(entity.toJson().value(QStringLiteral("meaning")).isNull());

        const RangeTranslationEntity empty = translations.map(
            translationRow({QString(), QStringLiteral("t"), QString(), QString()}));
        // An empty string maps to a present, empty text, not to an absent one.
        QCOMPARE(empty.subject, QString());
        QVERIFY(empty != entity);
    }

    void recordTextAndJsonForms() {
        const RangeEntity range = Ranges().map(rangeRow(QString(), rangeValues()));
        QCOMPARE(range.toString(),
                 "Range(id: 12, chapterNumber: 2, fromVerseNumber: 1, toVerseNumber: 5, "
                 "createdAt: 2023-05-01 12:34:56.000Z, updatedAt: 2023-05-02 08:00:00.000Z)");
        const QJsonObject json = range.toJson();
        QCOMPARE(json.keys().size(), 6);
        QCOMPARE(json.value(QStringLiteral("fromVerseNumber")).toInteger(), 1);
        // createdAt is written to JSON as milliseconds since the Unix epoch, read as UTC; toString
        // shows the same instant with milliseconds and a Z.
        QCOMPARE(json.value(QStringLiteral("createdAt")).toInteger(), 1682944496000);
    }

    void recordsDifferingInAnyFieldAreNotEqual_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<SqlValue>("value");
        // Rows 0 to 3 set each integer column to 99 in turn, and the time rows move a time by one
        // second.
        for (int column = 0; column < 4; ++column)
            QTest::addRow("integer column %d", column) << column << SqlValue(qint64(99));
        QTest::newRow("createdAt") << 4 << SqlValue(QStringLiteral("2023-05-01 12:34:57"));
        QTest::newRow("updatedAt") << 5 << SqlValue(QStringLiteral("2023-05-02 08:00:01"));
        // This value is the same instant as the original updated time, written with a +02:00
        // offset, and the test still requires the records to differ.
        QTest::newRow("same instant, local time")
            << 5 << SqlValue(QStringLiteral("2023-05-02 10:00:00+02:00"));
    }
    void recordsDifferingInAnyFieldAreNotEqual() {
        QFETCH(int, column);
        QFETCH(SqlValue, value);
        const Ranges ranges;
        const RangeEntity original = ranges.map(rangeRow(QString(), rangeValues()));
        const RangeEntity sameAgain = ranges.map(rangeRow(QString(), rangeValues()));
        QCOMPARE(original, sameAgain);
        // Equal records must also hash equally, so they act as one key in hashed containers.
        QCOMPARE(qHash(original), qHash(sameAgain));

        QList<SqlValue> values = rangeValues();
        values[column] = value;
        QVERIFY(ranges.map(rangeRow(QString(), values)) != original);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "tst_database_schema.moc"
