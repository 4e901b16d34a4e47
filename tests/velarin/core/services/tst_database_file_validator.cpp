/*
 * Checks DatabaseFileValidator against copies of the shipped content database. Each copy is
 * changed by one SQL alteration that breaks something the screens rely on. The validator is built
 * from the schema descriptors and schema version of the DatabaseService, read from a container
 * whose path service points at a temporary folder. A file that passes throws nothing. A rejected
 * file throws DatabaseError with a message naming the broken part, and a check over its time
 * budget throws ValidationTimeoutError.
 */
#include "core/providers/provider_container.h"
#include "core/services/database_file_validator.h"
#include "core/services/database_service.h"
#include "core/services/path_service.h"
#include "support/temporary_app.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velarin;
using velarin::testing::executeSql;
using namespace std::chrono_literals;

namespace {

// A copy of the shipped database changed by `alteration` (SQL).
QString alteredCopy(const QTemporaryDir &folder, const QString &alteration) {
    // The counter is static, so every call in a run writes a new file name in the shared folder
    // and no copy overwrites an earlier one.
    static int copies = 0;
    const QString path = folder.filePath(QStringLiteral("copy%1.db").arg(++copies));
    QFile::copy(QStringLiteral(":/assets/databases/main.db"), path);
    // A file copied out of Qt resources keeps read-only permissions, so it is made writable before
    // the alteration runs.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!alteration.isEmpty())
        executeSql(path, alteration);
    return path;
}

// The six content tables, created as the application creates them, with no rows.
QString emptyDatabase(const QTemporaryDir &folder, const DatabaseService &database) {
    QString sql;
    // The statements are joined and run as one script, leaving every table defined but empty.
    for (const TableDescriptor *table : database.allSchemaEntities())
        sql += table->createTableSql();
    const QString path = folder.filePath(QStringLiteral("empty.db"));
    executeSql(path, sql);
    return path;
}

} // namespace

// What a content database must hold before it may replace the one in use: what the screens
// rely on, not only the names of its tables and columns.
class TestDatabaseFileValidator : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Declared after the folder, so the container and its services are destroyed before the
    // temporary folder is removed.
    ProviderContainer m_container;

    const DatabaseService &database() { return m_container.read(databaseServiceProvider); }
    // The default budget is five seconds, enough for the full check; the timeout test passes 1 ms
    // instead.
    DatabaseFileValidator validator(std::chrono::milliseconds budget = 5s) {
        return DatabaseFileValidator(database().allSchemaEntities(), DatabaseService::schemaVersion,
                                     budget);
    }

private slots:
    void initTestCase() {
        // The override must come before the first read of any service, because overriding a
        // service that already exists throws.
        m_container.overrideWith(pathServiceProvider, std::make_unique<PathService>(
                                                          m_folder.path(), QStringLiteral(":/")));
    }

    // There is no explicit check: any exception that validate throws fails this test.
    void theShippedContentPasses() { validator().validate(alteredCopy(m_folder, {})); }

    void contentTheReaderReliesOnIsRequired_data() {
        QTest::addColumn<QString>("alteration");
        QTest::addColumn<QString>("told"); // a word of the reason given
        const auto row = [](const char *name, const QString &sql, const char *told) {
            QTest::newRow(name) << sql << QString::fromLatin1(told);
        };
        row("a chapter missing", "DELETE FROM \"suras\" WHERE \"id\" = 114;", "chapters");
        row("a verse missing", "DELETE FROM \"ayas\" WHERE \"sura_id\" = 2 AND \"index\" = 5;",
            "verses");
        row("a verse without text", "UPDATE \"ayas\" SET \"text\" = '' WHERE \"id\" = 10;", "text");
        // Moving the start of the first later range in chapter 2 up by one leaves the verse before
        // it in no range.
        row("a gap between two ranges",
            "UPDATE \"ranges\" SET \"index_from\" = \"index_from\" + 1 WHERE \"sura_id\" = 2 "
            "AND \"index_from\" > 1 AND \"id\" = (SELECT MIN(\"id\") FROM \"ranges\" WHERE "
            "\"sura_id\" = 2 AND \"index_from\" > 1);",
            "chapter 2");
        // Moving the start down by one puts that verse in two ranges of chapter 3.
        row("two ranges overlapping",
            "UPDATE \"ranges\" SET \"index_from\" = \"index_from\" - 1 WHERE \"id\" = (SELECT "
            "MIN(\"id\") FROM \"ranges\" WHERE \"sura_id\" = 3 AND \"index_from\" > 1);",
            "chapter 3");
        // Chapter 4 then claims one more verse than its ranges cover.
        row("ranges ending short of the last verse",
            "UPDATE \"suras\" SET \"ayas\" = \"ayas\" + 1 WHERE \"id\" = 4;", "chapter 4");
        row("a chapter without ranges", "DELETE FROM \"ranges\" WHERE \"sura_id\" = 5;",
            "chapter 5");
        // The verse keeps its place but points at the next range id, which does not cover it.
        row("a verse read with another range",
            "UPDATE \"ayas\" SET \"range_id\" = \"range_id\" + 1 WHERE \"sura_id\" = 6 AND "
            "\"index\" = 1;",
            "range");
        row("no Chinese language row", "UPDATE \"languages\" SET \"iso_code\" = 'en';", "zh");
        row("a range without its translation",
            "DELETE FROM \"language_range\" WHERE \"id\" = (SELECT MAX(\"id\") FROM "
            "\"language_range\");",
            "translation");
        row("a translation that is NULL",
            "UPDATE \"language_range\" SET \"ayas_translation\" = NULL WHERE \"id\" = 7;",
            "translation");
        row("a verse number stored as text",
            "UPDATE \"ranges\" SET \"index_to\" = 'seven' WHERE \"id\" = 1;", "integer");
        row("a date-time that does not read",
            "UPDATE \"suras\" SET \"updated_at\" = 'yesterday' WHERE \"id\" = 9;", "date");
        // The table is rebuilt with TEXT ids made from the old ones, so the column names stay the
        // same and only the id type differs.
        row("language ids that are text",
            "ALTER TABLE \"languages\" RENAME TO \"old\";"
            "CREATE TABLE \"languages\" (\"id\" TEXT NOT NULL PRIMARY KEY, \"name\" TEXT NOT "
            "NULL, \"iso_code\" TEXT NOT NULL, \"created_at\" TEXT NOT NULL, \"updated_at\" "
            "TEXT NOT NULL);"
            "INSERT INTO \"languages\" SELECT 'language ' || \"id\", \"name\", \"iso_code\", "
            "\"created_at\", \"updated_at\" FROM \"old\";"
            "DROP TABLE \"old\";",
            "id");
    }

    void contentTheReaderReliesOnIsRequired() {
        QFETCH(QString, alteration);
        QFETCH(QString, told);
        const QString path = alteredCopy(m_folder, alteration);
        try {
            validator().validate(path);
            // QFAIL returns from the test rather than throwing, so the catch below sees only the
            // validator's errors.
            QFAIL("the file passed");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(told), qPrintable(error.message()));
        }
    }

    void anEmptyDatabaseIsRefused() {
        // The right tables alone are not enough: a database with every table defined but no rows
        // must still be refused.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 validator().validate(emptyDatabase(m_folder, database())));
    }

    void aCheckOverItsTimeBudgetStops() {
        // With 1 ms, the check on the full shipped file must end in the timeout error rather than
        // a pass.
        QVERIFY_THROWS_EXCEPTION(ValidationTimeoutError,
                                 validator(1ms).validate(alteredCopy(m_folder, {})));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseFileValidator)
#include "tst_database_file_validator.moc"
