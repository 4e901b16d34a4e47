/*
 * Tests the bookmarks model that the provider container hands out, run against the bundled content
 * with a recording navigator. The fixture registers that navigator after each start, so navigation
 * calls become a list of strings the tests compare. The tests cover several things: marks made in
 * one run and read back after a restart, a bookmarks file path that cannot be written, labels
 * built from chapter and verse numbers, and opening a bookmark after the content's ranges change.
 */
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/services/navigation_service.h"
#include "features/enterpretations/presentation/providers/bookmarks_provider.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"
#include "support/temporary_app.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The shipped content, with a recording navigator in place of the content navigator.
struct BookmarksFixture {
    TemporaryApp app;
    RecordingNavigator navigator;

    BookmarksFixture() {
        app.installBundledDatabase();
        start();
    }

    void start() {
        // One recording navigator fills both navigator slots, so every navigation call lands in
        // the single `calls` list the tests compare.
        app.container().read(navigationServiceProvider).registerNavigators(&navigator, &navigator);
    }

    // The next start of the same installation.
    void restart() {
        // Each restart is followed by `start`, so the restarted app's navigation service gets the
        // navigator registered again.
        app.restart();
        start();
    }

    BookmarksModel &bookmarks() { return app.container().read(bookmarksProvider); }

    QString rowText(int row) {
        const QModelIndex index = bookmarks().index(row);
        // Label and date are joined by one space, which is why the expected rows below end in a
        // space before today's date.
        return bookmarks().data(index, BookmarksModel::LabelRole).toString() + QLatin1String(" ") +
               bookmarks().data(index, BookmarksModel::DateRole).toString();
    }
};

} // namespace

class TestBookmarksProvider : public QObject {
    Q_OBJECT

private slots:
    void aRangeIsMarkedAndUnmarkedAcrossStarts() {
        BookmarksFixture fixture;
        // Each toggle emits `changed` once, so the two toggles below give a count of 2, and
        // `revision` also reaches 2.
        QSignalSpy changes(&fixture.bookmarks(), &BookmarksModel::changed);
        fixture.bookmarks().toggle(1, 1, 7);
        fixture.bookmarks().toggle(2, 21, 29);
        QVERIFY(fixture.bookmarks().isMarked(2, 21));
        // Verse 30 lies just past the marked range 21 to 29, so it is not marked.
        QVERIFY(!fixture.bookmarks().isMarked(2, 30));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(fixture.bookmarks().revision(), 2);

        fixture.restart();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // After the restart the range toggled last is row 0 and the first one is row 1.
        QCOMPARE(fixture.bookmarks().rowCount(), 2);
        QCOMPARE(fixture.rowText(0), QStringLiteral("第2章 黄牛章 第21至29节 ") + today);
        QCOMPARE(fixture.rowText(1), QStringLiteral("第1章 开端章 第1至7节 ") + today);

        // Toggling the same range again unmarks it, while `remove` takes only a chapter and a
        // verse.
        fixture.bookmarks().toggle(2, 21, 29);
        QVERIFY(!fixture.bookmarks().isMarked(2, 21));
        fixture.bookmarks().remove(1, 1);
        QCOMPARE(fixture.bookmarks().rowCount(), 0);
    }

    // A disk that refuses the file: the marks stay for this run, and the reader is told once
    // that they will not be kept.
    void marksThatCannotBeSavedStayAndAreToldOnce() {
        BookmarksFixture fixture;
        // The model is created before the path is blocked, so only the later writes meet the
        // obstacle.
        fixture.bookmarks();
        // A directory made at the file's path makes every write of the bookmarks file fail.
        QVERIFY(QDir().mkpath(fixture.app.documentPath(QStringLiteral("bookmarks.json"))));
        const auto &localization = fixture.app.container().read(localizationServiceProvider);
        QSignalSpy toasts(&fixture.app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        LogCapture log;

        fixture.bookmarks().toggle(1, 1, 7);
        fixture.bookmarks().toggle(2, 21, 29);
        // Each toggle tries a write and logs one failure, two in all; `QTRY_COMPARE` waits until
        // both lines appear.
        QTRY_COMPARE(log.lines().filter(QStringLiteral("Cannot write the bookmarks file")).size(),
                     2);

        // Two failed writes still give a single toast.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(),
                 localization.text(QStringLiteral("Settings_not_saved")));
        QVERIFY(fixture.bookmarks().isMarked(1, 1));
        QVERIFY(fixture.bookmarks().isMarked(2, 21));
        QCOMPARE(fixture.bookmarks().rowCount(), 2);
    }

    void labels_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("firstVerse");
        QTest::addColumn<int>("lastVerse");
        QTest::addColumn<QString>("label");
        QTest::newRow("several verses") << 2 << 21 << 29 << "第2章 黄牛章 第21至29节";
        QTest::newRow("one verse") << 2 << 255 << 255 << "第2章 黄牛章 第255节";
        // A last verse of 0 gives the same single-verse label as 255 to 255.
        QTest::newRow("last verse not known") << 2 << 255 << 0 << "第2章 黄牛章 第255节";
        QTest::newRow("uneven spaces in the title") << 3 << 1 << 9 << "第3章 伊姆兰的家属 第1至9节";
        QTest::newRow("title in brackets") << 5 << 1 << 5 << "第5章 筵席（马以代）章 第1至5节";
    }
    void labels() {
        QFETCH(int, chapter);
        QFETCH(int, firstVerse);
        QFETCH(int, lastVerse);
        QFETCH(QString, label);
        // The fourth field is left empty; only the chapter and verse numbers are compared.
        QCOMPARE(BookmarksModel::label({chapter, firstVerse, lastVerse, {}}), label);
    }

    // Bookmarks name a chapter and a verse: after an update that numbers the ranges anew they
    // still open the range that holds their verse.
    void opensTheRangeThatHoldsTheVerse_data() {
        QTest::addColumn<int>("firstVerse");
        QTest::addColumn<QString>("contentUpdate");
        QTest::addColumn<QStringList>("navigation");
        // Range ids are moved by 1000 in all three tables together, so range 4 becomes 1004 and
        // the tables still agree.
        const QString renumbered = QStringLiteral(
            "UPDATE ranges SET id = id + 1000; UPDATE ayas SET range_id = range_id + 1000;"
            "UPDATE language_range SET range_id = range_id + 1000;");
        QTest::newRow("the range it marked") << 21 << QString() << QStringList{"push /range 4"};
        // Verse 22 is not the range's first verse, yet it opens the same range 4 as verse 21.
        QTest::newRow("a verse inside a range") << 22 << QString() << QStringList{"push /range 4"};
        QTest::newRow("ranges numbered anew")
            << 21 << renumbered << QStringList{"push /range 1004"};
        // Once verse 21 of chapter 2 is deleted, no range holds it, so nothing is pushed and a
        // warning is expected.
        QTest::newRow("a verse the content no longer has")
            << 21 << QStringLiteral("DELETE FROM ayas WHERE sura_id = 2 AND \"index\" = 21;")
            << QStringList{};
    }
    void opensTheRangeThatHoldsTheVerse() {
        QFETCH(int, firstVerse);
        QFETCH(QString, contentUpdate);
        QFETCH(QStringList, navigation);
        BookmarksFixture fixture;
        fixture.bookmarks().toggle(2, firstVerse, 29);
        // The restart happens only after a content change, so the app reads the changed database.
        if (!contentUpdate.isEmpty()) {
            executeSql(fixture.app.documentPath(QStringLiteral("main.db")), contentUpdate);
            fixture.restart();
        }

        // The warning is expected only in the row with no navigation; in every other row it would
        // be unexpected.
        if (navigation.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("a verse the content does not have"));
        awaitTask(fixture.bookmarks().openRange(2, firstVerse));

        QCOMPARE(fixture.navigator.calls, navigation);
    }
};

QTEST_GUILESS_MAIN(TestBookmarksProvider)
#include "tst_bookmarks_provider.moc"
