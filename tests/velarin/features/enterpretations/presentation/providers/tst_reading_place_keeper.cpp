#include "core/services/navigation_service.h"
#include "core/services/storage_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/providers/reading_place_keeper.h"
#include "support/await_task.h"
#include "support/recording_navigator.h"
#include "support/temporary_app.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace velarin;
using namespace velarin::testing;

namespace {

constexpr int saveDelayMs = 40;
const QString placeKey = QStringLiteral("last_reading_place");

// The shipped content with a recording navigator, and a keeper that stores after a short pause.
struct KeeperFixture {
    TemporaryApp app;
    RecordingNavigator navigator;
    std::optional<ReadingPlaceKeeper> keeper;

    KeeperFixture() {
        app.installBundledDatabase();
        start();
    }

    StorageService &storage() { return app.container().read(storageServiceProvider); }
    NavigationService &navigation() { return app.container().read(navigationServiceProvider); }

    void start() {
        awaitTask(storage().initialize());
        navigation().registerNavigators(&navigator, &navigator);
        keeper.emplace(storage(), app.container().read(rangeRepositoryProvider), navigation(),
                       saveDelayMs);
    }

    // Quits and starts the same installation again.
    void restart() {
        keeper.reset();
        app.restart();
        navigator.calls.clear();
        navigator.routes.clear();
        start();
    }

    QString stored() { return storage().read<QString>(placeKey, QString()); }
};

} // namespace

class TestReadingPlaceKeeper : public QObject {
    Q_OBJECT

private slots:
    // The place is stored once it has stayed put for a moment, the last of a quick series only,
    // and the next start offers it.
    void aPlaceIsStoredAfterAPauseAndOfferedAtTheNextStart() {
        KeeperFixture fixture;
        QVERIFY(!fixture.keeper->offered());
        fixture.keeper->noteChapterPlace(2, 6, 7);
        fixture.keeper->noteChapterPlace(2, 8, 20);
        fixture.keeper->noteChapterPlace(2, 21, 29);
        QCOMPARE(fixture.stored(), QString());
        QTRY_COMPARE(fixture.stored(), QStringLiteral("chapter 2:21-29"));

        fixture.restart();
        QVERIFY(fixture.keeper->offered());
        QCOMPARE(fixture.keeper->offerLabel(), QStringLiteral("第2章 黄牛章 第21至29节"));
    }

    // Quitting stores the place noted last, without waiting for the pause.
    void aPlaceNotedJustBeforeQuittingIsStored() {
        KeeperFixture fixture;
        fixture.keeper->noteRangePage(3, 1, 9);
        fixture.restart();
        QCOMPARE(fixture.stored(), QStringLiteral("range 3:1-9"));
        QCOMPARE(fixture.keeper->offerLabel(), QStringLiteral("第3章 伊姆兰的家属 第1至9节"));
    }

    // The offer stays while the reader reads the first page, and goes at their first move.
    void theOfferGoesWhenTheReaderNavigates() {
        KeeperFixture fixture;
        fixture.keeper->noteChapterPlace(2, 21, 29);
        fixture.restart();
        QSignalSpy changes(&*fixture.keeper, &ReadingPlaceKeeper::offerChanged);
        fixture.keeper->noteChapterPlace(1, 1, 7);
        QVERIFY(fixture.keeper->offered());
        fixture.navigation().pushNamed(QStringLiteral("/search"), QStringLiteral("真主"));
        QVERIFY(!fixture.keeper->offered());
        QCOMPARE(changes.size(), 1);
    }

    // A place in a chapter opens the chapter at the place's range; a range page opens on top of
    // its chapter, found by its verse, so it survives ranges numbered anew.
    void takingTheOfferOpensThePlace_data() {
        QTest::addColumn<bool>("onRangePage");
        QTest::addColumn<QString>("contentUpdate");
        QTest::addColumn<QStringList>("navigation");
        const QString renumbered = QStringLiteral(
            "UPDATE ranges SET id = id + 1000; UPDATE ayas SET range_id = range_id + 1000;"
            "UPDATE language_range SET range_id = range_id + 1000;");
        QTest::newRow("a chapter") << false << QString() << QStringList{"replace /chapter 2:21"};
        QTest::newRow("a range page")
            << true << QString() << QStringList{"replace /chapter 2:21", "push /range 4"};
        QTest::newRow("a range page, ranges numbered anew")
            << true << renumbered << QStringList{"replace /chapter 2:21", "push /range 1004"};
        QTest::newRow("a range page whose verse has gone")
            << true << QStringLiteral("DELETE FROM ayas WHERE sura_id = 2 AND \"index\" = 21;")
            << QStringList{};
    }
    void takingTheOfferOpensThePlace() {
        QFETCH(bool, onRangePage);
        QFETCH(QString, contentUpdate);
        QFETCH(QStringList, navigation);
        KeeperFixture fixture;
        if (onRangePage)
            fixture.keeper->noteRangePage(2, 21, 29);
        else
            fixture.keeper->noteChapterPlace(2, 21, 29);
        if (!contentUpdate.isEmpty())
            executeSql(fixture.app.documentPath(QStringLiteral("main.db")), contentUpdate);
        fixture.restart();

        if (navigation.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("a verse the content does not"));
        fixture.keeper->takeOffer();
        QVERIFY(!fixture.keeper->offered());
        if (navigation.isEmpty())
            QTest::qWait(100);
        QTRY_COMPARE(fixture.navigator.calls, navigation);
        // The chapter opens at once at the place's range.
        if (!navigation.isEmpty())
            QVERIFY(fixture.navigator.routes.first().atPlace);
    }

    // With the switch on, the start opens the last place itself and offers nothing; the start
    // page is never offered; the switch is remembered.
    void startingAtTheLastPlace_data() {
        QTest::addColumn<bool>("openAtStart");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QStringList>("navigation");
        QTest::newRow("offered") << false << 2 << true << QStringList{};
        QTest::newRow("opened") << true << 2 << false << QStringList{"replace /chapter 2:21"};
        QTest::newRow("the start page, offered") << false << 1 << false << QStringList{};
        QTest::newRow("the start page, opened") << true << 1 << false << QStringList{};
    }
    void startingAtTheLastPlace() {
        QFETCH(bool, openAtStart);
        QFETCH(int, chapter);
        QFETCH(bool, offered);
        QFETCH(QStringList, navigation);
        KeeperFixture fixture;
        fixture.keeper->setOpenAtStart(openAtStart);
        fixture.keeper->noteChapterPlace(chapter, chapter == 1 ? 1 : 21, 29);
        fixture.restart();
        QCOMPARE(fixture.keeper->openAtStart(), openAtStart);
        QCOMPARE(fixture.keeper->offered(), offered);
        fixture.keeper->openLastPlaceIfChosen();
        QCOMPARE(fixture.navigator.calls, navigation);
    }
};

QTEST_GUILESS_MAIN(TestReadingPlaceKeeper)
#include "tst_reading_place_keeper.moc"
