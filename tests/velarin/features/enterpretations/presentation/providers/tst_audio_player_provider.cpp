/*
 * Tests the recitation player, AudioPlayerProvider, over a fake platform player. The fake records
 * each call as a string such as "release", "play 002004.mp3", "pause", "resume", "stop" or
 * "setSource 002005.mp3". It also records prepared files and sources, and emits completed,
 * stateChanged and positionChanged on demand. Recitation wires a RecordedApp whose repositories
 * record requests and can hold, release or fail them, builds the provider over the fake, and spies
 * on the toasts it asks for. The tests cover reading order, preparing the next verse, pause and
 * resume, switching ranges, read and playback failures, repeat and play-on options, the silence
 * after a verse, speed, and fetching sources.
 */
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "support/await_task.h"
#include "support/fake_audio_player.h"
#include "support/recorded_app.h"
#include "support/state_history.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <stop_token>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The text of the toast for an unreachable verse, compared literally, so the string table must be
// loaded.
const QString serverConnectionFailed = QStringLiteral("无法连接服务器，请检查网络连接后重试。");

// The recitation player over a fake platform player, with recorded repositories, the string
// table loaded and the toasts it asks for.
struct Recitation {
    // The initialisers run in the order the members are declared: app first, because player and
    // toasts read its container, then fake, so player can take ownership of it.
    explicit Recitation(Content content)
        : app(content), fake(new FakeAudioPlayer),
          player(app.container(), std::unique_ptr<AudioPlayer>(fake)),
          toasts(&app.container().read(contextServiceProvider), &ContextService::toastRequested) {
        // Awaited in the constructor so every test starts with the strings resolved.
        awaitTask(app.container().read(localizationServiceProvider).initialize());
    }

    // Lets the verse playing finish and waits until what follows it plays.
    void hearThrough() {
        // Counts the calls first; the next play may come only after event-loop work, such as a
        // silence, so the poll waits for exactly one more call.
        const qsizetype plays = fake->calls.count();
        emit fake->completed();
        QTRY_COMPARE(fake->calls.count(), plays + 1);
    }

    // Plays `rangeId`, reports playing and lets its first verse finish, so the second one plays.
    void playIntoTheSecondVerse(qint64 rangeId) {
        awaitTask(player.play(rangeId));
        // Reports playing before the verse completes, as a real player would, so the provider
        // treats the recitation as running.
        emit fake->stateChanged(PlayerState::Playing);
        emit fake->completed();
    }

    RecitationOptions &options() { return app.container().read(recitationOptionsProvider); }

    RecordedApp app;
    // Deleted by player, so the pointer is valid only while player lives.
    FakeAudioPlayer *fake; // owned by `player`
    AudioPlayerProvider player;
    QSignalSpy toasts;
};

} // namespace

// Lets PlayerState be a test data column.
Q_DECLARE_METATYPE(velarin::PlayerState)

class TestAudioPlayerProvider : public QObject {
    Q_OBJECT

private slots:
    void playsEachVerseAfterTheLastCompletedUpToTheEnd_data() {
        QTest::addColumn<Content>("content");
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<qint64>("chapterNumber");
        QTest::addColumn<qint64>("firstVerse");
        QTest::addColumn<QStringList>("files");
        // The files are the verses expected in order; the first is chapter and firstVerse padded
        // to three digits each.
        QTest::newRow("fixture, verses 4 to 6")
            << Content::Fixture << qint64(22) << qint64(2) << qint64(4)
            << QStringList{"002004.mp3", "002005.mp3", "002006.mp3"};
        QTest::newRow("shipped, verses 229 to 231")
            << Content::Shipped << qint64(30) << qint64(2) << qint64(229)
            << QStringList{"002229.mp3", "002230.mp3", "002231.mp3"};
        QTest::newRow("shipped, the first chapter")
            << Content::Shipped << qint64(1) << qint64(1) << qint64(1)
            << QStringList{"001001.mp3", "001002.mp3", "001003.mp3", "001004.mp3",
                           "001005.mp3", "001006.mp3", "001007.mp3"};
    }
    void playsEachVerseAfterTheLastCompletedUpToTheEnd() {
        QFETCH(Content, content);
        QFETCH(qint64, rangeId);
        QFETCH(qint64, chapterNumber);
        QFETCH(qint64, firstVerse);
        QFETCH(QStringList, files);
        Recitation recitation(content);
        FakeAudioPlayer &fake = *recitation.fake;
        AudioPlayerProvider &player = recitation.player;

        awaitTask(player.play(rangeId));
        // A new recitation releases any earlier playback before playing its first verse.
        QCOMPARE(fake.calls, QStringList({"release", "play " + files.first()}));
        QCOMPARE(player.state().rangeId, rangeId);
        QCOMPARE(player.state().chapterNumber, chapterNumber);
        QCOMPARE(player.state().verses.size(), files.size());
        QVERIFY(!player.state().loading);
        const auto &verses = recitation.app.container().read(verseRepositoryProvider);
        // Ties the file names to the repository's address for the same chapter and verse.
        QCOMPARE(fake.sources.first(), QUrl(verses.getPlaybackUrl(chapterNumber, firstVerse)));

        for (qsizetype verse = 0; verse < files.size(); ++verse) {
            QCOMPARE(player.state().currentVerseNumber, firstVerse + verse);
            QCOMPARE(fake.calls.last(), "play " + files[verse]);
            // The verse after the one playing is prepared, and none past the range's end.
            QCOMPARE(fake.prepared, files.mid(1, qMin(verse + 1, files.size() - 1)));
            emit fake.completed();
        }
        // One release plus one play per file: the last completion plays nothing and the state
        // stays on the last verse.
        QCOMPARE(fake.calls.size(), files.size() + 1);
        QCOMPARE(player.state().currentVerseNumber, firstVerse + files.size() - 1);
        QCOMPARE(player.state().rangeId, rangeId);
        QCOMPARE(player.state().verses.size(), files.size());
        // All verses of the range are read with a single request.
        QCOMPARE(recitation.app.verses().requests.size(), 1);
    }

    void isPlayingFollowsThePlayerState_data() {
        QTest::addColumn<PlayerState>("reported");
        QTest::addColumn<bool>("isPlaying");
        QTest::newRow("playing") << PlayerState::Playing << true;
        QTest::newRow("paused") << PlayerState::Paused << false;
        QTest::newRow("stopped") << PlayerState::Stopped << false;
        QTest::newRow("completed") << PlayerState::Completed << false;
    }
    void isPlayingFollowsThePlayerState() {
        QFETCH(PlayerState, reported);
        QFETCH(bool, isPlaying);
        Recitation recitation(Content::Fixture);
        awaitTask(recitation.player.play(22));
        // Starts from the opposite state so that the reported state is a real change; only
        // isPlaying may differ from the state before.
        emit recitation.fake->stateChanged(isPlaying ? PlayerState::Paused : PlayerState::Playing);
        AudioPlayerState expected = recitation.player.state();
        expected.isPlaying = isPlaying;

        emit recitation.fake->stateChanged(reported);
        QCOMPARE(recitation.player.state(), expected);
    }

    void pauseThenPlayRestartsTheCurrentVerseWithoutReadingAgain() {
        Recitation recitation(Content::Fixture);
        FakeAudioPlayer &fake = *recitation.fake;
        recitation.playIntoTheSecondVerse(22);

        awaitTask(recitation.player.pause());
        QCOMPARE(fake.calls.last(), "pause");
        // isPlaying follows what the player reports, not the pause call, so it drops only once
        // Paused arrives.
        QVERIFY(recitation.player.state().isPlaying);
        emit fake.stateChanged(PlayerState::Paused);
        QVERIFY(!recitation.player.state().isPlaying);

        awaitTask(recitation.player.play(22));
        // Playing the same range again sets the current verse's source and resumes, with no
        // release and no new read; verse 5 because verse 4 completed.
        QCOMPARE(fake.calls.mid(fake.calls.size() - 3),
                 QStringList({"pause", "setSource 002005.mp3", "resume"}));
        QCOMPARE(recitation.player.state().currentVerseNumber, 5);
        QCOMPARE(recitation.app.verses().requests, QStringList{"get 22"});
    }

    // A verses panel hands over the verses it has already read.
    void versesHandedOverArePlayedWithoutReadingThem() {
        Recitation recitation(Content::Fixture);
        FakeAudioPlayer &fake = *recitation.fake;
        AudioPlayerProvider &player = recitation.player;
        const QList<Verse> verses =
            awaitTask(recitation.app.container().read(verseRepositoryProvider).get(22));
        // Clears the read this test made itself, so the requests below show only what the provider
        // asked.
        recitation.app.verses().forgetRequests();

        awaitTask(player.play(22, verses));
        QCOMPARE(fake.calls, QStringList({"release", "play 002004.mp3"}));
        QCOMPARE(player.state().rangeId, 22);
        QCOMPARE(player.state().verses, verses);
        QCOMPARE(player.state().chapterNumber, 2);
        QCOMPARE(player.state().currentVerseNumber, 4);
        QVERIFY(!player.state().loading);
        emit fake.completed();
        QCOMPARE(fake.calls.last(), "play 002005.mp3");

        recitation.playIntoTheSecondVerse(10); // another range, its verses not at hand: read
        awaitTask(player.play(22, verses));
        QCOMPARE(fake.calls.last(), "play 002004.mp3");
        // Handing the verses over again needs no read; the only request is the one for range 10.
        QCOMPARE(recitation.app.verses().requests, QStringList{"get 10"});
    }

    void anotherRangeStopsAndResetsBeforeItsVersesAreRead() {
        Recitation recitation(Content::Fixture);
        FakeAudioPlayer &fake = *recitation.fake;
        AudioPlayerProvider &player = recitation.player;
        recitation.playIntoTheSecondVerse(10);
        StateHistory history(player);

        // Holding the read leaves the provider loading, so the state between the two ranges can be
        // seen.
        recitation.app.verses().hold();
        player.playRange(22);
        // The last "release" is the stop made before range 22's verses are read.
        QCOMPARE(fake.calls,
                 QStringList({"release", "play 001001.mp3", "play 001002.mp3", "release"}));
        // Some state in the history must be fully cleared, with no range, verses or verse number.
        QVERIFY(history.any([](const AudioPlayerState &state) {
            return state.rangeId == 0 && state.verses.isEmpty() && state.currentVerseNumber == 0 &&
                   !state.isPlaying && !state.loading;
        }));
        // While loading, the new range id is already set but the chapter number is still the old
        // range's.
        QCOMPARE(player.state().rangeId, 22);
        QVERIFY(player.state().loading);
        QCOMPARE(player.state().chapterNumber, 1);

        recitation.app.verses().release();
        QTRY_VERIFY(!player.state().loading);
        QCOMPARE(fake.calls.last(), "play 002004.mp3");
        // The first range stopped at its last verse, which prepares nothing.
        QCOMPARE(fake.prepared, QStringList({"001002.mp3", "002005.mp3"}));
        QCOMPARE(player.state().chapterNumber, 2);
        QCOMPARE(player.state().currentVerseNumber, 4);
    }

    // Qt Multimedia reports one unreachable file about three times.
    void unreachableVerseGivesOneToastPerFailureAndKeepsTheRange() {
        Recitation recitation(Content::Fixture);
        FakeAudioPlayer &fake = *recitation.fake;
        recitation.playIntoTheSecondVerse(22);
        const AudioPlayerState playing = recitation.player.state();

        // The failure reports do not each count: they give one stop and one toast, checked below.
        fake.failLikeTheBackend();
        emit fake.stateChanged(PlayerState::Stopped);
        // Polled because the stop may be handled after event-loop work.
        QTRY_COMPARE(fake.calls.count("stop"), 1);
        QCOMPARE(recitation.toasts.count(), 1);
        QCOMPARE(recitation.toasts.first().first().toString(), serverConnectionFailed);
        QVERIFY(!recitation.player.state().isPlaying);
        QCOMPARE(recitation.player.state().rangeId, playing.rangeId);
        QCOMPARE(recitation.player.state().verses, playing.verses);
        // The range and the failed verse are kept, so pressing play again restarts verse 5.
        QCOMPARE(recitation.player.state().currentVerseNumber, 5);

        awaitTask(recitation.player.play(22));
        QCOMPARE(fake.calls.mid(fake.calls.size() - 2),
                 QStringList({"setSource 002005.mp3", "resume"}));
        fake.failLikeTheBackend();
        // A new failure after play is pressed again gives a second toast: one per failure, not one
        // per range.
        QCOMPARE(recitation.toasts.count(), 2);
    }

    void stopKeepsOnlyTheChapterNumber() {
        Recitation recitation(Content::Fixture);
        recitation.playIntoTheSecondVerse(22);

        awaitTask(recitation.player.stop());
        QCOMPARE(recitation.fake->calls.last(), "release");
        AudioPlayerState stopped;
        // Expected is a default state with only the chapter number 2 and range id 0 set, so stop
        // clears every other field.
        stopped = stopped.copyWith({.chapterNumber = 2, .rangeId = 0});
        QCOMPARE(recitation.player.state(), stopped);
    }

    void rangeWithoutVersesPlaysNothing() {
        Recitation recitation(Content::Fixture);
        awaitTask(recitation.player.play(50));
        // A second press on the same empty range makes no new read and no call at all, not even a
        // release.
        awaitTask(recitation.player.play(50));
        QCOMPARE(recitation.fake->calls, QStringList{"release"});
        QCOMPARE(recitation.player.state().rangeId, 50);
        QVERIFY(!recitation.player.state().loading);
        QVERIFY(recitation.player.state().verses.isEmpty());
        QCOMPARE(recitation.app.verses().requests, QStringList{"get 50"});
    }

    // The second press while the verses are still being read is ignored: one read and one play.
    void playPressedAgainWhileTheVersesAreReadDoesNothingMore() {
        Recitation recitation(Content::Fixture);
        recitation.app.verses().hold();
        recitation.player.playRange(22);
        recitation.player.playRange(22);
        recitation.app.verses().release();

        QTRY_VERIFY(!recitation.player.state().loading);
        QCOMPARE(recitation.fake->calls, QStringList({"release", "play 002004.mp3"}));
        QCOMPARE(recitation.app.verses().requests, QStringList{"get 22"});
    }

    // Range 10 (chapter 1) is pressed, then range 22 (chapter 2) before the verses of 10 arrive.
    void theLastPressWins() {
        Recitation recitation(Content::Fixture);
        AudioPlayerProvider &player = recitation.player;
        StateHistory history(player);
        recitation.app.verses().hold();
        player.playRange(10);
        player.playRange(22);
        recitation.app.verses().release();

        // Waits until both held reads have finished, so a late answer for range 10 would have had
        // its chance to play.
        QTRY_COMPARE(recitation.app.verses().finished, 2);
        QTRY_COMPARE(recitation.fake->calls.last(), "play 002004.mp3");
        QVERIFY2(!recitation.fake->calls.contains("play 001001.mp3"),
                 qPrintable(recitation.fake->calls.join(", ")));
        // No state ever pairs range 22 with chapter 1's verses, so the stale answer for range 10
        // is thrown away.
        QVERIFY(!history.any([](const AudioPlayerState &state) {
            return state.rangeId == 22 && !state.verses.isEmpty() &&
                   state.verses.first().chapterNumber == 1;
        }));
        QCOMPARE(player.state().rangeId, 22);
        QCOMPARE(player.state().chapterNumber, 2);
        QCOMPARE(player.state().currentVerseNumber, 4);
        QVERIFY(!player.state().loading);
    }

    void aFailedVerseReadLeavesTheRangePlayable() {
        Recitation recitation(Content::Fixture);
        recitation.app.verses().failAnswersTo(QStringLiteral("get"));
        // failureOf gives the failure message; this one is the recorded repository's failure text.
        QCOMPARE(failureOf(recitation.player.play(22)),
                 QStringLiteral("get 22 failed as the test asked"));
        recitation.app.verses().stopFailing();

        awaitTask(recitation.player.play(22));
        // The failed read is not kept, so the second press reads again.
        QCOMPARE(recitation.app.verses().requests, QStringList({"get 22", "get 22"}));
        QCOMPARE(recitation.fake->calls.last(), "play 002004.mp3");
        QVERIFY(!recitation.player.state().loading);
        QCOMPARE(recitation.player.state().currentVerseNumber, 4);
    }

    void failedVerseReadStaysLoadingWithoutToast() {
        // A refused database fails the read; the range stays set and loading, only the opening
        // release is made and no toast is shown.
        Recitation recitation(Content::Refused);
        QCOMPARE(failureOf(recitation.player.play(22)),
                 QStringLiteral("Unsupported content database version 7"));
        QCOMPARE(recitation.player.state().rangeId, 22);
        QVERIFY(recitation.player.state().loading);
        QCOMPARE(recitation.fake->calls, QStringList{"release"});
        QCOMPARE(recitation.toasts.count(), 0);
    }
    // Shipped content: range 1 is chapter 1 (verses 1 to 7), range 2 is 2:1-7, range 3 is 2:8-20.
    void repeatsAndPlaysOnAsChosen_data() {
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<int>("verseRepeat");
        QTest::addColumn<int>("rangeRepeat");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<qint64>("rangeAtTheEnd");
        // Each heard entry is chapter and verse padded to three digits, without ".mp3"; lists of
        // endless rows are cut where the test stops listening.
        QTest::newRow("each verse twice")
            << qint64(2) << false << 2 << 1
            << QStringList{"002001", "002001", "002002", "002002", "002003"} << qint64(2);
        // A verse repeat of 0 repeats the first verse without end; the test stops after four
        // hearings.
        QTest::newRow("each verse without end")
            << qint64(2) << false << 0 << 1 << QStringList{"002001", "002001", "002001", "002001"}
            << qint64(2);
        // A range repeat of 2 starts the range over at 2:1 after 2:7.
        QTest::newRow("the range twice")
            << qint64(2) << false << 1 << 2
            << QStringList{"002001", "002002", "002003", "002004", "002005",
                           "002006", "002007", "002001", "002002"}
            << qint64(2);
        QTest::newRow("on into the next range")
            << qint64(2) << true << 1 << 1
            << QStringList{"002001", "002002", "002003", "002004", "002005",
                           "002006", "002007", "002008", "002009"}
            << qint64(3);
        QTest::newRow("on into the next chapter")
            << qint64(1) << true << 1 << 1 << QStringList{"001001", "001002", "001003", "001004",
                                                          "001005", "001006", "001007", "002001"}
            << qint64(2);
        // The verse repeat also applies to a range's last verse: 1:7 plays twice before the
        // recitation goes on to 2:1.
        QTest::newRow("the last verse twice, then on")
            << qint64(1) << true << 2 << 1
            << QStringList{"001001", "001001", "001002", "001002", "001003",
                           "001003", "001004", "001004", "001005", "001005",
                           "001006", "001006", "001007", "001007", "002001"}
            << qint64(2);
    }
    void repeatsAndPlaysOnAsChosen() {
        QFETCH(qint64, rangeId);
        QFETCH(bool, continuous);
        QFETCH(int, verseRepeat);
        QFETCH(int, rangeRepeat);
        QFETCH(QStringList, heard);
        QFETCH(qint64, rangeAtTheEnd);
        Recitation recitation(Content::Shipped);
        recitation.options().setContinuous(continuous);
        recitation.options().setVerseRepeat(verseRepeat);
        recitation.options().setRangeRepeat(rangeRepeat);
        FakeAudioPlayer &fake = *recitation.fake;

        awaitTask(recitation.player.play(rangeId));
        for (qsizetype hearing = 1; hearing < heard.size(); ++hearing) {
            // What plays next was prepared while the verse before it played, a repeated verse
            // too, so that it follows without a pause.
            QTRY_COMPARE(fake.prepared.size(), hearing);
            QCOMPARE(fake.prepared.last(), heard[hearing] + ".mp3");
            recitation.hearThrough();
        }
        QStringList played;
        // mid(1) skips the opening release; "play 002001.mp3" loses "play " and then ".mp3",
        // leaving "002001".
        for (const QString &call : fake.calls.mid(1))
            played << call.mid(QStringLiteral("play ").size()).chopped(4);
        QCOMPARE(played, heard);
        const AudioPlayerState &state = recitation.player.state();
        QCOMPARE(state.rangeId, rangeAtTheEnd);
        // Rebuilds the padded form from the final state: chapter 2 and verse 9 give "002009".
        QCOMPARE(QStringLiteral("%1%2")
                     .arg(state.chapterNumber, 3, 10, QLatin1Char('0'))
                     .arg(state.currentVerseNumber, 3, 10, QLatin1Char('0')),
                 heard.last());
        // The current verse must lie inside the bounds of the range the state ends on.
        QVERIFY(state.rangeFirstVerse() <= state.currentVerseNumber &&
                state.currentVerseNumber <= state.rangeLastVerse());
    }

    void theEndOfTheRangeEndsTheRecitationUnlessPlayingOn() {
        Recitation recitation(Content::Shipped);
        awaitTask(recitation.player.play(1));
        // Six completions take verses 1 to 6, so 1:7 plays and nothing past it was prepared.
        for (int verse = 1; verse < 7; ++verse)
            recitation.hearThrough();
        QCOMPARE(recitation.fake->calls.last(), "play 001007.mp3");
        QCOMPARE(recitation.fake->prepared.last(), "001007.mp3");
        // Without playing on, the last verse's completion plays nothing more and asks the range
        // repository for nothing.
        emit recitation.fake->completed();
        QCOMPARE(recitation.fake->calls.last(), "play 001007.mp3");
        QCOMPARE(recitation.app.ranges().requests, QStringList());
    }

    // "Next" and "previous" stay within the range, unless playing on is chosen.
    void nextAndPreviousStepThroughTheVerses() {
        Recitation recitation(Content::Shipped);
        AudioPlayerProvider &player = recitation.player;
        FakeAudioPlayer &fake = *recitation.fake;
        // Before anything is loaded there is no verse to step to either way.
        QVERIFY(!player.canGoNext());
        QVERIFY(!player.canGoPrevious());
        awaitTask(player.play(3)); // 2:8-20
        QVERIFY(player.canGoNext());
        QVERIFY(!player.canGoPrevious());

        awaitTask(player.next());
        QCOMPARE(fake.calls.last(), "play 002009.mp3");
        awaitTask(player.previous());
        QCOMPARE(fake.calls.last(), "play 002008.mp3");
        // At the range's first verse, previous stays within the range, so the last call is still
        // 2:8.
        awaitTask(player.previous());
        QCOMPARE(fake.calls.last(), "play 002008.mp3");

        // Attached before the option changes, to show that changing it makes the provider emit
        // stateChanged, so canGoPrevious can be read again.
        QSignalSpy changes(&player, &AudioPlayerProvider::stateChanged);
        recitation.options().setContinuous(true);
        QVERIFY(changes.count() > 0);
        QVERIFY(player.canGoPrevious());
        // With playing on, previous leaves 2:8 for 2:7, the last verse of range 2, and loads that
        // range's seven verses.
        awaitTask(player.previous());
        QCOMPARE(fake.calls.last(), "play 002007.mp3");
        QCOMPARE(player.state().rangeId, 2);
        QCOMPARE(player.state().verses.size(), 7);
    }

    // With a silence after each verse, the next verse starts once the silence, as long as the
    // verse heard times the choice, is over; nothing is prepared to follow at once. A pause holds
    // the silence, and next and stop end it.
    void aSilenceFollowsEachVerseForRecitingItBack() {
        Recitation recitation(Content::Shipped);
        AudioPlayerProvider &player = recitation.player;
        FakeAudioPlayer &fake = *recitation.fake;
        // The silence lasts the heard length times 1.5: 400 ms heard gives 600 ms of silence.
        recitation.options().setRepeatPause(1.5);
        awaitTask(player.play(1));
        emit fake.stateChanged(PlayerState::Playing);
        // With a silence chosen, no verse is prepared to follow at once.
        QVERIFY(fake.nothingFollows);
        emit fake.positionChanged(400);
        emit fake.completed();
        emit fake.stateChanged(PlayerState::Stopped);
        QVERIFY(player.inRepeatPause());
        QVERIFY(player.state().isPlaying);
        // Some of the 600 ms may already have passed, but more than 400 ms is left.
        QVERIFY(player.repeatPauseLeft() > 400 && player.repeatPauseLeft() <= 600);
        QCOMPARE(fake.calls.last(), "play 001001.mp3");
        QTRY_COMPARE(fake.calls.last(), "play 001002.mp3");
        QVERIFY(!player.inRepeatPause());

        // 2000 ms heard gives a 3000 ms silence.
        emit fake.positionChanged(2000);
        emit fake.completed();
        QVERIFY(player.inRepeatPause());
        awaitTask(player.pause());
        QVERIFY(!player.state().isPlaying);
        // While paused the remaining silence must not shrink, checked again after 200 ms.
        const int held = player.repeatPauseLeft();
        QTest::qWait(200);
        QCOMPARE(player.repeatPauseLeft(), held);
        QCOMPARE(fake.calls.last(), "play 001002.mp3");
        // Resuming keeps the silence going rather than playing the next verse.
        awaitTask(player.resume());
        QVERIFY(player.state().isPlaying);
        QVERIFY(player.inRepeatPause());

        // Next ends the silence and plays 1:3 at once.
        awaitTask(player.next());
        QVERIFY(!player.inRepeatPause());
        QCOMPARE(fake.calls.last(), "play 001003.mp3");
        emit fake.positionChanged(1000);
        emit fake.completed();
        QVERIFY(player.inRepeatPause());
        awaitTask(player.stop());
        QVERIFY(!player.inRepeatPause());
        // Longer than the 1500 ms silence after 1000 ms heard, so a timer left running after stop
        // would have played 1:4.
        QTest::qWait(1600);
        QCOMPARE(fake.calls.last(), "release");
    }

    void speedReachesThePlayer() {
        Recitation recitation(Content::Fixture);
        QCOMPARE(recitation.fake->playbackRate, 1.0);
        recitation.options().setSpeed(1.25);
        QCOMPARE(recitation.fake->playbackRate, 1.25);
        // A value not among the choices is ignored and the rate stays 1.25.
        recitation.options().setSpeed(3.0); // not a choice
        QCOMPARE(recitation.fake->playbackRate, 1.25);
    }

    // A kept copy that does not play is dropped and fetched again, once per verse and press.
    void aDamagedKeptCopyIsFetchedAgainOnce() {
        Recitation recitation(Content::Fixture);
        QStringList resolved;
        QStringList dropped;
        // The resolver maps each remote file to a local path under /kept and records it; the
        // dropper records the source it drops and returns true for local files.
        recitation.player.setSourceResolver(
            [&](QUrl remote, std::stop_token) -> QCoro::Task<QUrl> {
                resolved << remote.fileName();
                co_return QUrl::fromLocalFile(QStringLiteral("/kept/") + remote.fileName());
            },
            [&](const QUrl &source) {
                dropped << source.fileName();
                return source.isLocalFile();
            });
        awaitTask(recitation.player.play(22));
        QCOMPARE(recitation.fake->sources.last(), QUrl::fromLocalFile("/kept/002004.mp3"));

        recitation.fake->failLikeTheBackend();
        // The first failure drops the kept copy, fetches the verse again and plays it once more,
        // with no toast.
        QTRY_COMPARE(recitation.fake->calls.count("play 002004.mp3"), 2);
        QCOMPARE(dropped, QStringList{"002004.mp3"});
        QCOMPARE(recitation.toasts.count(), 0);

        recitation.fake->failLikeTheBackend();
        // A second failure of the same verse gives up: one stop and one toast, and no third play.
        QTRY_COMPARE(recitation.fake->calls.count("stop"), 1);
        QCOMPARE(recitation.toasts.count(), 1);
        QCOMPARE(recitation.fake->calls.count("play 002004.mp3"), 2);
        QCOMPARE(resolved.count("002004.mp3"), 2);

        // Play pressed again: the kept copy is given one more chance to be fetched whole.
        awaitTask(recitation.player.play(22));
        QCOMPARE(resolved.count("002004.mp3"), 3);
        recitation.fake->failLikeTheBackend();
        // The failure after the new press drops the copy once more and fetches again, still
        // without a new toast.
        QTRY_COMPARE(resolved.count("002004.mp3"), 4);
        QCOMPARE(dropped.count("002004.mp3"), 2);
        QCOMPARE(recitation.toasts.count(), 1);
    }

    // Stop, or another range, gives up the download the recitation waits for: its address may
    // never answer.
    void aLaterPressGivesUpTheFetchWaitedFor_data() {
        QTest::addColumn<bool>("anotherRange");
        QTest::newRow("stop") << false;
        QTest::newRow("another range") << true;
    }
    void aLaterPressGivesUpTheFetchWaitedFor() {
        QFETCH(bool, anotherRange);
        Recitation recitation(Content::Fixture);
        QList<std::stop_token> waiting;
        // Each fetch keeps its stop token and polls every 10 ms until a stop is asked for, then
        // throws StoppedError.
        recitation.player.setSourceResolver(
            [&](QUrl remote, std::stop_token stop) -> QCoro::Task<QUrl> {
                waiting << stop;
                while (!stop.stop_requested())
                    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
                // Giving a fetch up this way must show no toast.
                throw StoppedError(QStringLiteral("stopped"));
                co_return remote;
            },
            [](const QUrl &) { return false; });
        recitation.player.playRange(22);
        QTRY_COMPARE(waiting.size(), 1);

        if (anotherRange)
            recitation.player.playRange(23);
        else
            recitation.player.stopRecitation();
        QTRY_VERIFY(waiting.first().stop_requested());
        QCOMPARE(recitation.toasts.count(), 0);
        if (anotherRange) {
            // The new range starts its own fetch, with a token of its own that has not been
            // stopped.
            QTRY_COMPARE(waiting.size(), 2);
            QVERIFY(!waiting.last().stop_requested());
            recitation.player.stopRecitation();
            QTRY_VERIFY(waiting.last().stop_requested());
        }
    }

    void aVerseThatCannotBeFetchedIsToldOnce() {
        Recitation recitation(Content::Fixture);
        recitation.player.setSourceResolver(
            [](QUrl, std::stop_token) -> QCoro::Task<QUrl> {
                throw std::runtime_error("the host is unreachable");
                // The co_return makes the lambda a coroutine, so the throw surfaces when the task
                // is awaited rather than when the resolver is called.
                co_return QUrl();
            },
            [](const QUrl &) { return false; });
        awaitTask(recitation.player.play(22));
        // A failed fetch plays nothing: the release, then a stop, and one toast, while the range
        // is kept.
        QCOMPARE(recitation.fake->calls, QStringList({"release", "stop"}));
        QCOMPARE(recitation.toasts.count(), 1);
        QCOMPARE(recitation.player.state().rangeId, 22);
    }

    // The bar's stop ends the recitation, also while its verses are still being read.
    void stopEndsTheRecitation() {
        Recitation recitation(Content::Fixture);
        recitation.app.verses().hold();
        recitation.player.playRange(22);
        // Stopped while the read is held; once the read finishes, nothing may play and the state
        // must be inactive.
        recitation.player.stopRecitation();
        recitation.app.verses().release();
        QTRY_COMPARE(recitation.app.verses().finished, 1);
        QVERIFY(!recitation.player.state().active());
        QVERIFY(!recitation.fake->calls.contains("play 002004.mp3"));
    }

    void togglePlayPausesAndGoesOnWhereItWas() {
        Recitation recitation(Content::Fixture);
        FakeAudioPlayer &fake = *recitation.fake;
        recitation.playIntoTheSecondVerse(22);
        recitation.player.togglePlay();
        QCOMPARE(fake.calls.last(), "pause");
        emit fake.stateChanged(PlayerState::Paused);
        recitation.player.togglePlay();
        QCOMPARE(fake.calls.last(), "resume");
        // Resume goes on with the same verse rather than playing it again from the start.
        QCOMPARE(fake.calls.count("play 002005.mp3"), 1);
    }
};

// Runs the tests inside a core application, whose event loop the polling checks, signals and
// timers above need.
QTEST_GUILESS_MAIN(TestAudioPlayerProvider)
#include "tst_audio_player_provider.moc"
