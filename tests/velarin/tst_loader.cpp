#include "core/errors/failure.h"
#include "core/platform/facebook_app_events_plugin.h"
#include "core/services/dio_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "loader.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using namespace std::chrono_literals;
using velarin::testing::LogCapture;
using velarin::testing::TemporaryApp;
using velarin::testing::TestHttpServer;
using velarin::testing::TestReply;

namespace {

// The three ways a start-up step can end, one per row of the last test.
enum class Outcome { Succeeds, FailsWithAnError, FailsWithANonStandardException };

// A start-up step of a service that answers after a wait, as the real ones do, with `outcome`.
QCoro::Task<> serviceStep(Outcome outcome, bool &finished) {
    // The wait makes the step finish asynchronously, so the UI callback could only observe
    // finished as true if it runs after the step.
    co_await QCoro::sleepFor(10ms);
    finished = true;
    if (outcome == Outcome::FailsWithAnError)
        throw DatabaseError(QStringLiteral("settings store unreadable"));
    if (outcome == Outcome::FailsWithANonStandardException)
        throw 42;
}

// The analytics of the account 4242, posted to `endpoint`.
void useAnalyticsEndpoint(TemporaryApp &app, const QUrl &endpoint) {
    ProviderContainer &container = app.container();
    // Replaces the analytics channel with one posting to the test server, using the app's own
    // storage service.
    container.overrideWith(facebookAppEventsChannelProvider,
                           facebookAppEventsChannel(endpoint.toString(), {"4242", "token"},
                                                    container.read(storageServiceProvider)));
}

} // namespace

// Registered so Outcome can be a QTest data column.
Q_DECLARE_METATYPE(Outcome)

class TestLoader : public QObject {
    Q_OBJECT

private slots:
    void firstStartFinishesWithTheDatabaseInPlace() {
        TemporaryApp app;
        // A zero pause lets initialize end as soon as the services are ready.
        Loader loader(app.container(), 0ms);
        awaitTask(loader.initialize());
        QVERIFY(QFile::exists(app.documentPath(QStringLiteral("main.db"))));
        auto &storage = app.container().read(storageServiceProvider);
        // The stored version is read with 1 as the default, so 2 shows the shipped database was
        // recorded, not only copied.
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);
        QCOMPARE(app.container().read(localizationServiceProvider).text("Quran_tafsir"),
                 "古兰经注释");
    }

    void aTestStartPostsNoAnalytics() {
        LogCapture log;
        TemporaryApp app;
        Loader loader(app.container(), 0ms);
        awaitTask(loader.initialize());
        loader.reportActivation();
        // With no channel overridden, reporting the activation only logs that the channel has no
        // implementation; QTRY_VERIFY spins the event loop until the line appears.
        QTRY_VERIFY(
            log.contains("Failed to initialize Facebook App Events: No implementation found"));
    }

    // The analytics endpoint takes the event and never answers: start-up does not wait for it,
    // and sends it only once the UI has started.
    void theActivationIsSentAfterStartUpWithoutAWait() {
        TestHttpServer endpoint;
        endpoint.serve("/v17.0/4242/activities",
                       TestReply::json("{}").withFault(TestReply::Fault::StallBeforeHeaders));
        TemporaryApp app;
        useAnalyticsEndpoint(app, endpoint.url("/v17.0"));
        Loader loader(app.container(), 0ms);
        bool finished = false;
        // QCoro::connect runs the callback when the task ends instead of blocking, so a stalled
        // request would show as a timeout here.
        QCoro::connect(loader.initialize(), this, [&] { finished = true; });
        QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
        // Nothing is posted before reportActivation, however long the endpoint stalls.
        QCOMPARE(endpoint.requestCount("/v17.0/4242/activities"), 0);
    }

    void theActivationIsReportedOnceTheUiHasStarted() {
        TestHttpServer endpoint;
        endpoint.serve("/v17.0/4242/activities", TestReply::json(R"({"success":true})"));
        TemporaryApp app;
        useAnalyticsEndpoint(app, endpoint.url("/v17.0"));
        LogCapture log;
        Loader loader(app.container(), 0ms);
        awaitTask(loader.initialize());
        // Start-up alone posts nothing; the one request appears only after reportActivation.
        QCOMPARE(endpoint.requestCount("/v17.0/4242/activities"), 0);
        loader.reportActivation();
        QTRY_VERIFY(log.contains("Facebook App Events initialized"));
        QCOMPARE(endpoint.requestCount("/v17.0/4242/activities"), 1);
    }

    // A backend that takes the update check and keeps it waiting, or answers it a few bytes at a
    // time, holds the start-up for at most ten seconds.
    void aSlowUpdateCheckHoldsTheStartForTenSecondsAtMost_data() {
        QTest::addColumn<TestReply>("answer");
        QTest::newRow("no answer")
            << TestReply::json("{}").withFault(TestReply::Fault::StallBeforeHeaders);
        // 4000 spaces keep the trickled reply long enough to outlast the ten-second limit.
        QTest::newRow("an answer trickling") << TestReply::json("{" + QByteArray(4000, ' ') + "}")
                                                    .withFault(TestReply::Fault::Trickle);
    }
    void aSlowUpdateCheckHoldsTheStartForTenSecondsAtMost() {
        QFETCH(TestReply, answer);
        TestHttpServer backend;
        backend.serve("/api/offline/check-database-updates", answer);
        TemporaryApp app;
        app.container().overrideWith(dioServiceProvider,
                                     std::make_unique<DioService>(backend.url("/api").toString()));
        Loader loader(app.container(), 0ms);
        bool finished = false;
        QCoro::connect(loader.initialize(), this, [&] { finished = true; });
        // Twelve seconds leaves a margin over the ten-second limit; the single request shows the
        // check is not retried.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 12000);
        QCOMPARE(backend.requestCount("/api/offline/check-database-updates"), 1);
    }

    // The services start during the pause, so that the UI can be built behind the splash; the
    // sequence still ends no earlier than the pause.
    void theServicesStartDuringTheFixedPause() {
        TemporaryApp app;
        Loader loader(app.container());
        qint64 readyAt = -1;
        bool finished = false;
        QElapsedTimer clock;
        clock.start();
        QCoro::connect(loader.initialize([&] { readyAt = clock.elapsed(); }), this,
                       [&] { finished = true; });
        QTRY_VERIFY_WITH_TIMEOUT(readyAt >= 0, 10000);
        // The ready callback fires before the pause ends, yet the sequence does not finish until
        // the full pause has passed.
        QVERIFY(readyAt < Loader::startupPause.count());
        QVERIFY(QFile::exists(app.documentPath(QStringLiteral("main.db"))));
        QVERIFY(!finished);
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY(clock.elapsed() >= Loader::startupPause.count());
    }

    // Services slower than the pause (a content download) end the sequence as soon as they are
    // ready, without waiting for a pause that is already over.
    void slowServicesEndTheSequenceAtOnce() {
        TemporaryApp app;
        // A 1 ms pause is over before the services are ready, so awaitTask returns once they
        // finish.
        Loader loader(app.container(), 1ms);
        bool ready = false;
        awaitTask(loader.initialize([&] { ready = true; }));
        QVERIFY(ready);
    }

    void theUiStartsOnceTheStepsEndEvenWhenOneFails_data() {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("logLines");
        QTest::newRow("steps succeed") << Outcome::Succeeds << QStringList();
        QTest::newRow("a service throws")
            << Outcome::FailsWithAnError
            << QStringList{"Start-up failed, starting the UI anyway: settings store unreadable"};
        QTest::newRow("a service throws something unknown")
            << Outcome::FailsWithANonStandardException
            << QStringList{"Start-up failed, starting the UI anyway: unknown error"};
    }

    void theUiStartsOnceTheStepsEndEvenWhenOneFails() {
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, logLines);
        LogCapture log;
        bool stepFinished = false;
        QList<bool> startsAfterTheStep;
        // The callback records whether the step had finished when the UI started; one true entry
        // shows it ran once and after the step, even when the step threw.
        awaitTask(startUiAfter(serviceStep(outcome, stepFinished),
                               [&] { startsAfterTheStep << stepFinished; }));
        QCOMPARE(startsAfterTheStep, QList<bool>{true});
        QCOMPARE(log.lines(), logLines);
    }
};

// A core application is created, giving the event loop that the timers, network replies and QTRY
// waits need.
QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
