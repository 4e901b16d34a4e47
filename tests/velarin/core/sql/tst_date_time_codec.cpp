/*
 * Checks parseStoredDateTime and formatDateTime, which convert between the date-time texts stored
 * in the database and QDateTime. Each data row gives a stored text and the expected instant as a
 * UTC ISO string with milliseconds; an empty expected string means parsing must fail. A flag says
 * whether the result keeps a local time spec. Texts without an offset are read as UTC, and texts
 * with an offset become local times at the same instant. Every row runs through both the QString
 * and the UTF-8 view overloads.
 */
#include "core/sql/date_time_codec.h"

#include <QTest>

using namespace velarin;

class TestDateTimeCodec : public QObject {
    Q_OBJECT

private slots:
    void parsesStoredTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expectedUtc"); // empty: does not parse
        QTest::addColumn<bool>("expectLocal");
        // Shared expectations: noon is the UTC reading of 12:34:56, and early is the same wall
        // time at +08:00.
        const QString noon = QStringLiteral("2023-05-01T12:34:56.000Z");
        const QString early = QStringLiteral("2023-05-01T04:34:56.000Z");
        QTest::newRow("space separator") << "2023-05-01 12:34:56" << noon << false;
        QTest::newRow("T separator") << "2023-05-01T12:34:56" << noon << false;
        QTest::newRow("trailing Z") << "2023-05-01 12:34:56Z" << noon << false;
        QTest::newRow("milliseconds") << "2023-05-01 12:34:56.789"
                                      << "2023-05-01T12:34:56.789Z" << false;
        // Fractions are cut to three digits, so .123456 gives .123. A single digit is scaled, so
        // .5 gives .500.
        QTest::newRow("microseconds kept to ms") << "2023-05-01 12:34:56.123456"
                                                 << "2023-05-01T12:34:56.123Z" << false;
        QTest::newRow("one fraction digit") << "2023-05-01 12:34:56.5"
                                            << "2023-05-01T12:34:56.500Z" << false;
        QTest::newRow("date only") << "2023-05-01"
                                   << "2023-05-01T00:00:00.000Z" << false;
        // 12:34:56 at +08:00 is 04:34:56 UTC. The colon, a blank before the sign, and minutes are
        // all optional.
        QTest::newRow("offset with colon") << "2023-05-01 12:34:56+08:00" << early << true;
        QTest::newRow("blank then offset") << "2023-05-01 12:34:56 +0800" << early << true;
        QTest::newRow("hours-only offset") << "2023-05-01 12:34:56+08" << early << true;
        // A negative offset adds time: 12:34:56 at -05:30 is 18:04:56 UTC.
        QTest::newRow("negative offset") << "2023-05-01 12:34:56-05:30"
                                         << "2023-05-01T18:04:56.000Z" << true;
        // 01:00 at +02:00 is 23:00 on the previous day, so the UTC date changes too.
        QTest::newRow("offset crosses the date") << "2023-05-01 01:00:00+02:00"
                                                 << "2023-04-30T23:00:00.000Z" << true;
        QTest::newRow("not a date") << "yesterday" << QString() << false;
        QTest::newRow("empty") << "" << QString() << false;
        QTest::newRow("month 13") << "2023-13-01 00:00:00" << QString() << false;
        QTest::newRow("hour 25") << "2023-05-01 25:00:00" << QString() << false;
        // Any text after the time other than an offset makes the whole parse fail, whether ASCII
        // or not.
        QTest::newRow("trailing words") << "2023-05-01 12:34:56 UTC" << QString() << false;
        QTest::newRow("trailing non-ASCII words")
            << "2023-05-01 12:34:56 世界" << QString() << false;
    }
    void parsesStoredTexts() {
        QFETCH(QString, stored);
        QFETCH(QString, expectedUtc);
        QFETCH(bool, expectLocal);
        const QByteArray utf8 = stored.toUtf8();
        // Both overloads must give the same result. utf8 holds the bytes so the view stays valid
        // through the loop.
        for (const auto &parsed :
             {parseStoredDateTime(stored), parseStoredDateTime(QUtf8StringView(utf8))}) {
            if (expectedUtc.isEmpty()) {
                QVERIFY(!parsed);
                continue;
            }
            QVERIFY(parsed);
            QCOMPARE(parsed->toUTC().toString(Qt::ISODateWithMs), expectedUtc);
            // QDateTime equality ignores the time spec, so the spec is compared on its own here.
            QCOMPARE(parsed->timeSpec(), expectLocal ? Qt::LocalTime : Qt::UTC);
        }
    }

    void formatsLikeTheRecordsTextForm() {
        const auto utc = parseStoredDateTime(u"2023-05-01 12:34:56");
        // A UTC value is formatted with milliseconds and a trailing Z.
        QCOMPARE(formatDateTime(*utc), "2023-05-01 12:34:56.000Z");
        // A local value is formatted without the Z.
        QVERIFY(!formatDateTime(utc->toLocalTime()).endsWith(QLatin1Char('Z')));
        // 1682944496000 ms is 2023-05-01 12:34:56 UTC counted from the Unix epoch.
        QCOMPARE(dateTimeToEpochMilliseconds(*utc), 1682944496000);
    }
};

QTEST_GUILESS_MAIN(TestDateTimeCodec)
#include "tst_date_time_codec.moc"
