/*
 * Drives DioService against a loopback TestHttpServer, then checks the requests the server
 * recorded and the HttpResponse or RequestError that came back. init builds a fresh DioService
 * rooted at the server's /api path before each test function, and cleanup destroys it, so no test
 * shares a service with another. Each test first tells the server what to answer at a path. It
 * then blocks on the request through awaitTask: getFrom is used where success is expected and
 * failureOf where failure is. The data-driven cases cover body decoding by content type, success
 * decided by status alone, failures that carry no response, and following five redirects but not
 * six.
 */
#include "core/network/request_error.h"
#include "core/services/dio_service.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;
using Fault = TestReply::Fault;
using namespace std::chrono_literals;

namespace {

// Long enough for any answer the test server gives on loopback.
constexpr auto answerTime = 10000ms;

// The error a request ends with; fails the test when it succeeds or fails otherwise.
RequestError failureOf(QCoro::Task<HttpResponse> task) {
    // awaitTask rethrows whatever the request threw; only RequestError is caught here, so any
    // other exception passes straight out to the caller.
    try {
        awaitTask(std::move(task));
    } catch (const RequestError &error) {
        return error;
    }
    // Reached only when the request succeeded; qFatal ends the whole test program, so the function
    // never falls off its end.
    qFatal("the request did not fail");
}

} // namespace

class TestDioService : public QObject {
    Q_OBJECT

    TestHttpServer m_server;
    std::unique_ptr<DioService> m_dio;

    HttpResponse getFrom(const QString &path) {
        // The server's absolute URL is used, so the request goes to the path as given and not
        // under the /api root; it waits at most answerTime.
        return awaitTask(m_dio->request({"GET", m_server.url(path)}, answerTime));
    }

private slots:
    void init() { m_dio = std::make_unique<DioService>(m_server.url("/api").toString()); }
    void cleanup() { m_dio.reset(); }

    void getAsksTheUpdateCheckPathWithItsParameters() {
        m_server.serve("/api/offline/check-database-updates", TestReply::json("{}"));
        // get takes only query parameters; the path comes from the service itself, and the
        // recorded target shows it below /api with version=2 appended.
        awaitTask(m_dio->get({{"version", "2"}}, answerTime));
        const RecordedRequest request = m_server.requests().last();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.target, "/api/offline/check-database-updates?version=2");
    }

    void postSendsTheFieldsAsJsonInTheirOrder() {
        m_server.serve("/api/note", TestReply::json("{\"ok\":true}", 201));
        const HttpResponse response = awaitTask(m_dio->post(
            {{"range_id", 12}, {"user_name", ""}, {"user_email", "a@b.c"}, {"note", "第\"2\"节"}}));
        QCOMPARE(response.status, 201);
        const RecordedRequest request = m_server.requests().last();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.target, "/api/note");
        QCOMPARE(request.contentType, "application/json");
        QCOMPARE(request.body, QByteArray("{\"range_id\":12,\"user_name\":\"\",\"user_email\":"
                                          "\"a@b.c\",\"note\":\"第\\\"2\\\"节\"}"));
    }

    void bodyIsDecodedByContentType_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariant>("expected"); // a QJsonValue for JSON, a QString for text
        // Wrapping JSON rows in a QVariant of QJsonValue lets the test tell them from text rows by
        // metatype alone.
        const auto json = [](const QJsonValue &value) { return QVariant::fromValue(value); };
        QTest::newRow("JSON object") << QByteArray("application/json") << QByteArray(R"({"a":1})")
                                     << json(QJsonObject{{"a", 1}});
        // The parameter after ';' must not stop the type from counting as JSON.
        QTest::newRow("JSON with a charset") << QByteArray("application/json; charset=utf-8")
                                             << QByteArray("[1,2]") << json(QJsonArray{1, 2});
        QTest::newRow("text/json scalar")
            << QByteArray("text/json") << QByteArray(R"("x")") << json(QJsonValue("x"));
        QTest::newRow("+json suffix")
            << QByteArray("application/problem+json") << QByteArray(R"({"detail":"x"})")
            << json(QJsonObject{{"detail", "x"}});
        QTest::newRow("HTML stays text")
            << QByteArray("text/html") << QByteArray(R"(<p>{"a":1}</p>)")
            << QVariant(R"(<p>{"a":1}</p>)");
        QTest::newRow("JSON-looking plain text stays text")
            << QByteArray("text/plain") << QByteArray(R"({"a":1})") << QVariant(R"({"a":1})");
        // An empty body under a JSON type decodes to an empty QString, not to a JSON value.
        QTest::newRow("empty JSON body is empty text")
            << QByteArray("application/json") << QByteArray() << QVariant(QString());
        QTest::newRow("malformed JSON stays text")
            << QByteArray("application/json") << QByteArray(R"({"a":)") << QVariant(R"({"a":)");
        // The literal is split because 'b' is a hex digit: a single "a\xffb" would read \xffb as
        // one escape instead of the byte 0xff followed by 'b'.
        QTest::newRow("malformed UTF-8 is replaced") << QByteArray("text/plain")
                                                     << QByteArray("a\xff"
                                                                   "b")
                                                     << QVariant(QStringLiteral("a\uFFFDb"));
    }

    void bodyIsDecodedByContentType() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QVariant, expected);
        m_server.serve("/decoded", TestReply::bytes(body, contentType));
        const HttpResponse response = getFrom("/decoded");
        // JSON rows must produce a QJsonValue body, and every other row a QString; std::get throws
        // if the variant holds the other kind.
        if (expected.metaType() == QMetaType::fromType<QJsonValue>()) {
            QVERIFY(response.hasJsonBody());
            QCOMPARE(std::get<QJsonValue>(response.body), expected.value<QJsonValue>());
        } else {
            QVERIFY(!response.hasJsonBody());
            QCOMPARE(std::get<QString>(response.body), expected.toString());
        }
    }

    // Whatever the body: an answer that claims JSON and holds none is still the server's answer.
    void statusDecidesSuccess_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("succeeds");
        // Each of the two types gets four succeeding and seven failing statuses, 22 rows in all,
        // named like "404 application/json"; 200 and 299 mark both ends of the success range.
        for (const QByteArray contentType : {"text/html", "application/json"}) {
            for (int status : {200, 201, 204, 299})
                QTest::addRow("%d %s", status, contentType.data()) << status << contentType << true;
            for (int status : {400, 401, 404, 407, 422, 500, 503})
                QTest::addRow("%d %s", status, contentType.data())
                    << status << contentType << false;
        }
    }

    void statusDecidesSuccess() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, succeeds);
        m_server.serve("/status", TestReply::bytes("<h1>answer</h1>", contentType, status));
        if (succeeds) {
            QCOMPARE(getFrom("/status").status, status);
            return;
        }
        // request is awaited through failureOf instead of getFrom, because getFrom would let the
        // RequestError escape the test function.
        const RequestError error =
            failureOf(m_dio->request({"GET", m_server.url("/status")}, answerTime));
        QVERIFY(error.response());
        QCOMPARE(error.response()->status, status);
        // The body is the HTML the server sent even under application/json, because malformed JSON
        // falls back to text.
        QCOMPARE(std::get<QString>(error.response()->body), "<h1>answer</h1>");
    }

    void rejectedPostCarriesTheDecodedJsonBody() {
        const QByteArray body = R"({"message":{"user_email":["invalid"]}})";
        m_server.serve("/api/note", TestReply::json(body, 422));
        const RequestError error = failureOf(m_dio->post({{"note", ""}}));
        QVERIFY(error.response());
        QCOMPARE(error.response()->status, 422);
        // A failing POST still decodes its JSON body, so callers can read field errors such as
        // user_email from it.
        QCOMPARE(error.response()->jsonObject(), QJsonDocument::fromJson(body).object());
    }

    void noCompleteAnswerCarriesNoResponse_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<int>("timeoutMs");
        const QByteArray body(64 * 1024, 'x');
        m_server.serve("/cut", TestReply::bytes(body, "text/plain").withFault(Fault::CutMidBody));
        m_server.serve("/stall", TestReply::json("{}").withFault(Fault::StallBeforeHeaders));
        // hop0 through hop5 each redirect to the next, six redirects in all; /hop6 is never
        // served.
        for (int hop = 0; hop < 6; ++hop)
            m_server.serve(QStringLiteral("/hop%1").arg(hop),
                           TestReply::redirect(QStringLiteral("/hop%1").arg(hop + 1)));
        const int answer = int(answerTime.count());
        QTest::newRow("connection refused") << TestHttpServer::refusedUrl("/x") << answer;
        QTest::newRow("body cut mid-way") << m_server.url("/cut") << answer;
        // The short 300 ms time-out lets the stalled row fail quickly instead of taking the full
        // answerTime.
        QTest::newRow("no answer within the time-out") << m_server.url("/stall") << 300;
        QTest::newRow("six redirects") << m_server.url("/hop0") << answer;
    }

    void noCompleteAnswerCarriesNoResponse() {
        QFETCH(QUrl, url);
        QFETCH(int, timeoutMs);
        const RequestError error =
            failureOf(m_dio->request({"GET", url}, std::chrono::milliseconds(timeoutMs)));
        // If a response is attached anyway, the error's text becomes the failure message.
        QVERIFY2(!error.response(), error.what());
    }

    void fiveRedirectsAreFollowed() {
        // five0 through five4 redirect, five in all, and five5 answers; together with the
        // six-redirect row this pins the limit at exactly five.
        for (int hop = 0; hop < 5; ++hop)
            m_server.serve(QStringLiteral("/five%1").arg(hop),
                           TestReply::redirect(QStringLiteral("/five%1").arg(hop + 1)));
        m_server.serve("/five5", TestReply::json(R"({"arrived":true})"));
        const QJsonObject arrived{{"arrived", true}};
        QCOMPARE(getFrom("/five0").jsonObject(), arrived);
    }
};

QTEST_GUILESS_MAIN(TestDioService)
#include "tst_dio_service.moc"
