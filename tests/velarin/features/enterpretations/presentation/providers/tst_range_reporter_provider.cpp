/*
 * Tests rangeReporterProvider, which posts a reader's note on a range to the backend's /api/note
 * and turns the answer into a state of loading, sent and a localized error message. Most tests run
 * a TestHttpServer and a TemporaryApp whose DioService points at it, set up through
 * connectBackend. The last test uses a RecordedApp, where the report goes to the recorded range
 * repository. send returns a task the test awaits, while submit only starts the post. The tests
 * cover the request body, how each kind of answer maps to a message, network failure, the timeout,
 * which messages are kept, and what happens once the holder is gone.
 */
#include "core/services/dio_service.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/presentation/providers/range_reporter_provider.h"
#include "support/await_task.h"
#include "support/dispose_while_held.h"
#include "support/recorded_app.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::TemporaryApp;
using velarin::testing::TestHttpServer;
using velarin::testing::TestReply;

namespace {

// An installation whose backend is `backend` + "/api", with its texts loaded.
void connectBackend(TemporaryApp &app, const QUrl &backend,
                    std::chrono::milliseconds noteTimeout = DioService::defaultNoteTimeout) {
    auto &container = app.container();
    // The container's DioService is replaced before anything reads it, so the reporter posts to
    // the test server. The note timeout is passed on so that one test can shorten it.
    container.overrideWith(
        dioServiceProvider,
        std::make_unique<DioService>(backend.toString() + QStringLiteral("/api"), noteTimeout));
    // Awaited so localized() returns the same texts the provider puts into errorMessage.
    awaitTask(container.read(localizationServiceProvider).initialize());
}

// Looks a key up in the app's own localization service, so expected messages follow the loaded
// texts and are not copied into the test.
QString localized(TemporaryApp &app, const char *key) {
    return app.container().read(localizationServiceProvider).text(QLatin1String(key));
}

} // namespace

class TestRangeReporterProvider : public QObject {
    Q_OBJECT

private slots:
    // send takes the e-mail, the name and the note. An empty name is still posted, as "". The body
    // is compared byte for byte, so the order of the fields is part of the contract.
    void theNoteIsPostedWithItsFieldsInOrder() {
        TestHttpServer server;
        server.serve(QStringLiteral("/api/note"), TestReply::json("{}", 201));
        TemporaryApp app;
        connectBackend(app, server.url());
        auto reporter = app.container().watch(rangeReporterProvider, qint64(12));
        awaitTask(reporter->send(QStringLiteral("a@b.cn"), QString(), QStringLiteral("第3节有误")));

        QCOMPARE(server.requestCount(QStringLiteral("/api/note")), 1);
        const auto request = server.requests().constLast();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.body,
                 QStringLiteral(
                     R"({"range_id":12,"user_name":"","user_email":"a@b.cn","note":"第3节有误"})")
                     .toUtf8());
        // A 201 answer counts as sent: not loading, sent, and no message.
        QCOMPARE(reporter->state(), (RangeReporterState{false, true, std::nullopt}));
    }

    // Any 2xx answer means sent, whatever its body or content type. A rejection picks a message
    // from the field it names: the name wins over the note, and a 400 whose field holds a string
    // still counts. A plain-text message, no known field, broken JSON or a 500 page all give the
    // general failure.
    void answersBecomeTheDialogsMessages_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // An empty key means the row expects the note to be sent.
        QTest::addColumn<QString>("messageKey"); // empty: sent
        const QByteArray json = "application/json";
        QTest::newRow("200 with any body")
            << 200 << QByteArray("text/html") << QByteArray("ok") << QString();
        QTest::newRow("2xx claiming JSON without any")
            << 201 << json << QByteArray("<html>saved</html>") << QString();
        QTest::newRow("e-mail rejected")
            << 422 << json << QByteArray(R"({"message":{"user_email":["x"]}})") << "Err_email";
        QTest::newRow("name and note rejected")
            << 422 << json << QByteArray(R"({"message":{"note":["x"],"user_name":["y"]}})")
            << "Err_name";
        QTest::newRow("note rejected")
            << 400 << json << QByteArray(R"({"message":{"note":"x"}})") << "Err_note";
        QTest::newRow("message as text")
            << 422 << json << QByteArray(R"({"message":"invalid"})") << "Note_send_failed";
        QTest::newRow("no field named")
            << 422 << json << QByteArray(R"({"message":{"range_id":1}})") << "Note_send_failed";
        QTest::newRow("rejection claiming JSON without any")
            << 422 << json << QByteArray(R"({"message":{"note")") << "Note_send_failed";
        QTest::newRow("server error page") << 500 << QByteArray("text/html")
                                           << QByteArray("<html>oops</html>") << "Note_send_failed";
    }
    void answersBecomeTheDialogsMessages() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, messageKey);
        TestHttpServer server;
        server.serve(QStringLiteral("/api/note"), TestReply::bytes(body, contentType, status));
        TemporaryApp app;
        connectBackend(app, server.url());
        auto reporter = app.container().watch(rangeReporterProvider, qint64(3));
        awaitTask(reporter->send(QStringLiteral("e"), QStringLiteral("n"), QStringLiteral("t")));

        QVERIFY(!reporter->state().loading);
        // sent is true exactly in the rows that expect no message.
        QCOMPARE(reporter->state().sent, messageKey.isEmpty());
        if (messageKey.isEmpty())
            QCOMPARE(reporter->state().errorMessage, std::nullopt);
        else
            QCOMPARE(reporter->state().errorMessage, localized(app, qPrintable(messageKey)));
    }

    // Nothing answers at the refused URL, so the post fails and the general message is shown.
    void withoutNetworkTheSendFails() {
        TemporaryApp app;
        connectBackend(app, TestHttpServer::refusedUrl());
        auto reporter = app.container().watch(rangeReporterProvider, qint64(3));
        awaitTask(reporter->send(QString(), QString(), QString()));
        QCOMPARE(reporter->state().errorMessage, localized(app, "Note_send_failed"));
        QVERIFY(!reporter->state().sent);
    }

    // A backend that takes the note and never answers: the dialog gets its buttons back.
    void anUnansweredNoteFailsAtItsTimeout() {
        TestHttpServer server;
        server.serve(QStringLiteral("/api/note"),
                     TestReply::json("{}").withFault(TestReply::Fault::StallBeforeHeaders));
        TemporaryApp app;
        connectBackend(app, server.url(), std::chrono::milliseconds(500));
        auto reporter = app.container().watch(rangeReporterProvider, qint64(3));
        reporter->submit(QString(), QString(), QStringLiteral("第3节有误"));
        QVERIFY(reporter->state().loading);
        QTRY_VERIFY_WITH_TIMEOUT(!reporter->state().loading, 5000);
        QCOMPARE(reporter->state().errorMessage, localized(app, "Note_send_failed"));
        QVERIFY(!reporter->state().sent);
    }

    // The first send ends with Err_email; even an empty user_email list selects it. After the
    // server switches to success, the lambda records every state the second send emits. There are
    // exactly two, and the old message stays in both: while loading and after sent.
    void anEarlierMessageStaysWhileTheNextSendRunsAndAfterItSucceeds() {
        TestHttpServer server;
        server.serve(QStringLiteral("/api/note"),
                     TestReply::json(R"({"message":{"user_email":[]}})", 422));
        TemporaryApp app;
        connectBackend(app, server.url());
        auto reporter = app.container().watch(rangeReporterProvider, qint64(3));
        awaitTask(reporter->send(QStringLiteral("bad"), QString(), QString()));
        const QString firstMessage = localized(app, "Err_email");
        QCOMPARE(reporter->state().errorMessage, firstMessage);

        server.serve(QStringLiteral("/api/note"), TestReply::json("{}"));
        QList<RangeReporterState> seen;
        connect(reporter.get(), &RangeReporterProvider::stateChanged, this,
                [&] { seen << reporter->state(); });
        awaitTask(reporter->send(QStringLiteral("good@b.cn"), QString(), QString()));
        QCOMPARE(seen, (QList<RangeReporterState>{{true, false, firstMessage},
                                                  {false, true, firstMessage}}));
    }

    void aDialogOpenedAgainStartsAfresh() {
        TestHttpServer server;
        server.serve(QStringLiteral("/api/note"),
                     TestReply::json(R"({"message":{"note":1}})", 422));
        TemporaryApp app;
        connectBackend(app, server.url());
        auto reporter = app.container().watch(rangeReporterProvider, qint64(3));
        awaitTask(reporter->send(QString(), QString(), QString()));
        QVERIFY(reporter->state().errorMessage);
        // Dropping the only holder ends the provider's state, so a new watch starts from the
        // default state rather than keeping the old error.
        reporter.reset();
        QCOMPARE(app.container().watch(rangeReporterProvider, qint64(3))->state(),
                 RangeReporterState());
    }

    // The request is not cancelled: its answer arrives after the holder has gone and is dropped.
    void aDialogClosedWhileSendingDropsTheAnswer() {
        // The repository records the report and holds its answer, so the holder can be disposed
        // while the post is running.
        testing::RecordedApp app(testing::Content::Fixture);
        QVERIFY(testing::disposeWhileHeld(app, app.ranges(), rangeReporterProvider, qint64(12),
                                          [](RangeReporterProvider &reporter) {
                                              reporter.submit(QStringLiteral("a@b.cn"), QString(),
                                                              QStringLiteral("第3节有误"));
                                          }));
        // One report for range 12 is recorded: closing the dialog sends nothing extra.
        QCOMPARE(app.ranges().requests, QStringList{"report 12"});
        // The dropped answer left nothing behind: a new holder starts from the default state.
        QCOMPARE(app.container().watch(rangeReporterProvider, qint64(12))->state(),
                 RangeReporterState());
    }
};

QTEST_GUILESS_MAIN(TestRangeReporterProvider)
#include "tst_range_reporter_provider.moc"
