/*
 * Checks the chapter repository against the content fixture. getSingle must copy every column of
 * chapter 1, and must fail with a text when there is no row. getIntroduction must succeed only
 * when exactly one introduction row exists, whatever its language. Both calls must let a database
 * error reach the caller as a thrown DatabaseError.
 */
#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/domain/repositories/chapter_repository.h"
#include "support/await_task.h"
#include "support/content_fixture.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

class TestChapterRepositoryImp : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithContentFixture();
    // Bound from the container of m_app while the object is built. Members initialise in
    // declaration order, so m_app must stay declared above this reference.
    ChapterRepository &m_chapters = m_app->container().read(chapterRepositoryProvider);

private slots:
    void getSingleCopiesEveryColumn() {
        const Chapter chapter = awaitTask(m_chapters.getSingle(1));
        QCOMPARE(chapter.id, 1);
        QCOMPARE(chapter.name, QStringLiteral("الفاتحة"));
        QCOMPARE(chapter.decoratedName, QStringLiteral("سُورَةُ الفَاتِحَةِ"));
        QCOMPARE(chapter.versesCount, 7);
        QCOMPARE(chapter.type, QStringLiteral("meccan"));
        QCOMPARE(chapter.start, 1);
        QCOMPARE(chapter.rukus, 1);
        QCOMPARE(chapter.createdAt, QDateTime(QDate(2023, 5, 1), QTime(12, 34, 56), Qt::UTC));
        QCOMPARE(chapter.updatedAt, QDateTime(QDate(2023, 5, 2), QTime(0, 0), Qt::UTC));
    }

    void getSingleFailsWithoutARow() {
        // Chapter 200 has no row, so the task fails with the text "No element" instead of yielding
        // a Chapter.
        QCOMPARE(failureOf(m_chapters.getSingle(200)), QStringLiteral("No element"));
    }

    void getIntroduction_data() {
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::newRow("one row, whatever its language") << qint64(1) << QString() << "The Opening";
        // Chapter 2 has two introduction rows, so the lookup fails with "Too many elements"; no
        // language narrows it to one.
        QTest::newRow("one row in each of two languages")
            << qint64(2) << "Too many elements" << QString();
        QTest::newRow("no row") << qint64(3) << "No element" << QString();
    }

    void getIntroduction() {
        QFETCH(qint64, chapterNumber);
        QFETCH(QString, failure);
        QFETCH(QString, title);
        // Rows carrying a failure text expect the task to fail with exactly that text; only the
        // row with an empty failure awaits a ChapterIntroduction.
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(m_chapters.getIntroduction(chapterNumber)), failure);
            return;
        }
        const ChapterIntroduction introduction =
            awaitTask(m_chapters.getIntroduction(chapterNumber));
        QCOMPARE(introduction.chapterNumber, chapterNumber);
        QCOMPARE(introduction.title, title);
    }

    void databaseFailuresReachTheCaller() {
        // A separate app whose database is refused. Here both calls must throw DatabaseError out
        // of awaitTask rather than fail with a text.
        const auto app = appWithRefusedDatabase();
        auto &chapters = app->container().read(chapterRepositoryProvider);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(chapters.getSingle(1)));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(chapters.getIntroduction(1)));
    }
};

QTEST_GUILESS_MAIN(TestChapterRepositoryImp)
#include "tst_chapter_repository_imp.moc"
