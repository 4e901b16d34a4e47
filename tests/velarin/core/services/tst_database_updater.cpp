/*
 * Tests the update step of start-up against a local HTTP server. The updater asks a backend
 * whether a newer content database exists, downloads it, checks it, and then installs it or keeps
 * the bundled copy. Each data row gets its own path prefix on the shared TestHttpServer, so
 * request counts for different rows never mix. Installation wraps a TemporaryApp whose dio, file
 * downloader and updater providers are replaced to reach that backend with short time-outs. One
 * start runs storage initialize, then database initialize. Tests then compare installed bytes,
 * stored and rejected versions, leftovers under tmp/ and the server's request log.
 */
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/services/database_updater.h"
#include "core/services/dio_service.h"
#include "core/services/file_downloader.h"
#include "core/services/path_service.h"
#include "core/services/storage_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;
using Fault = TestReply::Fault;
using namespace std::chrono_literals;

namespace {

// checkTimeout goes into the updater's settings. stallTimeout is handed to the FileDownloader that
// each installation creates.
constexpr auto checkTimeout = 1000ms;
constexpr auto stallTimeout = 500ms;

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bundledDatabase() {
    return readFile(QStringLiteral(":/assets/databases/main.db"));
}

// A content database as the backend serves it: a copy of the shipped one whose language row is
// renamed, so that it shows where it is installed, at `userVersion`; then `alteration` (SQL)
// changes it.
QByteArray servedDatabase(qint64 userVersion, const QString &alteration = {}) {
    // The folder is deleted when the function returns, so the file is read into memory before
    // that.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("served.db"));
    // A copy from a Qt resource is read-only, so owner write is granted before the SQL below
    // changes it.
    QFile::copy(QStringLiteral(":/assets/databases/main.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    executeSql(path, QStringLiteral("UPDATE \"languages\" SET \"name\" = 'served'; "
                                    "PRAGMA user_version = %1;")
                             .arg(userVersion) +
                         alteration);
    return readFile(path);
}

// The six content tables with no rows, as a backend that lost its content might serve them.
QByteArray emptyDatabase() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.db"));
    // A container pointed at the temporary folder supplies the service's table descriptors. Their
    // create statements build every schema table with no rows.
    ProviderContainer container;
    container.overrideWith(pathServiceProvider,
                           std::make_unique<PathService>(folder.path(), QStringLiteral(":/")));
    QString sql;
    for (const TableDescriptor *table : container.read(databaseServiceProvider).allSchemaEntities())
        sql += table->createTableSql();
    executeSql(path,
               sql +
                   QStringLiteral("PRAGMA user_version = %1;").arg(DatabaseService::schemaVersion));
    return readFile(path);
}

// The bundled database with the cell pointers of one table page overwritten: it opens, but
// SQLite's quick check reports the damage.
QByteArray damagedDatabase() {
    QByteArray bytes = bundledDatabase();
    constexpr qsizetype pageSize = 4096;
    bytes.replace(300 * pageSize + 8, 64, QByteArray(64, '\xff'));
    return bytes;
}

// The database every accepted update in these tests serves.
const QByteArray &validDatabase() {
    // Built once and shared, so every row that serves it sends identical bytes, and comparing
    // installed bytes with it is exact.
    static const QByteArray bytes = servedDatabase(DatabaseService::schemaVersion);
    return bytes;
}

// Both fields are QJsonValue, so rows can send text, a number or another type for either field.
QByteArray updateAnswer(const QJsonValue &link, const QJsonValue &version) {
    return QJsonDocument(QJsonObject{{"download_link", link}, {"version", version}}).toJson();
}

// Short bounds for the tests; the size limit lets the shipped database through.
ContentUpdateSettings testSettings(std::chrono::milliseconds downloadDeadline = 3000ms) {
    // maximumBytes is 8 << 20, that is 8 MiB. The download deadline is 3 s unless a test passes
    // its own.
    return {.checkTimeout = checkTimeout,
            .download = {.maximumBytes = 8 << 20, .deadline = downloadDeadline}};
}

// One installation on this machine: a temporary documents folder whose services talk to
// `backend` with short time-outs.
class Installation {
public:
    explicit Installation(const QUrl &backend, ContentUpdateSettings settings = testSettings())
        : m_backend(backend), m_settings(settings) {
        // Runs before any provider is read, so the first start already uses this backend and these
        // time-outs.
        prepare();
    }

    // One start-up as far as the content database: settings, first-start copy, update. A start
    // that goes on for 20 s, or downloads past 64 MiB, ends the test program: its coroutine
    // cannot be left running.
    void start() {
        bool done = false;
        startInBackground(done);
        // The downloaded file's size is polled as a second stop condition, next to done.
        const auto pastTheBounds = [this] { return QFileInfo(downloadPath()).size() > 64 << 20; };
        // qWaitFor also returns true when the size bound trips, so done is tested again. A start
        // that is not done aborts the program.
        if (!QTest::qWaitFor([&] { return done || pastTheBounds(); }, 20000) || !done)
            qFatal("the start went on for 20 s or downloaded past 64 MiB");
    }
    // Starts as `start` does and sets `done` when the start has finished.
    void startInBackground(bool &done) {
        // The continuation is bound to m_context, so it runs only while this installation exists.
        // The caller's done flag must outlive the start.
        QCoro::connect(startUp(), &m_context, [&done] { done = true; });
    }
    void restart() {
        // Restarting replaces the app's services, so the overrides are applied again to the new
        // container.
        m_app.restart();
        prepare();
    }

    ProviderContainer &container() { return m_app.container(); }
    DatabaseUpdater &updater() { return container().read(databaseUpdaterProvider); }
    qint64 storedVersion() {
        // Reading with default 1 makes an absent key come back as 1, distinct from the 2 that a
        // start without an update leaves.
        return container().read(storageServiceProvider).read<qint64>("mainDBVersion", 1);
    }
    std::optional<qint64> rejectedVersion() {
        return container()
            .read(storageServiceProvider)
            .read<qint64>(DatabaseUpdater::rejectedVersionKey());
    }
    QByteArray installedBytes() const { return readFile(m_app.documentPath("main.db")); }
    bool hasDownloadLeftover() const { return QFile::exists(downloadPath()); }

private:
    // The download goes to tmp/main.db under the documents folder. Any file still there after a
    // start counts as a leftover.
    QString downloadPath() const { return m_app.documentPath("tmp/main.db"); }
    QCoro::Task<> startUp() {
        // Storage is initialized before the database service, which reads and writes the version
        // key through it.
        co_await container().read(storageServiceProvider).initialize();
        co_await container().read(databaseServiceProvider).initialize();
    }
    void prepare() {
        ProviderContainer &c = m_app.container();
        // The dio service is given the backend URL as its base. The file downloader takes
        // stallTimeout. The updater is given this container and the settings.
        c.overrideWith(dioServiceProvider, std::make_unique<DioService>(m_backend.toString()));
        c.overrideWith(fileDownloaderProvider, std::make_unique<FileDownloader>(stallTimeout));
        c.overrideWith(databaseUpdaterProvider, std::make_unique<DatabaseUpdater>(c, m_settings));
    }

    QUrl m_backend;
    ContentUpdateSettings m_settings;
    TemporaryApp m_app;
    QObject m_context;
};

} // namespace

class TestDatabaseUpdater : public QObject {
    Q_OBJECT

    TestHttpServer m_server;
    // Counts the prefixes handed out, so each call returns a new "/row<n>".
    int m_rows = 0;

    // A backend of its own on the shared server for each data row: "/row<n>/api".
    QString nextBackendPath() { return QStringLiteral("/row%1").arg(++m_rows); }
    // Registers only the check endpoint under root, and returns root + "/api" as the backend
    // address that dio is given.
    QUrl serveBackend(const QString &root, const TestReply &check) {
        m_server.serve(root + "/api/offline/check-database-updates", check);
        return m_server.url(root + "/api");
    }
    // The backend announces version 3 at `root`/main.db, which answers `file`.
    QUrl serveUpdate(const QString &root, const TestReply &file) {
        // The check answer announces version "3" with a link to this root's main.db, which serves
        // the given reply.
        m_server.serve(root + "/main.db", file);
        return serveBackend(
            root, TestReply::json(updateAnswer(m_server.url(root + "/main.db").toString(), "3")));
    }

private slots:
    // Every row serves a valid database at its own main.db and varies only the check reply. Only
    // the first row expects a download: status 200, a JSON object, a text version "3" above the
    // installed 2, and an http link to that file.
    void checkAnswerDecidesWhetherToDownload_data() {
        QTest::addColumn<QUrl>("backend");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("updates");
        const auto row = [this](const char *name, const TestReply &check, bool updates,
                                const std::function<QByteArray(QString link)> &body = {}) {
            const QString root = nextBackendPath();
            m_server.serve(root + "/main.db",
                           TestReply::bytes(validDatabase(), "application/octet-stream"));
            // check supplies the status and content type. When body is given, it replaces the
            // empty body with an answer naming this row's main.db.
            TestReply answer = check;
            if (body)
                answer.body = body(m_server.url(root + "/main.db").toString());
            QTest::newRow(name) << serveBackend(root, answer) << root << updates;
        };
        const TestReply json = TestReply::json({});
        row("newer version as text", json, true,
            [](QString link) { return updateAnswer(link, "3"); });
        row("same version", json, false, [](QString link) { return updateAnswer(link, "2"); });
        row("older version", json, false, [](QString link) { return updateAnswer(link, "1"); });
        row("version as a JSON number", json, false,
            [](QString link) { return updateAnswer(link, 3); });
        row("version text not an integer", json, false,
            [](QString link) { return updateAnswer(link, "3a"); });
        row("link that is not text", json, false, [](QString) { return updateAnswer(7, "3"); });
        row("link to a local file", json, false,
            [](QString) { return updateAnswer("file:///etc/passwd", "3"); });
        row("no link", json, false, [](QString) { return QByteArray(R"({"version":"3"})"); });
        row("empty object", json, false, [](QString) { return QByteArray("{}"); });
        row("malformed JSON", json, false,
            [](QString link) { return updateAnswer(link, "3").chopped(3); });
        row("JSON array", json, false,
            [](QString link) { return "[" + updateAnswer(link, "3") + "]"; });
        row("answer as HTML", TestReply::bytes({}, "text/html"), false,
            [](QString link) { return updateAnswer(link, "3"); });
        row("status 204", TestReply::bytes({}, "application/json", 204), false);
        row("status 201 with an update", TestReply::json({}, 201), false,
            [](QString link) { return updateAnswer(link, "3"); });
        row("status 500 with an update", TestReply::json({}, 500), false,
            [](QString link) { return updateAnswer(link, "3"); });
    }

    void checkAnswerDecidesWhetherToDownload() {
        QFETCH(QUrl, backend);
        QFETCH(QString, root);
        QFETCH(bool, updates);
        Installation installation(backend);
        installation.start();
        // updates decides the whole outcome: either one request for main.db, stored version 3 and
        // the served bytes installed, or none of these.
        QCOMPARE(m_server.requestCount(root + "/main.db"), updates ? 1 : 0);
        QCOMPARE(installation.storedVersion(), updates ? 3 : 2);
        QCOMPARE(installation.installedBytes() == validDatabase(), updates);
        QVERIFY(!installation.hasDownloadLeftover());
    }

    // Files that must be accepted: one at the schema version, one with user_version 0, and one
    // with an extra column in ayas.
    void acceptedDownloadReplacesTheDatabase_data() {
        QTest::addColumn<QUrl>("backend");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QByteArray>("served");
        const auto row = [this](const char *name, const QByteArray &served) {
            const QString root = nextBackendPath();
            const QUrl backend =
                serveUpdate(root, TestReply::bytes(served, "application/octet-stream"));
            QTest::newRow(name) << backend << root << served;
        };
        row("at the schema version", servedDatabase(DatabaseService::schemaVersion));
        row("unversioned", servedDatabase(0));
        row("a column more than read",
            servedDatabase(DatabaseService::schemaVersion,
                           QStringLiteral("ALTER TABLE \"ayas\" ADD COLUMN \"audio\" TEXT;")));
    }

    void acceptedDownloadReplacesTheDatabase() {
        QFETCH(QUrl, backend);
        QFETCH(QString, root);
        QFETCH(QByteArray, served);
        Installation installation(backend);
        // Connected before the start, so every progress signal of the download is recorded.
        QSignalSpy progress(&installation.container().read(databaseUpdaterProvider),
                            &DatabaseUpdater::downloadProgress);
        installation.start();

        // The last request the server saw is the download, so no other request followed it.
        QCOMPARE(m_server.requests().last().path, root + "/main.db");
        QCOMPARE(installation.installedBytes(), served);
        QCOMPARE(installation.storedVersion(), 3);
        QVERIFY(!installation.hasDownloadLeftover());
        QVERIFY(!progress.isEmpty());
        const QList<QVariant> last = progress.last();
        // The final progress signal reports received and total both equal to the file size.
        QCOMPARE(last.at(0).toLongLong(), served.size());
        QCOMPARE(last.at(1).toLongLong(), served.size());

        // The connection opens the new file.
        const SqlRows rows =
            awaitTask(installation.container()
                          .read(databaseServiceProvider)
                          .select({QStringLiteral("SELECT \"name\" FROM \"languages\";"), {}}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(std::get<QString>(rows.first().values().first()), "served");

        installation.restart();
        installation.start();
        // After a restart the check asks with version=3, the version stored for the installed
        // file.
        QCOMPARE(m_server.requests().last().target,
                 root + "/api/offline/check-database-updates?version=3");
    }

    // Every row must leave the bundled database, version 2 and no download file. The rows cover
    // files that are not SQLite or are damaged, schema or content the checks refuse, faulty
    // transfers, and hosts that refuse or stall.
    void failedUpdateKeepsTheInstalledDatabase_data() {
        QTest::addColumn<QUrl>("backend");
        const QByteArray bundled = bundledDatabase();
        const auto file = [](const QByteArray &bytes) {
            return TestReply::bytes(bytes, "application/octet-stream");
        };
        QTest::newRow("garbage bytes")
            << serveUpdate(nextBackendPath(), file(QByteArray(5000, '\x7f')));
        QTest::newRow("HTML error page with status 200")
            << serveUpdate(nextBackendPath(), TestReply::bytes("<html>Busy</html>", "text/html"));
        QTest::newRow("truncated SQLite file")
            << serveUpdate(nextBackendPath(), file(bundled.left(bundled.size() / 2)));
        QTest::newRow("damaged page") << serveUpdate(nextBackendPath(), file(damagedDatabase()));
        QTest::newRow("foreign user_version")
            << serveUpdate(nextBackendPath(), file(servedDatabase(7)));
        // Builds a served database at the schema version with one SQL change applied, wrapped as
        // an octet-stream reply.
        const auto alteredDatabase = [&file](const QString &alteration) {
            return file(servedDatabase(DatabaseService::schemaVersion, alteration));
        };
        QTest::newRow("a content table missing") << serveUpdate(
            nextBackendPath(), alteredDatabase(QStringLiteral("DROP TABLE \"ayas\";")));
        QTest::newRow("a column missing") << serveUpdate(
            nextBackendPath(),
            alteredDatabase(QStringLiteral("ALTER TABLE \"ayas\" DROP COLUMN \"clean_text\";")));
        QTest::newRow("a nullable column missing")
            << serveUpdate(nextBackendPath(),
                           alteredDatabase(QStringLiteral(
                               "ALTER TABLE \"language_range\" DROP COLUMN \"ayas_subject\";")));
        QTest::newRow("an empty database") << serveUpdate(nextBackendPath(), file(emptyDatabase()));
        QTest::newRow("no Chinese language row") << serveUpdate(
            nextBackendPath(),
            alteredDatabase(QStringLiteral("UPDATE \"languages\" SET \"iso_code\" = 'en';")));
        QTest::newRow("download cut halfway")
            << serveUpdate(nextBackendPath(), file(validDatabase()).withFault(Fault::CutMidBody));
        QTest::newRow("download trickles past its deadline")
            << serveUpdate(nextBackendPath(), file(validDatabase()).withFault(Fault::Trickle));
        QTest::newRow("endless download past the size limit")
            << serveUpdate(nextBackendPath(), file({}).withFault(Fault::Endless));
        QTest::newRow("download stalls")
            << serveUpdate(nextBackendPath(), file(validDatabase()).withFault(Fault::StallMidBody));
        QTest::newRow("download answers 404")
            << serveUpdate(nextBackendPath(), TestReply::bytes("missing", "text/plain", 404));

        // A link on a port that refuses connections, so the check succeeds but the download cannot
        // connect.
        const QString refusedLink = TestHttpServer::refusedUrl("/main.db").toString();
        QTest::newRow("download port refused")
            << serveBackend(nextBackendPath(), TestReply::json(updateAnswer(refusedLink, "3")));
        QTest::newRow("update check stalls") << serveBackend(
            nextBackendPath(), TestReply::json({}).withFault(Fault::StallBeforeHeaders));
        // The backend itself refuses connections, so the check fails before any download.
        QTest::newRow("backend port refused") << TestHttpServer::refusedUrl("/api");
    }

    void failedUpdateKeepsTheInstalledDatabase() {
        QFETCH(QUrl, backend);
        Installation installation(backend);
        installation.start();
        QCOMPARE(installation.storedVersion(), 2);
        QVERIFY(installation.installedBytes() == bundledDatabase());
        QVERIFY(!installation.hasDownloadLeftover());
    }

    // A file this build refused is not fetched at every start; one that did not arrive, or whose
    // check ran out of time on a slow machine, is.
    void aRejectedVersionIsNotFetchedAgain_data() {
        QTest::addColumn<QUrl>("backend");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("checkBudgetMs");
        QTest::addColumn<bool>("remembered");
        const auto row = [this](const char *name, const TestReply &file, bool remembered,
                                int checkBudgetMs = 5000) {
            const QString root = nextBackendPath();
            QTest::newRow(name) << serveUpdate(root, file) << root << checkBudgetMs << remembered;
        };
        const auto bytes = [](const QByteArray &body) {
            return TestReply::bytes(body, "application/octet-stream");
        };
        // Remembered rows expect version 3 stored as rejected and main.db requested once over two
        // starts. The other rows expect a second download.
        row("an empty database", bytes(emptyDatabase()), true);
        row("larger than the size limit", bytes({}).withFault(Fault::Endless), true);
        row("download cut halfway", bytes(validDatabase()).withFault(Fault::CutMidBody), false);
        row("download past its deadline", bytes(validDatabase()).withFault(Fault::Trickle), false);
        // A check budget of 1 ms runs out before the file is accepted. Running out of time is not
        // held against the version.
        row("check out of time", bytes(validDatabase()), false, 1);
    }

    void aRejectedVersionIsNotFetchedAgain() {
        QFETCH(QUrl, backend);
        QFETCH(QString, root);
        QFETCH(int, checkBudgetMs);
        QFETCH(bool, remembered);
        ContentUpdateSettings settings = testSettings();
        // Only the check budget differs from the shared test settings.
        settings.checkBudget = std::chrono::milliseconds(checkBudgetMs);
        Installation installation(backend, settings);
        installation.start();
        // Both starts use the same documents folder, so the second start reads what the first one
        // stored.
        installation.restart();
        installation.start();
        QCOMPARE(m_server.requestCount(root + "/main.db"), remembered ? 1 : 2);
        QCOMPARE(installation.rejectedVersion(),
                 remembered ? std::optional<qint64>(3) : std::nullopt);
        QVERIFY(installation.installedBytes() == bundledDatabase());
        QCOMPARE(installation.storedVersion(), 2);
    }

    // After version 3 is rejected, the backend announces 4 at a new link. The next start downloads
    // it and stores 4, so a rejection applies only to its own version.
    void anotherVersionIsFetchedAfterARejectedOne() {
        const QString root = nextBackendPath();
        const QUrl backend =
            serveUpdate(root, TestReply::bytes(emptyDatabase(), "application/octet-stream"));
        Installation installation(backend);
        installation.start();
        QCOMPARE(installation.rejectedVersion(), 3);

        // A new file path and check answer replace the earlier registration under the same root.
        m_server.serve(root + "/v4.db",
                       TestReply::bytes(validDatabase(), "application/octet-stream"));
        serveBackend(root,
                     TestReply::json(updateAnswer(m_server.url(root + "/v4.db").toString(), "4")));
        installation.restart();
        installation.start();
        QCOMPARE(m_server.requestCount(root + "/v4.db"), 1);
        QCOMPARE(installation.storedVersion(), 4);
        QVERIFY(installation.installedBytes() == validDatabase());
    }

    // The reader skips a download that crawls: start-up ends at once with the content in place.
    void aSkippedDownloadKeepsTheContentInPlace() {
        const QString root = nextBackendPath();
        const QUrl backend =
            serveUpdate(root, TestReply::bytes(validDatabase(), "application/octet-stream")
                                  .withFault(Fault::Trickle));
        // A 60 s download deadline, so only skipDownload can end the trickling transfer within the
        // test's waits.
        Installation installation(backend, testSettings(60000ms));
        QSignalSpy progress(&installation.updater(), &DatabaseUpdater::downloadProgress);
        bool done = false;
        installation.startInBackground(done);
        // The first progress signal shows the download has begun, while the start is still
        // pending.
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 10000);
        QVERIFY(!done);

        // Skipping must end the start within 2 s, keep the bundled file and version, leave no
        // download file, and store no rejection.
        installation.updater().skipDownload();
        QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
        QVERIFY(installation.installedBytes() == bundledDatabase());
        QCOMPARE(installation.storedVersion(), 2);
        QVERIFY(!installation.hasDownloadLeftover());
        QCOMPARE(installation.rejectedVersion(), std::nullopt);
    }

    // A link in plain HTTP is still followed, as the publisher's backend may give one, but said.
    void aPlainHttpLinkIsFollowedAndLogged_data() {
        QTest::addColumn<QUrl>("backend");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("updates");
        const QString root = nextBackendPath();
        const QString plainLink = m_server.url(root + "/main.db").toString();
        QTest::newRow("plain http")
            << serveUpdate(root, TestReply::bytes(validDatabase(), "application/octet-stream"))
            << plainLink << true << true;
        // The https link points at a refused port, so nothing is downloaded. It must still log no
        // plain-HTTP warning.
        QUrl secureLink = TestHttpServer::refusedUrl("/main.db");
        secureLink.setScheme("https");
        QTest::newRow("https") << serveBackend(nextBackendPath(), TestReply::json(updateAnswer(
                                                                      secureLink.toString(), "3")))
                               << secureLink.toString() << false << false;
    }

    void aPlainHttpLinkIsFollowedAndLogged() {
        QFETCH(QUrl, backend);
        QFETCH(QString, link);
        QFETCH(bool, warned);
        QFETCH(bool, updates);
        LogCapture log;
        Installation installation(backend);
        installation.start();
        QCOMPARE(installation.storedVersion(), updates ? 3 : 2);
        // A warning is any log line that contains both the link and the word HTTP.
        const auto warning = [&link](const QString &line) {
            return line.contains(link) && line.contains(QLatin1String("HTTP"));
        };
        const QStringList lines = log.lines();
        QCOMPARE(std::any_of(lines.cbegin(), lines.cend(), warning), warned);
    }
};

// Test entry point that creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestDatabaseUpdater)
#include "tst_database_updater.moc"
