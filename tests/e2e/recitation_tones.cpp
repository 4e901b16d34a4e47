// Tones for the scenarios that recite, and what a recording of the sound server tells of them.
//
//   recitation_tones write DIR      writes DIR/001001.mp3 to DIR/001007.mp3, chapter 1's verses,
//                                   each a one-second tone of its own pitch
//   recitation_tones heard RAW DIR  reads RAW, what the sound server played (16-bit mono samples
//                                   at 44.1 kHz), prints the sounds in it and checks that the
//                                   verses of DIR were heard in order (after 1:7 comes 1:1
//                                   again) and each of them whole at least once
//
// The exit status is 0 when the files were written or the recording passed.

#include "support/heard_sounds.h"
#include "support/tone_file.h"
#include "support/toned_recitation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace velarin::testing;

namespace {

constexpr int verses = 7;
constexpr int rate = 44100;
// A tone heard whole lasts as long as its file's sound, to within this.
constexpr double wholeWithin = 0.020;

QString verseFile(const QString &folder, int verse) {
    return QDir(folder).filePath(QStringLiteral("001%1.mp3").arg(verse, 3, 10, QLatin1Char('0')));
}

int write(const QString &folder) {
    QDir().mkpath(folder);
    for (int verse = 1; verse <= verses; ++verse) {
        if (!writeToneFile(verseFile(folder, verse), 300 + 100 * verse, 1.0))
            return 1;
    }
    return 0;
}

QList<qint16> readRecording(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<qint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

int heard(const QString &recordingPath, const QString &folder) {
    QList<ToneFile> tones;
    for (int verse = 1; verse <= verses; ++verse) {
        const std::optional<ToneFile> tone = measureToneFile(verseFile(folder, verse));
        if (!tone)
            return 1;
        tones << *tone;
    }
    // A speed change starts the verse again where it was: the sound output may click there.
    const QList<HeardSound> sounds =
        longerThan(heardSounds(readRecording(recordingPath), rate), 20, rate);
    std::printf("%s\n", qPrintable(describe(sounds, rate)));
    QList<bool> whole(verses, false);
    int previous = -1;
    for (const HeardSound &sound : sounds) {
        int verse = -1;
        for (int i = 0; i < verses; ++i) {
            if (relativeError(sound.pitchHz, tones[i].frequency) < 0.02)
                verse = i;
        }
        if (verse < 0) {
            std::printf("a sound of no verse\n");
            return 1;
        }
        // A pause cuts a verse in two: the same verse again, or the next one; or the range begins
        // again.
        if (previous >= 0 && verse != previous && verse != (previous + 1) % verses && verse != 0) {
            std::printf("verse %d heard after verse %d\n", verse + 1, previous + 1);
            return 1;
        }
        previous = verse;
        whole[verse] =
            whole[verse] || std::abs(sound.seconds(rate) - tones[verse].soundSeconds) < wholeWithin;
    }
    for (int verse = 0; verse < verses; ++verse) {
        if (!whole[verse]) {
            std::printf("verse %d never heard whole\n", verse + 1);
            return 1;
        }
    }
    std::printf("every verse heard whole, in order\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("write"))
        return write(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("heard"))
        return heard(arguments[2], arguments[3]);
    std::fprintf(stderr, "usage: recitation_tones write DIR | heard RAW DIR\n");
    return 2;
}
