#include "core/platform/media_audio_player.h"
#include "core/services/context_service.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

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

void serveRecitation(TestHttpServer &server) {
    for (int verse = 1; verse <= 3; ++verse)
        server.serve(
            recitationPath.arg(QStringLiteral("002%1").arg(verse, 3, 10, QLatin1Char('0'))),
            TestReply::file(
                fixturePath(
                    QStringLiteral("recitation/001%1.mp3").arg(verse, 3, 10, QLatin1Char('0'))),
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
        connect(&player, &AudioPlayerProvider::stateChanged, this, [&] {
            const auto &state = player.state();
            if (state.isPlaying && (heard.isEmpty() || heard.last() != state.currentVerseNumber))
                heard << state.currentVerseNumber;
        });

        velarin::testing::awaitTask(player.play(threeVerseRange));
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() == 3 && !player.state().isPlaying, 20000);
        QCOMPARE(heard, QList<qint64>({1, 2, 3}));
        QCOMPARE(player.state().currentVerseNumber, 3);
        QCOMPARE(player.state().rangeId, threeVerseRange);
        for (int verse = 1; verse <= 3; ++verse)
            QVERIFY(server.requestCount(recitationPath.arg(QStringLiteral("00200%1").arg(verse))) >=
                    1);
    }

    void anUnreachableRecitationGivesOneToast_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("file missing (404)") << false;
        QTest::newRow("connection refused") << true;
    }
    void anUnreachableRecitationGivesOneToast() {
        QFETCH(bool, refused);
        TestHttpServer server; // serves nothing: every file is a 404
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
        QCOMPARE(player.state().currentVerseNumber, 1);
        QCOMPARE(player.state().rangeId, threeVerseRange);
    }
};

QTEST_MAIN(TestMediaAudioPlayer)
#include "tst_media_audio_player.moc"
