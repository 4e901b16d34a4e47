// Measures the silence between two recited verses, from the end of one verse's file to the next
// one sounding, with the files served from loopback, for each way one verse follows another:
// the next verse of a range, the same verse again, the first verse of the next range, the first
// verse of the next chapter, and the next verse of a range heard before (its files all kept).
//
//   ./build-release/bench/verse_gap_benchmark
//
// For each mode it prints `verse_gap_ms` (end of a file to the player reporting the next verse
// playing), `verse_gap_audio_ms` (to the next file's first position update: sound again) and
// `verse_gap_sound_ms` (to the moment the next file began to sound: the first update's arrival
// less the position it reports), medians over that mode's gaps; the mode follows the name, as
// `verse_gap_sound_ms.next_range`. Qt's GStreamer backend reports the position about every
// 100 ms, so the first update comes late by up to that much; `verse_gap_sound_ms` takes that
// wait out.

#include "core/services/database_service.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace velarin;
using namespace velarin::testing;

namespace {

constexpr int fixtureFiles = 7; // 001001.mp3 to 001007.mp3

// One verse heard: chapter and verse.
struct Heard {
    qint64 chapter = 0;
    qint64 verse = 0;
};

struct Gaps {
    QList<double> toPlaying;
    QList<double> toAudio;
    QList<double> toSound;
};

// How fast the position of a file advances against the clock, per file heard.
struct PositionPace {
    qint64 firstPosition = -1;
    qint64 firstAt = 0;
    qint64 lastPosition = 0;
    qint64 lastAt = 0;
    QList<double> paces;

    void note(qint64 position, qint64 at) {
        if (firstPosition < 0 || position < lastPosition) {
            close();
            firstPosition = position;
            firstAt = at;
        }
        lastPosition = position;
        lastAt = at;
    }
    void close() {
        if (firstPosition >= 0 && lastAt - firstAt > 200)
            paces << double(lastPosition - firstPosition) / double(lastAt - firstAt);
        firstPosition = -1;
    }
};

double median(QList<double> values) {
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Which way `to` followed `from`, given the range `from` belonged to.
QString modeOf(Heard from, Heard to, qint64 rangeLastVerse) {
    if (from.chapter != to.chapter)
        return QStringLiteral("next_chapter");
    if (from.verse == to.verse)
        return QStringLiteral("repeat_verse");
    if (from.verse == rangeLastVerse)
        return QStringLiteral("next_range");
    return QStringLiteral("next_verse");
}

// Serves the verses the runs play, each one of the seven fixture files.
void serveVerses(TestHttpServer &server) {
    const QList<Heard> verses{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 1},
                              {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}};
    for (qsizetype i = 0; i < verses.size(); ++i) {
        const QString name = QStringLiteral("%1%2.mp3")
                                 .arg(verses[i].chapter, 3, 10, QLatin1Char('0'))
                                 .arg(verses[i].verse, 3, 10, QLatin1Char('0'));
        const QString fixture = QStringLiteral("recitation/001%1.mp3")
                                    .arg(i % fixtureFiles + 1, 3, 10, QLatin1Char('0'));
        server.serve(QStringLiteral("/arabic/voxenar/64/") + name,
                     TestReply::file(fixturePath(fixture), "audio/mpeg"));
    }
}

// Plays `rangeId` with the options `choose` sets until `verses` verses have been heard, and adds
// each gap to the mode it belongs to. Every file heard is fetched into the recitation cache while
// the verse before it plays, and played from there. With `replay`, the range has been heard once
// already, so every file is on disk before the recitation starts; its modes end in "_kept".
void run(TestHttpServer &server, qint64 rangeId, int verses,
         const std::function<void(RecitationOptions &)> &choose, QMap<QString, Gaps> &gaps,
         bool replay = false, PositionPace *pace = nullptr) {
    TemporaryApp installation;
    installation.installBundledDatabase();
    auto &container = installation.container();
    container.overrideWith(verseRepositoryProvider,
                           std::unique_ptr<VerseRepository>(new VerseRepositoryImp(
                               container, server.url().toString(QUrl::StripTrailingSlash))));
    // Above speed 1 each file still starts at its own speed: the player applies the rate at the
    // file's first position update, so that first position is in the clock's time.
    choose(container.read(recitationOptionsProvider));
    AudioPlayerProvider &player = container.read(audioPlayerProvider);
    AudioPlayer &backend = player.backend();

    // The backend reports the end of a file (stopped) before the provider hears of its
    // completion and starts the next verse, so the gap runs from that report.
    QElapsedTimer clock;
    clock.start();
    qint64 endedAt = -1;
    Heard ended;
    qint64 endedRangeLast = 0;
    QString mode;
    bool waitingForAudio = false;
    int heard = 0;
    const auto sinceEnd = [&] { return (clock.nsecsElapsed() - endedAt) / 1e6; };
    const auto now = [&] {
        return Heard{player.state().chapterNumber, player.state().currentVerseNumber};
    };
    QObject::connect(&backend, &AudioPlayer::stateChanged, [&](PlayerState state) {
        if (state == PlayerState::Stopped || state == PlayerState::Completed) {
            endedAt = clock.nsecsElapsed();
            ended = now();
            endedRangeLast = player.state().rangeLastVerse();
        } else if (state == PlayerState::Playing) {
            ++heard;
            if (endedAt < 0)
                return;
            mode = modeOf(ended, now(), endedRangeLast) + (replay ? "_kept" : "");
            gaps[mode].toPlaying << sinceEnd();
            waitingForAudio = true;
        }
    });
    QObject::connect(&backend, &AudioPlayer::positionChanged, [&](qint64 position) {
        if (pace)
            pace->note(position, clock.elapsed());
        if (waitingForAudio && position > 0) {
            waitingForAudio = false;
            gaps[mode].toAudio << sinceEnd();
            gaps[mode].toSound << sinceEnd() - double(position);
        }
    });

    const auto hearAll = [&] {
        awaitTask(player.play(rangeId));
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(60000);
        while (deadline.isActive() && heard < verses)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        awaitTask(player.stop());
    };
    if (replay) { // the first hearing fills the cache; its gaps count as any other run's
        replay = false;
        hearAll();
        replay = true;
        heard = 0;
        endedAt = -1;
    }
    hearAll();
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    TestHttpServer server;
    serveVerses(server);
    QMap<QString, Gaps> gaps;
    const auto playOn = [](RecitationOptions &options) { options.setContinuous(true); };
    const auto twice = [](RecitationOptions &options) { options.setVerseRepeat(2); };
    for (int pass = 0; pass < 3; ++pass) {
        run(server, 1, 9, playOn, gaps); // 1:1-7, then 2:1 and 2:2
        run(server, 2, 9, playOn, gaps); // 2:1-7, then 2:8 and 2:9
    }
    run(server, 1, 14, twice, gaps); // 1:1-7, each verse twice
    const auto asTheyAre = [](RecitationOptions &) {};
    run(server, 1, 7, asTheyAre, gaps, true); // 1:1-7 heard again
    PositionPace pace;
    QMap<QString, Gaps> fastGaps;
    const auto faster = [](RecitationOptions &options) { options.setSpeed(1.5); };
    run(server, 1, 7, faster, fastGaps, false, &pace);
    pace.close();
    gaps[QStringLiteral("next_verse_at_1.5x")] = fastGaps.value(QStringLiteral("next_verse"));

    for (const QString &mode : gaps.keys()) {
        const Gaps &measured = gaps[mode];
        const QByteArray name = mode.toUtf8();
        std::printf("gaps_measured.%s: %lld count\n", name.constData(),
                    static_cast<long long>(measured.toPlaying.size()));
        std::printf("verse_gap_ms.%s: %.2f ms\n", name.constData(), median(measured.toPlaying));
        std::printf("verse_gap_audio_ms.%s: %.2f ms\n", name.constData(), median(measured.toAudio));
        std::printf("verse_gap_sound_ms.%s: %.2f ms\n", name.constData(), median(measured.toSound));
    }
    // Media time per second of the clock at speed 1.5: how much faster the files are played.
    std::printf("position_pace_at_1.5x: %.2f x\n", median(pace.paces));
    const bool everyMode = gaps.size() == 6;
    return everyMode ? 0 : 1;
}
