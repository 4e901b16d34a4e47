#include "heard_sounds.h"

#include <algorithm>
#include <cstdlib>

namespace velarin::testing {
namespace {

qint16 peakOf(const QList<qint16> &samples) {
    int peak = 0;
    for (qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return static_cast<qint16>(std::min(peak, 32767));
}

// Loud windows, each as the first and one past the last sample above the threshold in it.
struct Window {
    qsizetype first = -1;
    qsizetype end = -1;
};

Window loudPart(const QList<qint16> &samples, qsizetype from, qsizetype to, int threshold) {
    Window window;
    for (qsizetype i = from; i < to; ++i) {
        if (std::abs(int(samples[i])) <= threshold)
            continue;
        if (window.first < 0)
            window.first = i;
        window.end = i + 1;
    }
    return window;
}

} // namespace

double pitchOf(const qint16 *samples, qsizetype count, int sampleRate) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (qsizetype i = 1; i < count; ++i) {
        if (samples[i - 1] >= 0 || samples[i] < 0)
            continue;
        const double at =
            double(i - 1) + double(-samples[i - 1]) / double(samples[i] - samples[i - 1]);
        if (first < 0)
            first = at;
        last = at;
        ++crossings;
    }
    if (crossings < 3)
        return 0;
    return double(crossings - 1) * sampleRate / (last - first);
}

QList<HeardSound> longerThan(const QList<HeardSound> &sounds, int milliseconds, int sampleRate) {
    QList<HeardSound> longer;
    for (const HeardSound &sound : sounds) {
        if (sound.sampleCount * 1000 >= qsizetype(milliseconds) * sampleRate)
            longer << sound;
    }
    return longer;
}

QList<HeardSound> heardSounds(const QList<qint16> &samples, int sampleRate, int bridgeMs,
                              qint16 peak) {
    const int threshold = (peak ? peak : peakOf(samples)) / 20;
    const qsizetype windowSize = sampleRate * 3 / 1000;
    const qsizetype bridge = qsizetype(sampleRate) * bridgeMs / 1000;
    QList<HeardSound> sounds;
    qsizetype end = -1;
    for (qsizetype from = 0; from < samples.size(); from += windowSize) {
        const Window loud =
            loudPart(samples, from, std::min(from + windowSize, samples.size()), threshold);
        if (loud.first < 0)
            continue;
        if (!sounds.isEmpty() && loud.first - end <= std::max(bridge, windowSize))
            sounds.last().sampleCount = loud.end - sounds.last().firstSample;
        else
            sounds.append({.firstSample = loud.first, .sampleCount = loud.end - loud.first});
        end = loud.end;
    }
    for (HeardSound &sound : sounds) {
        const qsizetype quarter = sound.sampleCount / 4;
        sound.pitchHz = pitchOf(samples.constData() + sound.firstSample + quarter,
                                sound.sampleCount - 2 * quarter, sampleRate);
    }
    return sounds;
}

} // namespace velarin::testing
