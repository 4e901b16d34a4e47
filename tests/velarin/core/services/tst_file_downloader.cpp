/*
 * Tests the DownloadLimits that a FileDownloader enforces, against TestHttpServer replies that
 * trickle, never end or announce more bytes than allowed. downloadWithin10s runs one download in a
 * coroutine and pumps the event loop until it finishes. It turns the outcome into a failure
 * message and a too-large flag. The tests check these together with the elapsed time and whether
 * the target file is left behind. Rows within the bounds must deliver the 4096-byte body intact,
 * and one byte over the size limit must be refused.
 */
#include "core/services/file_downloader.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;
using Fault = TestReply::Fault;
using namespace std::chrono_literals;

namespace {

using Limits = DownloadLimits;

const QByteArray body(4096, 'b');

TestReply served(Fault fault = Fault::None) {
    return TestReply::bytes(body, "application/octet-stream").withFault(fault);
}

} // namespace

// Lets QFETCH and the data columns carry a Limits value.
Q_DECLARE_METATYPE(Limits)

// The bounds a caller sets on one download: a size limit and a deadline for the whole transfer,
// each met by a server that would otherwise keep the caller waiting or fill the disk.
class TestFileDownloader : public QObject {
    Q_OBJECT

    TestHttpServer m_server;
    QTemporaryDir m_folder;

    // The file sits in a tmp subfolder that the test never creates itself.
    QString target() const { return m_folder.filePath(QStringLiteral("tmp/file")); }

    // Downloads `path` with `limits`, giving up the wait after 10 s; the failure's message, or
    // an empty text when it succeeded.
    QString downloadWithin10s(const QString &path, Limits limits, bool *tooLarge = nullptr) {
        FileDownloader downloader(5s);
        bool done = false;
        QString failure;
        auto run = [&]() -> QCoro::Task<> {
            try {
                const QUrl url = m_server.url(path);
                const QString file = target();
                co_await downloader.download(url, file, {}, {}, limits);
            } catch (const DownloadTooLargeError &error) {
                failure = error.message();
                if (tooLarge)
                    *tooLarge = true;
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
            }
            done = true;
        };
        // run captures locals by reference, so the coroutine must have finished before this
        // function returns.
        auto running = run();
        // A coroutine still running cannot be left behind: a download past the bounds ends the
        // test program.
        const auto pastTheBounds = [this] { return QFileInfo(target()).size() > 16 << 20; };
        // Ends the program if the wait timed out, or if the size guard stopped it while the
        // download was still running.
        if (!QTest::qWaitFor([&] { return done || pastTheBounds(); }, 10000) || !done)
            qFatal("the download of %s went on for 10 s or past 16 MiB", qPrintable(path));
        return failure;
    }

private slots:
    void boundsEndADownloadThatWouldGoOn_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Limits>("limits");
        QTest::addColumn<bool>("tooLarge");
        m_server.serve("/endless", served(Fault::Endless));
        m_server.serve("/announced", served(Fault::Trickle));
        m_server.serve("/trickle", served(Fault::Trickle));
        QTest::newRow("endless body past the size limit")
            << "/endless" << Limits{.maximumBytes = 1 << 20} << true;
        QTest::newRow("announced length above the limit, refused before the body")
            << "/announced" << Limits{.maximumBytes = 1000, .deadline = 8s} << true;
        QTest::newRow("trickle past the deadline")
            << "/trickle" << Limits{.maximumBytes = 1 << 20, .deadline = 700ms} << false;
        QTest::newRow("endless body of a type not accepted, refused before the body")
            << "/endless" << Limits{.contentTypes = {"audio/"}} << false;
    }

    void boundsEndADownloadThatWouldGoOn() {
        QFETCH(QString, path);
        QFETCH(Limits, limits);
        QFETCH(bool, tooLarge);
        QElapsedTimer clock;
        clock.start();
        bool toldTooLarge = false;
        const QString failure = downloadWithin10s(path, limits, &toldTooLarge);
        QVERIFY2(!failure.isEmpty(), "the download must fail");
        QCOMPARE(toldTooLarge, tooLarge);
        // Under 5 s shows that a bound ended the download, not the 10 s wait.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // A failed download must leave no partial file behind.
        QVERIFY(!QFile::exists(target()));
    }

    void aBodyWithinTheBoundsArrivesWhole_data() {
        QTest::addColumn<Limits>("limits");
        QTest::newRow("no bounds") << Limits{};
        // A limit equal to the 4096-byte body is accepted, while 4095 below is refused, so the
        // limit counts as inclusive.
        QTest::newRow("exactly the size limit") << Limits{.maximumBytes = body.size()};
        QTest::newRow("size limit and deadline") << Limits{.maximumBytes = 1 << 20, .deadline = 5s};
        // Entries look like type prefixes: "audio/" would cover any audio type, and the full type
        // listed lets this body through.
        QTest::newRow("a type accepted")
            << Limits{.contentTypes = {"audio/", "application/octet-stream"}};
    }

    void aBodyWithinTheBoundsArrivesWhole() {
        QFETCH(Limits, limits);
        m_server.serve("/whole", served());
        QCOMPARE(downloadWithin10s("/whole", limits), QString());
        QFile file(target());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
    }

    void aBodyOneByteOverTheLimitIsRefused() {
        m_server.serve("/over", served());
        bool tooLarge = false;
        QVERIFY(
            !downloadWithin10s("/over", {.maximumBytes = body.size() - 1}, &tooLarge).isEmpty());
        QVERIFY(tooLarge);
        QVERIFY(!QFile::exists(target()));
    }
};

QTEST_GUILESS_MAIN(TestFileDownloader)
#include "tst_file_downloader.moc"
