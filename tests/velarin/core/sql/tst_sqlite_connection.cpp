/*
 * Checks that SqliteConnection returns date-time columns as QDateTime values and leaves text
 * columns as text. The test creates the languages table from the generated Languages schema in a
 * temporary database and inserts seven rows. Their created_at texts include repeats, an offset and
 * a non-date. It then selects the rows in id order and compares each created_at with the expected
 * SqlValue. Finally, the generated map() is checked to yield the parsed date for the first row.
 */
#include "core/services/database_service.g.h"
#include "core/sql/sqlite_connection.h"
#include "core/sql/statement_builder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velarin;

namespace {

// Fixed UTC instants that the stored texts must parse to.
const QDateTime noon(QDate(2023, 5, 1), QTime(12, 34, 56), Qt::UTC);
const QDateTime nextMorning(QDate(2023, 5, 2), QTime(8, 0), Qt::UTC);

} // namespace

class TestSqliteConnection : public QObject {
    Q_OBJECT

private slots:
    // Each row's "created_at" text, in row order, and the value it must come out as: a repeated
    // text takes the value before it, any other is read afresh.
    void readsDateTimeColumnsAsDateTimes() {
        struct Case {
            const char *stored;
            SqlValue expected;
        };
        // The row at +08:00 names the same instant as noon, but comes back as a local time, hence
        // noon.toLocalTime(). soon does not parse and stays text. A repeated text must still give
        // its own correct value.
        const QList<Case> cases{
            {"2023-05-01 12:34:56", noon},        {"2023-05-01 12:34:56", noon},
            {"2023-05-02 08:00:00", nextMorning}, {"2023-05-01 20:34:56+08:00", noon.toLocalTime()},
            {"soon", QStringLiteral("soon")},     {"soon", QStringLiteral("soon")},
            {"2023-05-01 12:34:56", noon},
        };
        QTemporaryDir directory;
        SqliteConnection connection(directory.filePath(QStringLiteral("test.db")),
                                    SqliteConnection::OpenMode::ReadWriteCreate);
        const Languages languages;
        connection.execute(languages.createTableSql());
        for (const Case &row : cases)
            connection.execute(QStringLiteral("INSERT INTO \"languages\" (\"name\", \"iso_code\", "
                                              "\"created_at\", \"updated_at\") VALUES "
                                              "('2023-05-01 12:34:56', 'zh', '%1', "
                                              "'2023-05-01 12:34:56');")
                                   .arg(QLatin1String(row.stored)));

        const SqlRows rows = connection.query(
            SelectBuilder(languages).columnsOf(languages).orderBy(col(languages.id)).build());

        QCOMPARE(rows.size(), cases.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Each column is looked up by the name the schema gives it.
            const SqlValue &createdAt = *rows[i].find(languages.createdAt.name());
            QVERIFY2(createdAt == cases[i].expected, cases[i].stored);
            // QDateTime equality compares instants only, so the time spec is checked separately
            // for the offset row.
            if (const auto *value = std::get_if<QDateTime>(&createdAt))
                QCOMPARE(value->timeSpec(), std::get<QDateTime>(cases[i].expected).timeSpec());
            // A text column keeps its text, whatever it looks like.
            QCOMPARE(*rows[i].find(languages.name.name()),
                     SqlValue(QStringLiteral("2023-05-01 12:34:56")));
        }
        // map() turns the first row into the generated record, whose createdAt must equal noon.
        QCOMPARE(languages.map(rows.first()).createdAt, noon);
    }
};

QTEST_GUILESS_MAIN(TestSqliteConnection)
#include "tst_sqlite_connection.moc"
