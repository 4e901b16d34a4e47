/*
 * Tests the chapter audio download against a local HTTP server that serves the seven verse files
 * of chapter 1 into the app's recitation cache. Each `Installation` points the verse repository at
 * that server and starts spying on toasts before any download runs. Tests can replace a path's
 * reply with a stalled or missing one. Checks cover progress steps, how many requests each verse
 * got, which files the cache folder holds, and the toast count. These are checked through a full
 * run, a cancel, a failure followed by a restart, and a chapter already in the cache.
 */
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/file_downloader.h"
#include "core/services/localization_service.h"
#include "core/services/path_service.h"
#include "features/enterpretations/data/recitation/recitation_cache.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/chapter_audio_download.h"
#include "support/await_task.h"
#include "support/content_fixture.h"
#include "support/test_http_server.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;
using Fault = TestReply::Fault;
using namespace std::chrono_literals;

namespace {

constexpr int firstChapterVerses = 7;
const QString chapterFailed = QStringLiteral("本章音频下载失败，请检查网络连接后重试。");

QString versePath(int verse) {
    // The verse number is appended to the name, e.g. verse 3 gives
    // "/audio/arabic/voxenar/64/001003.mp3".
    return QStringLiteral("/audio/arabic/voxenar/64/00100%1.mp3").arg(verse);
}

TestReply verseReply(int verse) {
    return TestReply::file(fixturePath(QStringLiteral("recitation/00100%1.mp3").arg(verse)),
                           "audio/mpeg");
}

// The fixture content with its recitation host on a test server that serves chapter 1, the
// string table loaded, and the toasts asked for. The cache is the application's, in the
// installation's temporary folder.
struct Installation {
    Installation() : app(appWithContentFixture()) {
        ProviderContainer &c = app->container();
        // The repository's base URL is the server's "/audio", so every verse URL it builds reaches
        // the test server.
        c.overrideWith(verseRepositoryProvider,
                       std::unique_ptr<VerseRepository>(std::make_unique<VerseRepositoryImp>(
                           c, server.url(QStringLiteral("/audio")).toString())));
        c.overrideWith(fileDownloaderProvider, std::make_unique<FileDownloader>(30s));
        // Localization is loaded before any download, so a failure toast carries real text that
        // can be compared with `chapterFailed`.
        awaitTask(c.read(localizationServiceProvider).initialize());
        toasts = std::make_unique<QSignalSpy>(&c.read(contextServiceProvider),
                                              &ContextService::toastRequested);
        // Every verse gets a good reply first; tests that call `serve` again for a path replace
        // that reply.
        for (int verse = 1; verse <= firstChapterVerses; ++verse)
            server.serve(versePath(verse), verseReply(verse));
    }

    ProviderContainer &container() { return app->container(); }
    RecitationCache &cache() { return container().read(recitationCacheProvider); }
    // Kept files and unfinished downloads alike.
    QStringList filesInCache() {
        // Entries are sorted by name, so they compare in order with `verseFiles`.
        return QDir(cache().folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    qsizetype requestsFor(QList<int> verses) const {
        // Request counts are summed over the listed verses, e.g. {4, 5} with one request each
        // gives 2.
        qsizetype count = 0;
        for (int verse : verses)
            count += server.requestCount(versePath(verse));
        return count;
    }

    // `server` is declared before `app`, so it exists while the constructor builds the repository
    // URL and is destroyed after the app.
    TestHttpServer server;
    std::unique_ptr<TemporaryApp> app;
    std::unique_ptr<QSignalSpy> toasts;
};

QStringList verseFiles(QList<int> verses) {
    QStringList names;
    for (int verse : verses)
        names << QStringLiteral("00100%1.mp3").arg(verse);
    return names;
}

// A download for chapter 1 whose verse count has been read.
std::unique_ptr<ChapterAudioDownload> firstChapter(Installation &installation) {
    auto download = std::make_unique<ChapterAudioDownload>(installation.container());
    download->setChapterNumber(1);
    // The verse count arrives asynchronously; on timeout this only warns, and the test's own
    // checks then fail.
    if (!QTest::qWaitFor([&] { return download->verseCount() == firstChapterVerses; }))
        qWarning("the verse count of chapter 1 was never read");
    return download;
}

} // namespace

class TestChapterAudioDownload : public QObject {
    Q_OBJECT

private slots:
    void fetchesEveryVerseUpToComplete() {
        Installation installation;
        const auto download = firstChapter(installation);
        QCOMPARE(download->fetchedCount(), 0);
        QCOMPARE(download->progress(), 0.0);
        QVERIFY(!download->complete());
        QList<double> progress;
        connect(download.get(), &ChapterAudioDownload::progressChanged, this,
                [&] { progress << download->progress(); });

        // `running` turns true during `start` itself, before any reply arrives.
        download->start();
        QVERIFY(download->running());
        QTRY_VERIFY(!download->running());
        QVERIFY(download->complete());
        QVERIFY(!download->failed());
        QCOMPARE(download->fetchedCount(), firstChapterVerses);
        QCOMPARE(download->progress(), 1.0);
        QCOMPARE(progress.size(), firstChapterVerses);
        for (qsizetype step = 0; step < progress.size(); ++step)
            QCOMPARE(progress[step], double(step + 1) / firstChapterVerses);
        QCOMPARE(installation.filesInCache(), verseFiles({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(installation.requestsFor({1, 2, 3, 4, 5, 6, 7}), firstChapterVerses);
        QCOMPARE(installation.toasts->size(), 0);
    }

    // Verses 4 and 5 stall: no more than two downloads run at once, so 6 and 7 wait.
    void cancelKeepsTheFinishedFilesAndNoPartialOne() {
        Installation installation;
        for (int verse : {4, 5, 6, 7})
            installation.server.serve(versePath(verse),
                                      verseReply(verse).withFault(Fault::StallMidBody));
        const auto download = firstChapter(installation);
        download->start();
        // Verses 1 to 3 finish while 4 and 5 hold both download slots open.
        QTRY_COMPARE(installation.requestsFor({4, 5}), 2);
        QTRY_COMPARE(download->fetchedCount(), 3);
        // The 100 ms pause gives verses 6 and 7 a chance to be requested; zero requests shows they
        // are still waiting.
        QTest::qWait(100);
        QCOMPARE(installation.requestsFor({6, 7}), 0);

        download->cancel();
        QVERIFY(!download->running());
        // The partial files of 4 and 5 disappear; the later wait confirms nothing comes back.
        QTRY_COMPARE(installation.filesInCache(), verseFiles({1, 2, 3}));
        QTest::qWait(100);
        QCOMPARE(installation.filesInCache(), verseFiles({1, 2, 3}));
        QCOMPARE(download->fetchedCount(), 3);
        QVERIFY(!download->complete());
        QVERIFY(!download->failed());
        // A cancel is neither a failure nor a reason for a toast.
        QCOMPARE(installation.toasts->size(), 0);
        QCOMPARE(installation.requestsFor({6, 7}), 0);
    }

    // Verse 3 is missing on the server while verse 4 stalls: the failure aborts verse 4 and is
    // told once; a later start fetches only what is missing.
    void failureStopsTheRunWithOneToast() {
        Installation installation;
        installation.server.serve(versePath(3), TestReply::bytes("not found", "text/plain", 404));
        installation.server.serve(versePath(4), verseReply(4).withFault(Fault::StallMidBody));
        const auto download = firstChapter(installation);

        download->start();
        QTRY_VERIFY(download->failed());
        QVERIFY(!download->running());
        // Verses 1 and 2 stay; the stalled verse 4 leaves no partial file.
        QTRY_COMPARE(installation.filesInCache(), verseFiles({1, 2}));
        QTest::qWait(100);
        QCOMPARE(installation.toasts->size(), 1);
        QCOMPARE(installation.toasts->first().first().toString(), chapterFailed);
        QCOMPARE(download->fetchedCount(), 2);
        // The failure stops the run before verses 5 to 7 are ever asked for.
        QCOMPARE(installation.requestsFor({5, 6, 7}), 0);

        installation.server.serve(versePath(3), verseReply(3));
        installation.server.serve(versePath(4), verseReply(4));
        download->start();
        // `start` clears `failed` at once, before any download completes.
        QVERIFY(!download->failed());
        QTRY_VERIFY(download->complete());
        QVERIFY(!download->failed());
        // Verses 1 and 2 still have one request each, so the cached files were not fetched again.
        QCOMPARE(installation.requestsFor({1, 2}), 2);
        QCOMPARE(installation.toasts->size(), 1);
    }

    void keptChapterIsCompleteWithoutFetching() {
        Installation installation;
        for (int verse = 1; verse <= firstChapterVerses; ++verse)
            awaitTask(installation.cache().fetch(installation.server.url(versePath(verse))));
        const qsizetype requestsBefore = installation.server.requests().size();

        const auto download = firstChapter(installation);
        QVERIFY(download->complete());
        QCOMPARE(download->fetchedCount(), firstChapterVerses);
        QCOMPARE(download->progress(), 1.0);
        QSignalSpy running(download.get(), &ChapterAudioDownload::runningChanged);
        download->start();
        // Starting a chapter that is already complete never switches `running` on.
        QCOMPARE(running.size(), 0);
        QVERIFY(download->complete());
        QTest::qWait(100);
        QCOMPARE(installation.server.requests().size(), requestsBefore);
    }
};

QTEST_GUILESS_MAIN(TestChapterAudioDownload)
#include "tst_chapter_audio_download.moc"
