/*
 * Checks how FacebookAnalyticsService start-up talks to a MethodChannel and what it logs. Each
 * test builds an AnalyticsRun and may install a RecordingHandler on it. It then runs initialize to
 * completion through awaitTask and compares the recorded calls and the lines LogCapture caught.
 * Gate lets a test hold the setAdvertiserTracking call until after initialize has returned, which
 * shows that the call is not awaited and that its later failure goes unlogged. The last test
 * checks that facebookAppEventsChannel installs a handler only when both an app id and a client
 * token are given.
 */
#include "core/platform/facebook_app_events_plugin.h"
#include "core/platform/method_channel.h"
#include "core/providers/provider_container.h"
#include "core/services/facebook_analytics_service.h"
#include "core/services/path_service.h"
#include "core/services/storage_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/test_http_server.h"

#include <QCoro/QCoroSignal>
#include <QTemporaryDir>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

using Call = std::pair<QString, QVariantMap>;

// Holds a call back until it is opened; `passed` once the held call has gone on.
class Gate : public QObject {
    Q_OBJECT
public:
    // Set by the handler only after the gate opened, just before it throws; the test polls it to
    // know the held call has resumed.
    bool passed = false;
signals:
    void opened();
};

// Records every call; fails "logEvent" when asked to, and holds "setAdvertiserTracking" at the
// gate, when given one, then fails it.
class RecordingHandler : public MethodCallHandler {
public:
    RecordingHandler(QList<Call> &calls, bool failLogEvent, Gate *gate)
        : m_calls(calls), m_failLogEvent(failLogEvent), m_gate(gate) {}

    // Each call is appended before any waiting, so a call still held at the gate already shows in
    // the list.
    QCoro::Task<QVariant> handle(QString method, QVariantMap arguments) override {
        m_calls.append({method, arguments});
        if (method == QLatin1String("setAdvertiserTracking") && m_gate) {
            // Suspends this handler until opened is emitted.
            co_await qCoro(m_gate, &Gate::opened);
            m_gate->passed = true;
            throw Failure(QStringLiteral("late tracking failure"));
        }
        if (method == QLatin1String("logEvent") && m_failLogEvent)
            throw Failure(QStringLiteral("plug-in refused"));
        co_return QVariant();
    }

private:
    // A reference into the run's list; AnalyticsRun declares calls before channel, so the channel
    // and its handler are destroyed first.
    QList<Call> &m_calls;
    bool m_failLogEvent;
    Gate *m_gate;
};

// The analytics channel of one run, with the calls its handler saw.
struct AnalyticsRun {
    QList<Call> calls;
    MethodChannel channel{QStringLiteral("velarin/facebook_app_events")};

    // A temporary service is built for each call; awaitTask blocks until initialize has finished.
    void initialize() { awaitTask(FacebookAnalyticsService(channel).initialize()); }
    void answerWith(bool failLogEvent, Gate *gate = nullptr) {
        channel.setHandler(std::make_unique<RecordingHandler>(calls, failLogEvent, gate));
    }
};

// Start-up wrote exactly one line, and it tells `keyWords`.
bool loggedOnce(const LogCapture &log, const QStringList &keyWords) {
    const QStringList lines = log.lines();
    // Exactly one line: a second line, such as one for the late tracking failure, fails the check.
    return lines.size() == 1 && lines.first().contains(logLineWith(keyWords));
}

} // namespace

class TestFacebookAnalyticsService : public QObject {
    Q_OBJECT

private slots:
    void withoutAHandlerStartUpGoesOn() {
        LogCapture log;
        // answerWith is never called, so the channel has no handler to answer.
        AnalyticsRun().initialize();
        QVERIFY2(loggedOnce(log, {"Failed", "logEvent", "velarin/facebook_app_events"}),
                 qPrintable(log.lines().join('\n')));
    }

    void sendsTrackingThenTheActivationEvent() {
        LogCapture log;
        AnalyticsRun run;
        run.answerWith(false);
        run.initialize();
        const QList<Call> expected{
            {"setAdvertiserTracking", {{"enabled", true}, {"collectId", true}}},
            {"logEvent", {{"name", "fb_mobile_activate_app"}}},
        };
        QCOMPARE(run.calls, expected);
        QVERIFY2(loggedOnce(log, {"initialized"}), qPrintable(log.lines().join('\n')));
    }

    void aFailedEventIsLoggedNotThrown() {
        LogCapture log;
        AnalyticsRun run;
        run.answerWith(true);
        run.initialize();
        QVERIFY2(loggedOnce(log, {"Failed", "plug-in refused"}),
                 qPrintable(log.lines().join('\n')));
    }

    void trackingIsNotAwaitedAndItsLateFailureUnreported() {
        LogCapture log;
        Gate gate;
        AnalyticsRun run;
        run.answerWith(false, &gate);
        run.initialize();
        // Both calls are recorded while tracking is still held, so initialize returned without
        // waiting for it.
        QCOMPARE(run.calls.size(), 2);
        emit gate.opened();
        // QTRY_VERIFY keeps spinning the event loop until the resumed handler has thrown.
        QTRY_VERIFY(gate.passed); // the held call resumes from the event loop
        QVERIFY2(loggedOnce(log, {"initialized"}), qPrintable(log.lines().join('\n')));
    }

    void handlerIsRegisteredOnlyWithAnAccount_data() {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QString>("clientToken");
        QTest::addColumn<bool>("answered");
        const QString id = QStringLiteral("1234");
        const QString token = QStringLiteral("c0ffee");
        QTest::newRow("neither") << QString() << QString() << false;
        QTest::newRow("id only") << id << QString() << false;
        QTest::newRow("token only") << QString() << token << false;
        QTest::newRow("both") << id << token << true;
    }
    void handlerIsRegisteredOnlyWithAnAccount() {
        QTemporaryDir documents; // the plug-in keeps its settings there
        ProviderContainer container;
        container.overrideWith(pathServiceProvider, std::make_unique<PathService>(
                                                        documents.path(), QStringLiteral(":/")));
        QFETCH(QString, appId);
        QFETCH(QString, clientToken);
        QFETCH(bool, answered);
        const auto channel =
            facebookAppEventsChannel(TestHttpServer::refusedUrl().toString(), {appId, clientToken},
                                     container.read(storageServiceProvider));
        QCOMPARE(channel->name(), "velarin/facebook_app_events");
        // Of the four rows, only the one with both an id and a token gets a handler.
        QCOMPARE(channel->hasHandler(), answered);
    }
};

QTEST_GUILESS_MAIN(TestFacebookAnalyticsService)
#include "tst_facebook_analytics_service.moc"
