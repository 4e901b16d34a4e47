#include "core/platform/media_audio_player.h"
#include "core/services/context_service.h"
#include "features/enterpretations/data/recitation/recitation_cache.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::fixturePath;
using velarin::testing::TemporaryApp;
using velarin::testing::TestHttpServer;
using velarin::testing::TestReply;

namespace {

// Range 21 of the fixture: chapter 2, verses 1 to 3.
constexpr qint64 threeVerseRange = 21;
const QString recitationPath = QStringLiteral("/arabic/voxenar/64/%1.mp3");

QString recitationFile(int verse) {
    return recitationPath.arg(QStringLiteral("002%1").arg(verse, 3, 10, QLatin1Char('0')));
}

void serveRecitation(TestHttpServer &server, const QList<int> &verses = {1, 2, 3}) {
    for (int verse : verses)
        server.serve(recitationFile(verse),
                     TestReply::file(fixturePath(QStringLiteral("recitation/001%1.mp3")
                                                     .arg(verse, 3, 10, QLatin1Char('0'))),
                                     "audio/mpeg"));
}

// The recitation player of an installation whose verses are read from the fixture and whose
// recitation host is `recitationHost`.
AudioPlayerProvider &playerFor(TemporaryApp &app, const QUrl &recitationHost) {
    app.installDatabaseFromSql(fixturePath(QStringLiteral("content.sql")));
    auto &container = app.container();
    container.overrideWith(verseRepositoryProvider,
                           std::unique_ptr<VerseRepository>(new VerseRepositoryImp(
                               container, recitationHost.toString(QUrl::StripTrailingSlash))));
    return container.read(audioPlayerProvider);
}

} // namespace

class TestMediaAudioPlayer : public QObject {
    Q_OBJECT

private slots:
    void playsTheVersesOfARangeInOrderToTheEnd() {
        TestHttpServer server;
        serveRecitation(server);
        TemporaryApp app;
        AudioPlayerProvider &player = playerFor(app, server.url());
        QList<qint64> heard;
        // For each verse after the first: whether its file had been fetched by the time it
        // became the current verse, so that it could follow without a pause.
        QList<bool> fetchedAhead;
        qint64 current = 0;
        connect(&player, &AudioPlayerProvider::stateChanged, this, [&] {
            const auto &state = player.state();
            if (state.currentVerseNumber > 1 && state.currentVerseNumber != current)
                fetchedAhead << (server.requestCount(recitationFile(
                                     static_cast<int>(state.currentVerseNumber))) >= 1);
            current = state.currentVerseNumber;
            if (state.isPlaying && (heard.isEmpty() || heard.last() != state.currentVerseNumber))
                heard << state.currentVerseNumber;
        });

        velarin::testing::awaitTask(player.play(threeVerseRange));
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() == 3 && !player.state().isPlaying, 20000);
        QCOMPARE(heard, QList<qint64>({1, 2, 3}));
        QCOMPARE(fetchedAhead, QList<bool>({true, true}));
        QCOMPARE(player.state().currentVerseNumber, 3);
        QCOMPARE(player.state().rangeId, threeVerseRange);
        for (int verse = 1; verse <= 3; ++verse)
            QVERIFY(server.requestCount(recitationFile(verse)) >= 1);
    }

    // A range heard once plays again from the kept files with the recitation host gone; a kept
    // file that no longer decodes is dropped and fetched again, once, without a word to the reader.
    void keptFilesPlayWithoutTheHostAndADamagedOneIsFetchedAgain() {
        auto server = std::make_unique<TestHttpServer>();
        serveRecitation(*server);
        TemporaryApp app;
        AudioPlayerProvider &player = playerFor(app, server->url());
        QSignalSpy toasts(&app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        const auto hearTheRange = [&] {
            velarin::testing::awaitTask(player.play(threeVerseRange));
            QTRY_VERIFY2_WITH_TIMEOUT(
                player.state().currentVerseNumber == 3 && !player.state().isPlaying,
                qPrintable(QStringLiteral("at verse %1, %2")
                               .arg(player.state().currentVerseNumber)
                               .arg(player.state().isPlaying ? "playing" : "silent")),
                20000);
            velarin::testing::awaitTask(player.stop());
        };
        hearTheRange();
        const QString keptFirst = QDir(app.container().read(recitationCacheProvider).folder())
                                      .filePath(QStringLiteral("002001.mp3"));
        QVERIFY(QFileInfo(keptFirst).size() > 0);

        QFile damaged(keptFirst);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        hearTheRange();
        QCOMPARE(server->requestCount(recitationFile(1)), 2);
        QCOMPARE(server->requestCount(recitationFile(2)), 1);
        QCOMPARE(toasts.count(), 0);

        server.reset();
        hearTheRange();
        QCOMPARE(toasts.count(), 0);
    }

    void anUnreachableRecitationGivesOneToast_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<int>>("servedVerses");
        QTest::addColumn<qint64>("failingVerse");
        QTest::newRow("file missing (404)") << false << QList<int>() << qint64(1);
        QTest::newRow("connection refused") << true << QList<int>() << qint64(1);
        // The missing file is loaded while the first verse plays: that verse still plays to
        // its end, and the failure is told when the second verse's turn comes.
        QTest::newRow("second file missing") << false << QList<int>({1, 3}) << qint64(2);
    }
    void anUnreachableRecitationGivesOneToast() {
        QFETCH(bool, refused);
        QFETCH(QList<int>, servedVerses);
        QFETCH(qint64, failingVerse);
        TestHttpServer server; // every file not served is a 404
        serveRecitation(server, servedVerses);
        TemporaryApp app;
        AudioPlayerProvider &player =
            playerFor(app, refused ? TestHttpServer::refusedUrl() : server.url());
        QSignalSpy toasts(&app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);

        velarin::testing::awaitTask(player.play(threeVerseRange));
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, 10000);
        QTest::qWait(1500); // the backend repeats its error; no second toast may follow
        QCOMPARE(toasts.count(), 1);
        QTRY_VERIFY(!player.state().isPlaying);
        QCOMPARE(player.state().currentVerseNumber, failingVerse);
        QCOMPARE(player.state().rangeId, threeVerseRange);
    }
};

QTEST_MAIN(TestMediaAudioPlayer)
#include "tst_media_audio_player.moc"
