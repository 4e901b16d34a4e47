#pragma once

#include <QList>
#include <QtGlobal>

namespace velarin::testing {

// One stretch of sound in a recording, to the sample.
struct HeardSound {
    qsizetype firstSample = 0;
    qsizetype sampleCount = 0;
    // Of its middle half, from its zero crossings; 0 when too short to tell.
    double pitchHz = 0;

    qsizetype endSample() const { return firstSample + sampleCount; }
    double seconds(int sampleRate) const { return double(sampleCount) / sampleRate; }
};

// The sounds of a recording and the silences between them: sound is where a sample passes 5 % of
// `peak` (the recording's own peak when 0), in windows of 3 ms; sounds less than `bridgeMs`
// apart count as one.
QList<HeardSound> heardSounds(const QList<qint16> &samples, int sampleRate, int bridgeMs = 0,
                              qint16 peak = 0);

// The sounds of at least `milliseconds`: a time stretch may leave a few milliseconds of a tone's
// sharp end standing apart from it, which no voice has.
QList<HeardSound> longerThan(const QList<HeardSound> &sounds, int milliseconds, int sampleRate);

// The frequency of a tone, from the span of its rising zero crossings.
double pitchOf(const qint16 *samples, qsizetype count, int sampleRate);

} // namespace velarin::testing
