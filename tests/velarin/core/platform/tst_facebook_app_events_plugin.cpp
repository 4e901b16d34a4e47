/*
 * Tests the Facebook App Events plug-in against a local HTTP server. Each test builds a plug-in
 * for a temporary installation with pluginFor, drives it through handle, and checks the
 * form-encoded POSTs the server recorded. Storage is initialized before the plug-in is built, and
 * the anonymous id it sends is kept there. The tests cover the activation request's fields, the id
 * surviving restarts, unknown methods, and failures being logged once without the client token.
 */
#include "core/network/request_error.h"
#include "core/platform/facebook_app_events_plugin.h"
#include "core/services/facebook_analytics_service.h"
#include "core/services/storage_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using namespace velarin;
using namespace velarin::testing;

namespace {

const QString clientToken = QStringLiteral("s3cr3t-client-token");

// The plug-in of one start of `app`, once its settings are loaded, as the start-up does.
std::unique_ptr<FacebookAppEventsPlugin>
pluginFor(TemporaryApp &app, const QUrl &endpoint,
          std::chrono::milliseconds timeout = FacebookAppEventsPlugin::defaultTimeout) {
    auto &storage = app.container().read(storageServiceProvider);
    awaitTask(storage.initialize());
    return std::make_unique<FacebookAppEventsPlugin>(
        endpoint.toString(), FacebookAppEventsPlugin::Account{"4242", clientToken}, storage,
        timeout);
}

QString formField(const RecordedRequest &request, const char *name) {
    // The body is parsed as a URL query and fully decoded, so percent-encoded JSON and the "|" in
    // the token compare as plain text.
    return QUrlQuery(QString::fromLatin1(request.body)).queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

class TestFacebookAppEventsPlugin : public QObject {
    Q_OBJECT

    TestHttpServer m_server;

    // The anonymous id of the activation event `app` sends at its next start.
    QString anonymousIdSentBy(TemporaryApp &app) {
        // The plug-in appends the account and "/activities" to its endpoint: "/ids" becomes
        // "/ids/4242/activities".
        m_server.serve("/ids/4242/activities", TestReply::json(R"({"success":true})"));
        auto plugin = pluginFor(app, m_server.url("/ids"));
        awaitTask(plugin->handle("logEvent", {{"name", "fb_mobile_activate_app"}}));
        // The server is shared across calls in one test and keeps earlier requests, so only the
        // newest one is read.
        return formField(m_server.requests().last(), "anon_id");
    }

private slots:
    void postsTheActivationEventForTheAccount() {
        m_server.serve("/v17.0/4242/activities", TestReply::json(R"({"success":true})"));
        TemporaryApp app;
        auto plugin = pluginFor(app, m_server.url("/v17.0"));
        // Tracking is turned on first, so the event below carries "1" in both tracking fields.
        awaitTask(
            plugin->handle("setAdvertiserTracking", {{"enabled", true}, {"collectId", true}}));
        awaitTask(plugin->handle("logEvent", {{"name", "fb_mobile_activate_app"}}));

        const RecordedRequest request = m_server.requests().last();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.target, "/v17.0/4242/activities");
        QCOMPARE(request.contentType, "application/x-www-form-urlencoded");
        const auto field = [&request](const char *name) { return formField(request, name); };
        QCOMPARE(field("event"), "CUSTOM_APP_EVENTS");
        QCOMPARE(QJsonDocument::fromJson(field("custom_events").toUtf8()),
                 QJsonDocument::fromJson(R"([{"_eventName":"fb_mobile_activate_app"}])"));
        QCOMPARE(field("advertiser_tracking_enabled"), "1");
        QCOMPARE(field("application_tracking_enabled"), "1");
        // Only the prefix is fixed; the next test checks that the rest differs between
        // installations.
        QVERIFY(field("anon_id").startsWith("XZ"));
        // The account id and the client token are joined by "|".
        QCOMPARE(field("access_token"), "4242|" + clientToken);
    }

    void anInstallationKeepsItsAnonymousIdAcrossStarts() {
        TemporaryApp app;
        const QString first = anonymousIdSentBy(app);
        QVERIFY(first.startsWith("XZ"));
        // The restart keeps the same storage, so the second start reads the id kept by the first.
        app.restart();
        QCOMPARE(anonymousIdSentBy(app), first);
        QCOMPARE(app.container()
                     .read(storageServiceProvider)
                     .read<QString>(FacebookAppEventsPlugin::anonymousIdKey()),
                 first);

        // A separate installation has its own storage and must get a different id.
        TemporaryApp otherInstallation;
        QVERIFY(anonymousIdSentBy(otherInstallation) != first);
    }

    void anUnknownMethodIsNotImplemented() {
        TemporaryApp app;
        auto plugin = pluginFor(app, m_server.url());
        // The plug-in has no handler for logPurchase, so handle must throw MissingPluginError.
        QVERIFY_THROWS_EXCEPTION(MissingPluginError, awaitTask(plugin->handle("logPurchase", {})));
    }

    // Three failures: an HTTP 400 with an error body, a refused connection, and a reply that
    // stalls before its headers and can only end by timeout.
    void aFailedPostIsLoggedWithoutTheToken_data() {
        QTest::addColumn<QUrl>("endpoint");
        m_server.serve(
            "/rejecting/4242/activities",
            TestReply::json(R"({"error":{"message":"Invalid OAuth access token"}})", 400));
        QTest::newRow("endpoint rejects") << m_server.url("/rejecting");
        QTest::newRow("endpoint refused") << TestHttpServer::refusedUrl();
        m_server.serve("/silent/4242/activities",
                       TestReply::json("{}").withFault(TestReply::Fault::StallBeforeHeaders));
        QTest::newRow("endpoint never answers") << m_server.url("/silent");
    }

    void aFailedPostIsLoggedWithoutTheToken() {
        QFETCH(QUrl, endpoint);
        LogCapture log;
        MethodChannel channel(QString::fromLatin1(FacebookAppEventsPlugin::channelName));
        TemporaryApp app;
        // The 500 ms timeout lets the stalled row fail well inside the 5000 ms wait below.
        channel.setHandler(pluginFor(app, endpoint, std::chrono::milliseconds(500)));
        FacebookAnalyticsService analytics(channel);
        bool done = false;
        // done is set when initialize finishes, whether it succeeded or failed.
        QCoro::connect(analytics.initialize(), this, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        // There must be exactly one log line, and neither the error text nor the echoed 400 body
        // may reveal the token.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("Failed to initialize Facebook App Events: "));
        QVERIFY(!log.contains(clientToken));
    }
};

QTEST_GUILESS_MAIN(TestFacebookAppEventsPlugin)
#include "tst_facebook_app_events_plugin.moc"
