/*
 * Tests the verse repository against a temporary app built on the content fixture, taking the
 * repository from that app's provider container. Each row of get checks that a range's verses come
 * back sorted by verse order, whatever order they are stored in, and that each verse carries the
 * asked range id and chapter 2. getPlaybackUrl builds a recitation address from the chapter and
 * verse numbers, each padded to three digits. A database that refuses to open passes DatabaseError
 * through the awaited task to the caller.
 */
#include "app_config.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "support/await_task.h"
#include "support/content_fixture.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

class TestVerseRepositoryImp : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithContentFixture();
    // A reference into the container owned by m_app, so it must be declared after m_app: members
    // are initialised in declaration order, and the other way round would read from a null app.
    VerseRepository &m_verses = m_app->container().read(verseRepositoryProvider);

private slots:
    void get_data() {
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<QList<qint64>>("verseNumbers");
        // The row names say how the fixture stores these rows; the expected lists, ascending in
        // both rows, show that get sorts by verse order rather than by storage.
        QTest::newRow("stored against verse order") << qint64(21) << QList<qint64>{1, 2, 3};
        QTest::newRow("stored in verse order") << qint64(22) << QList<qint64>{4, 5, 6};
        // Both empty rows expect an empty list, so the per-verse checks in get never run for them
        // and only the final list comparison applies.
        QTest::newRow("range without verses") << qint64(50) << QList<qint64>{};
        QTest::newRow("chapter row missing") << qint64(60) << QList<qint64>{};
    }

    void get() {
        QFETCH(qint64, rangeId);
        QFETCH(QList<qint64>, verseNumbers);
        const QList<Verse> verses = awaitTask(m_verses.get(rangeId));
        QList<qint64> numbers;
        for (const Verse &verse : verses) {
            numbers.append(verse.order);
            QCOMPARE(verse.rangeId, rangeId);
            QCOMPARE(verse.chapterNumber, 2);
        }
        QCOMPARE(numbers, verseNumbers);
    }

    void getCopiesTheVerseColumns() {
        // Calling first() on an empty list is undefined, so this test relies on range 21 holding
        // verses, as the first get row expects.
        const Verse first = awaitTask(m_verses.get(21)).first();
        QCOMPARE(first.id, 103);
        QCOMPARE(first.content, QStringLiteral("رَحۡمَةٞ أُولَىٰ"));
        QCOMPARE(first.cleanContent, QStringLiteral("رحمة أولى"));
    }

    void getPlaybackUrl_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("verseNumber");
        QTest::addColumn<QString>("file");
        // Each number is padded to at least three digits, chapter first: 10 and 100 give "010" and
        // "100", joined as "010100".
        QTest::newRow("one digit each") << qint64(1) << qint64(1) << "001001.mp3";
        QTest::newRow("two and three digits") << qint64(10) << qint64(100) << "010100.mp3";
        QTest::newRow("three and one") << qint64(114) << qint64(6) << "114006.mp3";
        // Padding sets only a minimum width, so 1000 keeps all four digits and is followed by
        // "002".
        QTest::newRow("longer numbers stay whole") << qint64(1000) << qint64(2) << "1000002.mp3";
    }

    void getPlaybackUrl() {
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, verseNumber);
        QFETCH(QString, file);
        QCOMPARE(m_verses.getPlaybackUrl(chapterNumber, verseNumber),
                 QString::fromUtf8(config::recitationBaseUrl) + "/arabic/voxenar/64/" + file);
    }

    // Builds its own app over a refusing database, so the shared m_app stays usable for the other
    // tests.
    void databaseFailuresReachTheCaller() {
        const auto app = appWithRefusedDatabase();
        VerseRepository &verses = app->container().read(verseRepositoryProvider);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(verses.get(21)));
    }
};

QTEST_GUILESS_MAIN(TestVerseRepositoryImp)
#include "tst_verse_repository_imp.moc"
