#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "loader.h"
#include "support/await_task.h"
#include "support/temporary_app.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using namespace std::chrono_literals;
using velarin::testing::TemporaryApp;

class TestLoader : public QObject {
    Q_OBJECT

private slots:
    void firstStartFinishesWithTheDatabaseInPlace() {
        TemporaryApp app;
        Loader loader(app.container(), 0ms);
        awaitTask(loader.initialize());
        QVERIFY(QFile::exists(app.documentPath(QStringLiteral("main.db"))));
        auto &storage = app.container().read(storageServiceProvider);
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);
        QCOMPARE(app.container().read(localizationServiceProvider).text("Quran_tafsir"),
                 "古兰经注释");
    }

    void nothingStartsBeforeTheFixedPause() {
        TemporaryApp app;
        Loader loader(app.container());
        bool finished = false;
        QElapsedTimer clock;
        clock.start();
        QCoro::connect(loader.initialize(), this, [&] { finished = true; });
        QTest::qWait(2000);
        QVERIFY(!finished);
        QVERIFY(!QFile::exists(app.documentPath(QStringLiteral("main.db"))));
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY(clock.elapsed() >= Loader::startupPause.count());
    }
};

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
