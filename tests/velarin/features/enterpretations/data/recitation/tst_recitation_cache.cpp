/*
 * Checks RecitationCache against a local TestHttpServer that serves recorded MP3 fixtures. Each
 * case wraps the cache in Cache, which owns a temporary folder, a FileDownloader with a stall
 * timeout, and the cache itself; restart builds a new cache over the same folder, as a new run
 * would. awaitTask drives tasks to their end, and failsWith tells which exception a task ends in.
 * The cases cover files kept on disk, failures that keep nothing, keeping only audio, eviction by
 * least recent use, the file name used as key, shared and aborted downloads, and partial files
 * left at start.
 */
#include "core/errors/failure.h"
#include "core/network/request_error.h"
#include "core/services/file_downloader.h"
#include "features/enterpretations/data/recitation/recitation_cache.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velarin;
using namespace velarin::testing;
using Fault = TestReply::Fault;
using namespace std::chrono_literals;

namespace {

// Short enough that a StallMidBody reply fails quickly.
constexpr auto stallTimeout = 500ms;
// 1 GiB, more than all the fixtures, so nothing is evicted unless a case sets a smaller capacity.
constexpr qint64 roomForAll = qint64(1) << 30;

// Verse 2 gives "001002.mp3"; only one-digit verses are used.
QString fixtureName(int verse) {
    return QStringLiteral("00100%1.mp3").arg(verse);
}

QByteArray fixtureBytes(int verse) {
    QFile file(fixturePath(QStringLiteral("recitation/") + fixtureName(verse)));
    // A missing fixture reads as an empty byte array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestReply fixtureReply(int verse) {
    return TestReply::bytes(fixtureBytes(verse), "audio/mpeg");
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file in `folder`, hidden ones included.
QStringList filesIn(const QString &folder) {
    // Hidden files are listed too, so dot-named partial downloads show up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// True only if the task throws Error; false if it throws anything else or succeeds.
template <class Error, class T> bool failsWith(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const Error &) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

// A cache in a folder of its own, which a restart replaces by a new cache over the same folder.
struct Cache {
    explicit Cache(qint64 capacity = roomForAll, std::chrono::milliseconds stall = stallTimeout)
        : capacity(capacity), downloader(stall) {
        restart();
    }

    void restart() {
        // The old cache is destroyed first, so two caches never work on the same folder at once.
        cache.reset();
        cache = std::make_unique<RecitationCache>(folder(), capacity, downloader);
    }
    QString folder() const { return QDir(directory.path()).filePath(QStringLiteral("recitation")); }
    RecitationCache &operator*() { return *cache; }
    RecitationCache *operator->() { return cache.get(); }

    // Members are destroyed in reverse order, so the cache goes before its downloader and the
    // folder.
    QTemporaryDir directory;
    qint64 capacity;
    FileDownloader downloader;
    std::unique_ptr<RecitationCache> cache;
};

} // namespace

class TestRecitationCache : public QObject {
    Q_OBJECT

    TestHttpServer m_server;
    int m_paths = 0;

    // A folder of its own on the shared server for each case, so request counts start at 0.
    QString nextFolder() { return QStringLiteral("/case%1/").arg(++m_paths); }
    // Serves the verse again on each call; the "use" steps rely on this to rebuild the same
    // address.
    QUrl serveVerse(const QString &folder, int verse) {
        const QString path = folder + fixtureName(verse);
        m_server.serve(path, fixtureReply(verse));
        return m_server.url(path);
    }

private slots:
    void keptFileIsPlayedFromDiskWithTheServerGone() {
        // A server of its own, so the case can shut it down and read from disk alone.
        auto server = std::make_unique<TestHttpServer>();
        server->serve("/r/001002.mp3", fixtureReply(2));
        const QUrl remote = server->url("/r/001002.mp3");
        Cache cache;
        QVERIFY(!cache->cachedFile(remote));

        const QString path = awaitTask(cache->fetch(remote));
        QCOMPARE(path, QDir(cache.folder()).filePath("001002.mp3"));
        QCOMPARE(readFile(path), fixtureBytes(2));
        QCOMPARE(cache->sizeOnDisk(), fixtureBytes(2).size());

        server.reset();
        QCOMPARE(cache->cachedFile(remote), path);
        QCOMPARE(awaitTask(cache->localFileFor(remote)), path);
        cache.restart();
        // After the restart the cache knows the file only from what it finds in the folder.
        QVERIFY(cache->holdsAll({remote}));
        QCOMPARE(awaitTask(cache->localFileFor(remote)), path);
    }

    void failedDownloadKeepsNothingAndALaterFetchSucceeds_data() {
        QTest::addColumn<TestReply>("failing");
        const TestReply audio = fixtureReply(3);
        QTest::newRow("connection closed mid-body") << audio.withFault(Fault::CutMidBody);
        QTest::newRow("stalled mid-body") << audio.withFault(Fault::StallMidBody);
        // Error statuses must fail with RequestError like broken transfers do.
        QTest::newRow("not found") << TestReply::bytes("not found", "text/plain", 404);
        QTest::newRow("server error") << TestReply::bytes("down", "text/plain", 500);
    }
    void failedDownloadKeepsNothingAndALaterFetchSucceeds() {
        QFETCH(TestReply, failing);
        const QString path = nextFolder() + fixtureName(3);
        m_server.serve(path, failing);
        Cache cache;

        QVERIFY(failsWith<RequestError>(cache->fetch(m_server.url(path))));
        // A failure must leave no partial file behind and add nothing to sizeOnDisk.
        QCOMPARE(filesIn(cache.folder()), QStringList());
        QVERIFY(!cache->holds(m_server.url(path)));
        QCOMPARE(cache->sizeOnDisk(), 0);

        // The same path now answers properly, and the next request must download afresh.
        m_server.serve(path, fixtureReply(3));
        QCOMPARE(readFile(awaitTask(cache->localFileFor(m_server.url(path)))), fixtureBytes(3));
        QCOMPARE(filesIn(cache.folder()), QStringList{fixtureName(3)});
    }

    // A verse is kept only when the answer is audio: an error page sent with status 200, or an
    // empty answer, would count as the verse, play as nothing and mark its chapter as kept.
    void onlyAudioIsKept_data() {
        QTest::addColumn<TestReply>("answer");
        QTest::addColumn<bool>("kept");
        const QByteArray errorPage("<html><body>Service unavailable</body></html>");
        QTest::newRow("an MP3 file") << fixtureReply(3) << true;
        QTest::newRow("an MP3 file with an ID3 tag")
            << TestReply::bytes(QByteArray("ID3\x03\x00") + fixtureBytes(3), "audio/mpeg") << true;
        QTest::newRow("an MP3 file sent as bytes")
            << TestReply::bytes(fixtureBytes(3), "application/octet-stream") << true;
        QTest::newRow("an error page with status 200")
            << TestReply::bytes(errorPage, "text/html; charset=utf-8") << false;
        QTest::newRow("an error page sent as audio")
            << TestReply::bytes(errorPage, "audio/mpeg") << false;
        QTest::newRow("an MP3 file sent as a page")
            << TestReply::bytes(fixtureBytes(3), "text/html") << false;
        QTest::newRow("an empty answer (204)") << TestReply::bytes("", "audio/mpeg", 204) << false;
        QTest::newRow("an empty file") << TestReply::bytes("", "audio/mpeg") << false;
    }
    void onlyAudioIsKept() {
        QFETCH(TestReply, answer);
        QFETCH(bool, kept);
        const QString path = nextFolder() + fixtureName(3);
        m_server.serve(path, answer);
        const QUrl remote = m_server.url(path);
        Cache cache;

        if (kept) {
            QCOMPARE(awaitTask(cache->fetch(remote)),
                     QDir(cache.folder()).filePath(fixtureName(3)));
        } else {
            QVERIFY(failsWith<Failure>(cache->fetch(remote)));
            // QTRY waits for the rejected file to disappear from the folder, since it need not be
            // gone the moment the task fails.
            QTRY_COMPARE(filesIn(cache.folder()), QStringList());
        }
        QCOMPARE(cache->holdsAll({remote}), kept);
        cache.restart();
        // After the restart, the files in the folder must give the same answer.
        QCOMPARE(cache->holdsAll({remote}), kept);
    }

    void aFailedFetchLeavesTheKeptCopy() {
        const QString path = nextFolder() + fixtureName(1);
        m_server.serve(path, fixtureReply(1));
        Cache cache;
        const QString kept = awaitTask(cache->fetch(m_server.url(path)));

        // The second fetch breaks mid-body and must not touch the copy kept from the first.
        m_server.serve(path, fixtureReply(2).withFault(Fault::CutMidBody));
        QVERIFY(failsWith<RequestError>(cache->fetch(m_server.url(path))));
        QCOMPARE(readFile(kept), fixtureBytes(1));
        QCOMPARE(filesIn(cache.folder()), QStringList{fixtureName(1)});
    }

    void discardedFileIsDownloadedAfresh() {
        const QString path = nextFolder() + fixtureName(4);
        m_server.serve(path, fixtureReply(1));
        const QUrl remote = m_server.url(path);
        Cache cache;
        awaitTask(cache->localFileFor(remote));

        // The cache forgets the file at once, but the file itself may go a little later, hence
        // QTRY.
        cache->discard(remote);
        QVERIFY(!cache->holds(remote));
        QTRY_COMPARE(filesIn(cache.folder()), QStringList());

        m_server.serve(path, fixtureReply(4));
        QCOMPARE(readFile(awaitTask(cache->localFileFor(remote))), fixtureBytes(4));
        // Two requests: the discarded file had to be downloaded again.
        QCOMPARE(m_server.requestCount(path), 2);
    }

    // Steps: "fetch <verse>", "use <verse>" (cachedFile), "restart", and "age", which dates every
    // kept file an hour back, in verse order, so that start-up order depends on nothing else.
    void evictsTheLeastRecentlyUsedAndNeverTheNewest_data() {
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("kept");
        const auto sizes = [](QList<int> verses) {
            qint64 total = 0;
            for (int verse : verses)
                total += fixtureBytes(verse).size();
            return total;
        };
        // Using verse 1 makes verse 2 the least recently used, so verse 2 is the one evicted when
        // verse 4 arrives.
        QTest::newRow("the file used since stays")
            << sizes({1, 3, 4}) << QStringList{"fetch 1", "fetch 2", "fetch 3", "use 1", "fetch 4"}
            << QList<int>{1, 3, 4};
        // With room for only verses 3 and 4, fetching them evicts 1 and then 2.
        QTest::newRow("as many go as the room needs")
            << sizes({3, 4}) << QStringList{"fetch 1", "fetch 2", "fetch 3", "fetch 4"}
            << QList<int>{3, 4};
        // The newest file is kept even when it alone exceeds the 1000-byte capacity.
        QTest::newRow("the newest stays even when larger than the room")
            << qint64(1000) << QStringList{"fetch 1", "fetch 2"} << QList<int>{2};
        // age gives verses 1 to 3 distinct file times, oldest first. The use of verse 1 must still
        // count after the restart, so verse 2 goes.
        QTest::newRow("use order survives a restart")
            << sizes({1, 3, 4})
            << QStringList{"fetch 1", "fetch 2", "fetch 3", "age", "use 1", "restart", "fetch 4"}
            << QList<int>{1, 3, 4};
    }
    void evictsTheLeastRecentlyUsedAndNeverTheNewest() {
        QFETCH(qint64, capacity);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, kept);
        const QString folder = nextFolder();
        Cache cache(capacity);

        for (const QString &step : steps) {
            // Steps with no number, "restart" and "age", give verse 0, which they never use.
            const int verse = step.section(' ', 1).toInt();
            if (step.startsWith("fetch"))
                awaitTask(cache->fetch(serveVerse(folder, verse)));
            else if (step.startsWith("use"))
                QVERIFY(cache->cachedFile(serveVerse(folder, verse)));
            else if (step == "restart")
                cache.restart();
            else if (step == "age")
                ageKeptFiles(cache.folder());
        }
        QStringList expected;
        for (int verse : kept)
            expected << fixtureName(verse);
        QTRY_COMPARE(filesIn(cache.folder()), expected);
    }

    void keyIsThePlainFileNameOfTheAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        // Refused names appear as an empty string; value_or maps fileNameOf's empty result onto
        // it.
        const QString refused;
        QTest::newRow("verse file") << "/r/001002.mp3"
                                    << "001002.mp3";
        QTest::newRow("query left out") << "/r/001002.mp3?v=2"
                                        << "001002.mp3";
        QTest::newRow("no file name") << "/r/" << refused;
        QTest::newRow("parent folder") << "/r/.." << refused;
        QTest::newRow("hidden name") << "/r/.001002.mp3" << refused;
        QTest::newRow("encoded slash") << "/r/..%2F..%2Fescape.mp3" << refused;
        QTest::newRow("encoded backslash") << "/r/..%5Cescape.mp3" << refused;
        QTest::newRow("space") << "/r/001%20002.mp3" << refused;
        QTest::newRow("nul") << "/r/001002%00.mp3" << refused;
        QTest::newRow("trailing line feed") << "/r/001002.mp3%0A" << refused;
    }
    void keyIsThePlainFileNameOfTheAddress() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        const QUrl remote = m_server.url(address);
        QCOMPARE(RecitationCache::fileNameOf(remote).value_or(QString()), name);
        if (!name.isEmpty())
            return;
        const qsizetype requestsBefore = m_server.requests().size();
        Cache cache;

        QVERIFY(failsWith<FormatError>(cache->fetch(remote)));
        QVERIFY(failsWith<FormatError>(cache->localFileFor(remote)));
        QVERIFY(!cache->cachedFile(remote));
        QVERIFY(!cache->holdsAll({remote}));
        cache->discard(remote);
        // A refused address must never reach the server.
        QCOMPARE(m_server.requests().size(), requestsBefore);
        // Only the cache's own folder may exist, so nothing is written outside it.
        QCOMPARE(QDir(cache.directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"recitation"});
    }

    void concurrentFetchesOfOneFileShareOneDownload() {
        const QString folder = nextFolder();
        const QUrl remote = serveVerse(folder, 5);
        Cache cache;

        // All three tasks start before any is awaited, so they overlap on one download.
        QCoro::Task<QString> first = cache->fetch(remote);
        QCoro::Task<QString> second = cache->localFileFor(remote);
        QCoro::Task<QString> third = cache->fetch(remote);
        const QString path = awaitTask(std::move(first));
        QCOMPARE(awaitTask(std::move(second)), path);
        QCOMPARE(awaitTask(std::move(third)), path);
        QCOMPARE(m_server.requestCount(remote.path()), 1);
        QCOMPARE(filesIn(cache.folder()), QStringList{fixtureName(5)});
    }

    // One caller stopping leaves the download to the other; when both have stopped it is aborted.
    void downloadIsAbortedWhenEveryCallerHasStopped() {
        const QString path = nextFolder() + fixtureName(6);
        m_server.serve(path, fixtureReply(6).withFault(Fault::StallMidBody));
        const QUrl remote = m_server.url(path);
        Cache cache(roomForAll, 30s);
        std::stop_source firstStop;
        std::stop_source secondStop;
        QCoro::Task<QString> first = cache->fetch(remote, firstStop.get_token());
        QCoro::Task<QString> second = cache->fetch(remote, secondStop.get_token());
        QTRY_COMPARE(m_server.requestCount(path), 1);
        // The one file is the partial download in progress.
        QCOMPARE(filesIn(cache.folder()).size(), 1);

        firstStop.request_stop();
        // After one caller stops, the other still waits, so the partial file must stay.
        QTest::qWait(100);
        QCOMPARE(filesIn(cache.folder()).size(), 1);
        secondStop.request_stop();
        QVERIFY(failsWith<StoppedError>(std::move(first)));
        QVERIFY(failsWith<StoppedError>(std::move(second)));
        QCOMPARE(filesIn(cache.folder()), QStringList());
        // Stopping must not make a second request.
        QCOMPARE(m_server.requestCount(path), 1);

        m_server.serve(path, fixtureReply(6));
        QCOMPARE(readFile(awaitTask(cache->fetch(remote))), fixtureBytes(6));
    }

    // Downloads an earlier run left are deleted at start; those of another running copy of the
    // application are its own.
    void downloadsLeftUnfinishedByAnEarlierRunAreDeletedAtStart() {
        QProcess otherCopy;
        // A process left running gives a live process id; "true" exits and gives one that has
        // ended.
        otherCopy.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(otherCopy.waitForStarted());
        QProcess endedCopy;
        endedCopy.start(QStringLiteral("true"));
        QVERIFY(endedCopy.waitForFinished());
        Cache cache;
        const auto leave = [&](const QString &name) {
            QFile file(QDir(cache.folder()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fixtureBytes(7).left(100));
        };
        // A partial download is named "." + file name + "." + process id + "-1.part".
        const QString running = QStringLiteral(".001007.mp3.%1-1.part").arg(otherCopy.processId());
        leave(running);
        leave(QStringLiteral(".001006.mp3.%1-1.part").arg(endedCopy.processId()));
        // A partial file named with this process's id, and one named without a dashed id, are
        // deleted too; only the running copy's file remains.
        leave(QStringLiteral(".001005.mp3.%1-1.part").arg(QCoreApplication::applicationPid()));
        leave(QStringLiteral(".001004.mp3.3.part"));

        cache.restart();
        QCOMPARE(filesIn(cache.folder()), QStringList{running});
        // The other copy's partial file does not count toward sizeOnDisk.
        QCOMPARE(cache->sizeOnDisk(), 0);
        otherCopy.kill();
        otherCopy.waitForFinished();
    }

private:
    // Sets file times an hour back plus one second per name, so files earlier in name order look
    // older.
    static void ageKeptFiles(const QString &folder) {
        const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
        const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        for (qsizetype index = 0; index < names.size(); ++index) {
            QFile file(QDir(folder).filePath(names[index]));
            // setFileTime works on an open file, so each is opened first.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(hourAgo.addSecs(index), QFileDevice::FileModificationTime));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecitationCache)
#include "tst_recitation_cache.moc"
