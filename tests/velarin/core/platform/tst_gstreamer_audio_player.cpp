#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/data/recitation/recitation_cache.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "support/await_task.h"
#include "support/heard_sounds.h"
#include "support/sound_server.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"
#include "support/tone_file.h"
#include "support/toned_recitation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::fixturePath;
using velarin::testing::HeardSound;
using velarin::testing::relativeError;
using velarin::testing::SoundRecorder;
using velarin::testing::SoundServer;
using velarin::testing::TemporaryApp;
using velarin::testing::TestHttpServer;
using velarin::testing::TestReply;
using velarin::testing::TonedRecitation;
using velarin::testing::ToneFile;
using velarin::testing::VerseRef;

namespace {

// Range 21 of the fixture: chapter 2, verses 1 to 3.
constexpr qint64 threeVerseRange = 21;
const QString recitationPath = QStringLiteral("/arabic/voxenar/64/%1.mp3");
const QString noSoundToast =
    QStringLiteral("无法播放诵读：没有可用的声音输出，请检查声音设置后重试。");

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
    return velarin::testing::recitationPlayerFor(app, recitationHost);
}

// The recitation has gone quiet on `verse`.
bool isSilentAt(const AudioPlayerProvider &player, VerseRef verse) {
    return player.state().chapterNumber == verse.chapter &&
           player.state().currentVerseNumber == verse.verse && !player.state().isPlaying;
}

// The sounds of a recording at a speed other than 1. scaletempo stretches in strides of 30 ms:
// a tone's sharp end may dip for a few milliseconds before its last piece, or leave that piece a
// little apart (a click no voice has, which ends in silence).
QList<HeardSound> stretchedSounds(const SoundRecorder &recorder) {
    const int rate = SoundRecorder::sampleRate;
    return velarin::testing::longerThan(velarin::testing::heardSounds(recorder.samples(), rate, 5),
                                        20, rate);
}

QString describe(const QList<HeardSound> &sounds) {
    return velarin::testing::describe(sounds, SoundRecorder::sampleRate);
}

} // namespace

Q_DECLARE_METATYPE(VerseRef)

class TestGstreamerAudioPlayer : public QObject {
    Q_OBJECT

    SoundServer m_soundServer;

private slots:
    void init() {
        if (!m_soundServer.isRunning())
            QVERIFY2(m_soundServer.start(), qPrintable(m_soundServer.error()));
    }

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

    // Heard at a sound server: every verse sounds whole, in order, each one straight after the
    // one before however it follows (the next verse, the same verse again, the first verse of
    // the next chapter or range), and the position is reported all along.
    void everyVerseIsHeardWholeInOrderWithNoAddedSilence_data() {
        QTest::addColumn<int>("verseRepeat");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<QList<int>>("heard"); // indices into TonedRecitation::verses()
        QTest::addColumn<VerseRef>("endsOn");
        QTest::newRow("next verse")
            << 1 << false << QList<int>{0, 1, 2, 3, 4, 5, 6} << VerseRef{1, 7};
        QTest::newRow("same verse again")
            << 2 << false << QList<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6} << VerseRef{1, 7};
        // The host has no 2:9: the recitation stops there with the toast of a failed fetch.
        QTest::newRow("next chapter and next range")
            << 1 << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
            << VerseRef{2, 9};
    }
    void everyVerseIsHeardWholeInOrderWithNoAddedSilence() {
        QFETCH(int, verseRepeat);
        QFETCH(bool, continuous);
        QFETCH(QList<int>, heard);
        QFETCH(VerseRef, endsOn);
        TonedRecitation recitation(0.4);
        QVERIFY(recitation.ready());
        recitation.options().setVerseRepeat(verseRepeat);
        recitation.options().setContinuous(continuous);
        AudioPlayerProvider &player = recitation.player();
        QList<qint64> positionTimes;
        QElapsedTimer clock;
        clock.start();
        connect(&player.backend(), &AudioPlayer::positionChanged, this,
                [&] { positionTimes << clock.elapsed(); });
        SoundRecorder recorder(m_soundServer);
        QVERIFY(recorder.start());

        awaitTask(player.play(1));
        QTRY_VERIFY2_WITH_TIMEOUT(
            isSilentAt(player, endsOn),
            qPrintable(QStringLiteral("at %1:%2, %3")
                           .arg(player.state().chapterNumber)
                           .arg(player.state().currentVerseNumber)
                           .arg(player.state().isPlaying ? "playing" : "silent")),
            30000);
        QTest::qWait(200);
        recorder.stop();

        const QList<HeardSound> sounds =
            velarin::testing::heardSounds(recorder.samples(), SoundRecorder::sampleRate);
        QVERIFY2(sounds.size() == heard.size(), qPrintable(describe(sounds)));
        const double rate = SoundRecorder::sampleRate;
        for (qsizetype i = 0; i < sounds.size(); ++i) {
            const ToneFile &tone = recitation.tones()[heard[i]];
            QVERIFY2(relativeError(sounds[i].pitchHz, tone.frequency) < 0.02,
                     qPrintable(QStringLiteral("sound %1: ").arg(i) + describe(sounds)));
            QVERIFY2(std::abs(sounds[i].seconds(rate) - tone.soundSeconds) < 0.010,
                     qPrintable(QStringLiteral("sound %1 cut: ").arg(i) + describe(sounds)));
            if (i == 0)
                continue;
            const ToneFile &before = recitation.tones()[heard[i - 1]];
            const double silence = (sounds[i].firstSample - sounds[i - 1].endSample()) / rate;
            const double added = silence - before.trailingSilence - tone.leadingSilence;
            QVERIFY2(
                added < 0.010,
                qPrintable(QStringLiteral("%1 ms added before sound %2").arg(added * 1000).arg(i)));
        }
        // 20 reports a second or more while the verses sound, and never a pause in them (a late
        // event loop under load aside): also while the next verse is already in the pipeline.
        QVERIFY(positionTimes.size() > 1);
        qint64 longestWait = 0;
        for (qsizetype i = 1; i < positionTimes.size(); ++i)
            longestWait = std::max(longestWait, positionTimes[i] - positionTimes[i - 1]);
        QVERIFY2(longestWait <= 250,
                 qPrintable(QStringLiteral("%1 ms without a position").arg(longestWait)));
        const double seconds = double(positionTimes.last() - positionTimes.first()) / 1000;
        QVERIFY2(
            positionTimes.size() >= 20 * seconds,
            qPrintable(
                QStringLiteral("%1 positions in %2 s").arg(positionTimes.size()).arg(seconds)));
    }

    // Faster or slower, each verse lasts its own length divided by the speed and keeps its pitch.
    void speedKeepsThePitchAndScalesTheLength_data() {
        QTest::addColumn<double>("speed");
        QTest::newRow("0.75x") << 0.75;
        QTest::newRow("1.5x") << 1.5;
    }
    void speedKeepsThePitchAndScalesTheLength() {
        QFETCH(double, speed);
        // scaletempo works in strides of 30 ms, searching 14 ms for the best overlap: a verse's
        // length comes out within about 15 ms, 2 % of a verse of two seconds.
        TonedRecitation recitation(2.0);
        QVERIFY(recitation.ready());
        recitation.options().setSpeed(speed);
        AudioPlayerProvider &player = recitation.player();
        SoundRecorder recorder(m_soundServer);
        QVERIFY(recorder.start());

        awaitTask(player.play(1));
        QTRY_COMPARE_WITH_TIMEOUT(player.state().currentVerseNumber, 4, 30000);
        awaitTask(player.stop());
        recorder.stop();

        const QList<HeardSound> sounds = stretchedSounds(recorder);
        QVERIFY2(sounds.size() >= 3, qPrintable(describe(sounds)));
        for (qsizetype i = 0; i < 3; ++i) {
            const ToneFile &tone = recitation.tones()[i];
            const double length = sounds[i].seconds(SoundRecorder::sampleRate);
            QVERIFY2(relativeError(length, tone.soundSeconds / speed) < 0.02,
                     qPrintable(QStringLiteral("sound %1: ").arg(i) + describe(sounds)));
            QVERIFY2(relativeError(sounds[i].pitchHz, tone.frequency) < 0.02,
                     qPrintable(QStringLiteral("sound %1: ").arg(i) + describe(sounds)));
        }
    }

    // A faster speed chosen mid-verse is heard from where the verse was, and in the verses after;
    // chosen as a verse ends, that verse ends at its speed and the next one takes the new speed,
    // with nothing between them but a sliver of the next verse's first sound.
    void aSpeedChosenMidVerseGoesOnFromThere_data() {
        QTest::addColumn<int>("chosenAtMs"); // of the second verse's file, 2.06 s long
        QTest::addColumn<int>("changedIn");  // the verse heard at both speeds
        QTest::newRow("mid-verse") << 800 << 2;
        QTest::newRow("in its last 80 ms") << 1980 << 3;
    }
    void aSpeedChosenMidVerseGoesOnFromThere() {
        QFETCH(int, chosenAtMs);
        QFETCH(int, changedIn);
        TonedRecitation recitation(2.0);
        QVERIFY(recitation.ready());
        AudioPlayerProvider &player = recitation.player();
        bool chosen = false;
        // Chosen as the position is reported, not when a test's poll comes round.
        connect(&player.backend(), &AudioPlayer::positionChanged, this, [&](qint64 milliseconds) {
            if (!chosen && player.state().currentVerseNumber == 2 && milliseconds > chosenAtMs) {
                chosen = true;
                recitation.options().setSpeed(1.5);
            }
        });
        SoundRecorder recorder(m_soundServer);
        QVERIFY(recorder.start());

        awaitTask(player.play(1));
        QTRY_VERIFY_WITH_TIMEOUT(chosen, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(player.state().currentVerseNumber, changedIn + 2, 10000);
        awaitTask(player.stop());
        recorder.stop();

        const double rate = SoundRecorder::sampleRate;
        const QList<HeardSound> sounds = stretchedSounds(recorder);
        const QString heard = describe(sounds);
        // The sounds of each verse, in order.
        QList<QList<HeardSound>> verses;
        for (const HeardSound &sound : sounds) {
            const qsizetype verse = recitation.verseAt(sound.pitchHz) + 1;
            QVERIFY2(verse > 0, qPrintable(QStringLiteral("a sound of no verse: ") + heard));
            if (verses.size() < verse)
                verses.append(QList<HeardSound>());
            QVERIFY2(verses.size() == verse, qPrintable(QStringLiteral("out of order: ") + heard));
            verses.last() << sound;
        }
        QVERIFY2(verses.size() > changedIn, qPrintable(heard));
        for (int verse = 1; verse < changedIn; ++verse) {
            const double length = verses[verse - 1].first().seconds(rate);
            QVERIFY2(verses[verse - 1].size() == 1, qPrintable(heard));
            QVERIFY2(std::abs(length - recitation.tones()[verse - 1].soundSeconds) < 0.03,
                     qPrintable(heard));
        }
        // Up to the change at its own speed, from there at 1.5x, started again where it was.
        const QList<HeardSound> &changed = verses[changedIn - 1];
        QVERIFY2(changed.size() <= 2, qPrintable(heard));
        if (changed.size() == 2) {
            const double silence = double(changed[1].firstSample - changed[0].endSample()) / rate;
            QVERIFY2(silence < 0.3, qPrintable(heard));
        }
        const double ofTheVerse = changed.size() == 2
                                      ? changed[0].seconds(rate) + changed[1].seconds(rate) * 1.5
                                      : changed[0].seconds(rate) * 1.5;
        QVERIFY2(std::abs(ofTheVerse - recitation.tones()[changedIn - 1].soundSeconds) < 0.08,
                 qPrintable(heard));
        const ToneFile &next = recitation.tones()[changedIn];
        QVERIFY2(verses[changedIn].size() == 1, qPrintable(heard));
        QVERIFY2(relativeError(verses[changedIn].first().seconds(rate), next.soundSeconds / 1.5) <
                     0.02,
                 qPrintable(heard));
    }

    // A pause silences the verse within 100 ms, and play goes on from the same place.
    void pauseSilencesAtOnceAndResumeGoesOnFromThere() {
        TonedRecitation recitation(1.0);
        QVERIFY(recitation.ready());
        AudioPlayerProvider &player = recitation.player();
        qint64 position = 0;
        connect(&player.backend(), &AudioPlayer::positionChanged, this,
                [&](qint64 milliseconds) { position = milliseconds; });
        SoundRecorder recorder(m_soundServer);
        QVERIFY(recorder.start());

        awaitTask(player.play(1));
        QTRY_VERIFY_WITH_TIMEOUT(player.state().currentVerseNumber == 2 && position > 400, 10000);
        const qint64 pausedAt = recorder.now();
        awaitTask(player.pause());
        QTRY_VERIFY(!player.state().isPlaying);
        QTest::qWait(700);
        awaitTask(player.resume());
        QTRY_COMPARE_WITH_TIMEOUT(player.state().currentVerseNumber, 3, 5000);
        awaitTask(player.stop());
        recorder.stop();

        const QList<HeardSound> sounds =
            velarin::testing::heardSounds(recorder.samples(), SoundRecorder::sampleRate);
        QVERIFY2(sounds.size() >= 3, qPrintable(describe(sounds)));
        const HeardSound &beforePause = sounds[1];
        const HeardSound &afterPause = sounds[2];
        const qint64 silentAfter = recorder.heardAt(beforePause.endSample()) - pausedAt;
        QVERIFY2(silentAfter <= 100,
                 qPrintable(QStringLiteral("still heard %1 ms after the pause").arg(silentAfter)));
        const ToneFile &second = recitation.tones()[1];
        QVERIFY(relativeError(beforePause.pitchHz, second.frequency) < 0.02);
        QVERIFY(relativeError(afterPause.pitchHz, second.frequency) < 0.02);
        const double rate = SoundRecorder::sampleRate;
        const double heardOfIt = beforePause.seconds(rate) + afterPause.seconds(rate);
        QVERIFY2(std::abs(heardOfIt - second.soundSeconds) < 0.030, qPrintable(describe(sounds)));
    }

    // Without a sound server, or when it goes away mid-verse, the reader is told once, the
    // recitation stops where it was instead of stepping through silent verses, and a later play
    // is heard once the server is back.
    void noSoundIsToldOnceAndALaterPlayTriesAgain_data() {
        QTest::addColumn<bool>("serverThereAtFirst");
        QTest::newRow("no sound server") << false;
        QTest::newRow("the sound server gone mid-verse") << true;
    }
    void noSoundIsToldOnceAndALaterPlayTriesAgain() {
        QFETCH(bool, serverThereAtFirst);
        TonedRecitation recitation(1.0);
        QVERIFY(recitation.ready());
        AudioPlayerProvider &player = recitation.player();
        QSignalSpy toasts(&recitation.app().container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        if (!serverThereAtFirst)
            m_soundServer.kill();

        awaitTask(player.play(1));
        if (serverThereAtFirst) {
            QTRY_VERIFY_WITH_TIMEOUT(player.state().isPlaying, 10000);
            QTest::qWait(300);
            m_soundServer.kill();
        }
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, 10000);
        QCOMPARE(toasts.first().first().toString(), noSoundToast);
        QTRY_VERIFY(!player.state().isPlaying);
        QTest::qWait(1500);
        QCOMPARE(toasts.count(), 1);
        QVERIFY(!player.state().isPlaying);
        QCOMPARE(player.state().rangeId, 1);
        QCOMPARE(player.state().currentVerseNumber, 1);

        QVERIFY2(m_soundServer.start(), qPrintable(m_soundServer.error()));
        SoundRecorder recorder(m_soundServer);
        QVERIFY(recorder.start());
        player.togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(player.state().isPlaying, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !velarin::testing::heardSounds(recorder.samples(), SoundRecorder::sampleRate, 0, 8000)
                 .isEmpty(),
            5000);
        awaitTask(player.stop());
        QCOMPARE(toasts.count(), 1);
    }
};

QTEST_MAIN(TestGstreamerAudioPlayer)
#include "tst_gstreamer_audio_player.moc"
