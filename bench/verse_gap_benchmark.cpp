// Measures the silence between two recited verses: from the end of one verse's file to the
// next verse playing, over a range of seven verses served from loopback.
//
//   ./build-release/bench/verse_gap_benchmark
//
// Prints `verse_gap_ms` (end of a file to the player reporting the next verse playing),
// `verse_gap_audio_ms` (end of a file to the next file's first position update: sound again) and
// `verse_gap_sound_ms` (end of a file to the moment the next file began to sound: the first
// update's arrival less the position it reports), medians over the six gaps. Qt's GStreamer
// backend reports the position about every 100 ms, so the first update comes late by up to that
// much; `verse_gap_sound_ms` takes that wait out.

#include "core/services/database_service.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace velarin;
using namespace velarin::testing;

namespace {

constexpr qint64 firstChapterRange = 1; // chapter 1 of the bundled content: verses 1 to 7
constexpr int verseCount = 7;

double median(QList<double> values) {
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    TestHttpServer server;
    for (int verse = 1; verse <= verseCount; ++verse) {
        const QString name = QStringLiteral("001%1.mp3").arg(verse, 3, 10, QLatin1Char('0'));
        server.serve(
            QStringLiteral("/arabic/voxenar/64/") + name,
            TestReply::file(fixturePath(QStringLiteral("recitation/") + name), "audio/mpeg"));
    }
    TemporaryApp installation;
    installation.installBundledDatabase();
    auto &container = installation.container();
    container.overrideWith(verseRepositoryProvider,
                           std::unique_ptr<VerseRepository>(new VerseRepositoryImp(
                               container, server.url().toString(QUrl::StripTrailingSlash))));
    AudioPlayerProvider &player = container.read(audioPlayerProvider);
    AudioPlayer &backend = player.backend();

    // The backend reports the end of a file (stopped) before the provider hears of its
    // completion and starts the next verse, so the gap runs from that report.
    QElapsedTimer clock;
    clock.start();
    qint64 endedAt = -1;
    bool waitingForPlaying = false;
    bool waitingForAudio = false;
    QList<double> toPlaying;
    QList<double> toAudio;
    QList<double> toSound;
    const auto sinceEnd = [&] { return (clock.nsecsElapsed() - endedAt) / 1e6; };
    QObject::connect(&backend, &AudioPlayer::stateChanged, [&](PlayerState state) {
        if (state == PlayerState::Stopped || state == PlayerState::Completed) {
            endedAt = clock.nsecsElapsed();
            waitingForPlaying = true;
        } else if (state == PlayerState::Playing && waitingForPlaying) {
            waitingForPlaying = false;
            waitingForAudio = true;
            toPlaying << sinceEnd();
        }
    });
    QObject::connect(&backend, &AudioPlayer::positionChanged, [&](qint64 position) {
        if (waitingForAudio && position > 0) {
            waitingForAudio = false;
            toAudio << sinceEnd();
            toSound << sinceEnd() - static_cast<double>(position);
        }
    });

    awaitTask(player.play(firstChapterRange));
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(60000);
    while (deadline.isActive() &&
           (player.state().isPlaying || player.state().currentVerseNumber < verseCount))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    std::printf("verses_played: %lld count\n",
                static_cast<long long>(player.state().currentVerseNumber));
    // The release of the last verse's source reports a stop too; it starts no gap.
    std::printf("gaps_measured: %lld count\n", static_cast<long long>(toPlaying.size()));
    std::printf("verse_gap_ms: %.2f ms\n", median(toPlaying));
    std::printf("verse_gap_audio_ms: %.2f ms\n", median(toAudio));
    std::printf("verse_gap_sound_ms: %.2f ms\n", median(toSound));
    return player.state().currentVerseNumber == verseCount ? 0 : 1;
}
