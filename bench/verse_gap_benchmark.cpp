// Measures the recitation as a listener hears it: the player plays into a PulseAudio server of
// the benchmark's own whose null sink is recorded, each verse a tone of its own pitch served from
// loopback, and the recording is read.
//
//   ./build-release/bench/verse_gap_benchmark
//
// Lines (medians; a mode follows the name, as `verse_gap_heard_ms.next_range`):
// - `verse_gap_heard_ms`: silence heard between two verses beyond the files' own (the encoder's
//   delay before a verse's sound and its padding after, measured by decoding each file), for each
//   way one verse follows another: the next verse, the same verse again, the first verse of the
//   next range or the next chapter, and the next verse played from files kept on disk;
// - `speed_length_ratio_<speed>` and `speed_pitch_ratio_<speed>`: how long a verse lasts against
//   its own length divided by the speed, and its pitch against the file's (1 is exact);
// - `pause_silence_ms`: from a pause to the last of the verse heard.

#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "support/await_task.h"
#include "support/sound_server.h"
#include "support/toned_recitation.h"

#include <QGuiApplication>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace velarin;
using namespace velarin::testing;

namespace {

constexpr int rate = SoundRecorder::sampleRate;

double median(QList<double> values) {
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the event loop until `done` holds or `seconds` pass.
void waitUntil(const std::function<bool()> &done, int seconds = 60) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(seconds * 1000);
    while (deadline.isActive() && !done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

void wait(int milliseconds) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(milliseconds);
    waitUntil([&] { return !timer.isActive(); });
}

// Which way the verse at `to` followed the one at `from` (indices into the toned verses).
QString modeOf(qsizetype from, qsizetype to) {
    const VerseRef before = TonedRecitation::verses()[from];
    const VerseRef after = TonedRecitation::verses()[to];
    if (from == to)
        return QStringLiteral("repeat_verse");
    if (before.chapter != after.chapter)
        return QStringLiteral("next_chapter");
    if (before.verse == 7) // 2:7 ends range 2
        return QStringLiteral("next_range");
    return QStringLiteral("next_verse");
}

// Plays range 1 with the options `choose` sets until the recitation has reached `last` (an index
// into the toned verses) and gone quiet or moved past it, and returns the sounds heard. At a
// speed other than 1, scaletempo may leave a few milliseconds of a tone's sharp end apart from
// it: those are left out.
QList<HeardSound> record(SoundServer &server, TonedRecitation &recitation, qsizetype last,
                         const std::function<void(RecitationOptions &)> &choose) {
    choose(recitation.options());
    AudioPlayerProvider &player = recitation.player();
    SoundRecorder recorder(server);
    recorder.start();
    awaitTask(player.play(1));
    const VerseRef end = TonedRecitation::verses()[last];
    waitUntil([&] {
        const auto &state = player.state();
        return state.chapterNumber > end.chapter ||
               (state.chapterNumber == end.chapter && state.currentVerseNumber > end.verse) ||
               (state.currentVerseNumber == end.verse && !state.isPlaying);
    });
    wait(300);
    awaitTask(player.stop());
    recorder.stop();
    return longerThan(heardSounds(recorder.samples(), rate, 5), 20, rate);
}

// Adds the silence added between each two sounds heard to the mode of their transition.
void addGaps(const TonedRecitation &recitation, const QList<HeardSound> &sounds,
             const QString &suffix, QMap<QString, QList<double>> &gaps) {
    for (qsizetype i = 1; i < sounds.size(); ++i) {
        const qsizetype from = recitation.verseAt(sounds[i - 1].pitchHz);
        const qsizetype to = recitation.verseAt(sounds[i].pitchHz);
        if (from < 0 || to < 0)
            continue;
        const double silence = double(sounds[i].firstSample - sounds[i - 1].endSample()) / rate;
        const double own =
            recitation.tones()[from].trailingSilence + recitation.tones()[to].leadingSilence;
        gaps[modeOf(from, to) + suffix] << (silence - own) * 1000;
    }
}

void measureGaps(SoundServer &server, QMap<QString, QList<double>> &gaps) {
    const auto rangeOnce = [](RecitationOptions &options) { options.setContinuous(false); };
    const auto playOn = [](RecitationOptions &options) { options.setContinuous(true); };
    const auto twice = [](RecitationOptions &options) { options.setVerseRepeat(2); };
    for (int pass = 0; pass < 2; ++pass) {
        TonedRecitation recitation(1.0);
        addGaps(recitation, record(server, recitation, 14, playOn), QString(), gaps);
        // Heard again, every file now kept on disk.
        addGaps(recitation, record(server, recitation, 6, rangeOnce), QStringLiteral("_kept"),
                gaps);
    }
    TonedRecitation repeated(1.0);
    addGaps(repeated, record(server, repeated, 6, twice), QString(), gaps);
}

void measureSpeed(SoundServer &server, double speed) {
    TonedRecitation recitation(2.0);
    const auto faster = [speed](RecitationOptions &options) { options.setSpeed(speed); };
    const QList<HeardSound> sounds = record(server, recitation, 6, faster);
    QList<double> lengths;
    QList<double> pitches;
    for (const HeardSound &sound : sounds) {
        const qsizetype verse = recitation.verseAt(sound.pitchHz);
        if (verse < 0 || sound.seconds(rate) < 0.1)
            continue;
        const ToneFile &tone = recitation.tones()[verse];
        lengths << sound.seconds(rate) / (tone.soundSeconds / speed);
        pitches << sound.pitchHz / tone.frequency;
    }
    const QByteArray name = QByteArray::number(speed) + "x";
    std::printf("speed_length_ratio_%s: %.4f ratio\n", name.constData(), median(lengths));
    std::printf("speed_pitch_ratio_%s: %.4f ratio\n", name.constData(), median(pitches));
}

// Pauses each of the first verses 400 ms into it and plays on after 500 ms.
void measurePause(SoundServer &server) {
    TonedRecitation recitation(1.0);
    AudioPlayerProvider &player = recitation.player();
    qint64 position = 0;
    QObject::connect(&player.backend(), &AudioPlayer::positionChanged,
                     [&](qint64 milliseconds) { position = milliseconds; });
    SoundRecorder recorder(server);
    recorder.start();
    awaitTask(player.play(1));
    QList<qint64> pausedAt;
    for (qint64 verse = 1; verse <= 5; ++verse) {
        waitUntil([&] { return player.state().currentVerseNumber == verse && position > 400; });
        pausedAt << recorder.now();
        awaitTask(player.pause());
        wait(500);
        awaitTask(player.resume());
    }
    wait(300);
    awaitTask(player.stop());
    recorder.stop();
    const QList<HeardSound> sounds = heardSounds(recorder.samples(), rate);
    QList<double> silences;
    for (qint64 at : pausedAt) {
        // The last sound to begin before the pause ends where the pause silenced it.
        for (qsizetype i = sounds.size() - 1; i >= 0; --i) {
            if (recorder.heardAt(sounds[i].firstSample) < at) {
                silences << double(recorder.heardAt(sounds[i].endSample()) - at);
                break;
            }
        }
    }
    std::printf("pause_silence_ms: %.1f ms\n", median(silences));
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    SoundServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    QMap<QString, QList<double>> gaps;
    measureGaps(server, gaps);
    for (auto mode = gaps.cbegin(); mode != gaps.cend(); ++mode) {
        const QByteArray name = mode.key().toUtf8();
        std::printf("gaps_heard.%s: %lld count\n", name.constData(),
                    static_cast<long long>(mode.value().size()));
        std::printf("verse_gap_heard_ms.%s: %.2f ms\n", name.constData(), median(mode.value()));
        std::printf("verse_gap_heard_max_ms.%s: %.2f ms\n", name.constData(),
                    *std::max_element(mode.value().cbegin(), mode.value().cend()));
    }
    measureSpeed(server, 0.75);
    measureSpeed(server, 1.5);
    measurePause(server);
    return gaps.size() == 5 ? 0 : 1;
}
