#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velarin::testing {

// An MP3 file of one pure tone, made with GStreamer's own encoder, as a recitation host serves a
// verse, and where its sound lies once decoded: the encoder's delay comes before it and its
// padding after, silences of the file's own that a player must not be blamed for.
struct ToneFile {
    double frequency = 0;
    // From the first audible sample to the last, decoded.
    double soundSeconds = 0;
    double leadingSilence = 0;
    double trailingSilence = 0;
};

// Writes a tone of `seconds` at `frequency` to `path` and measures it; none when GStreamer
// cannot.
std::optional<ToneFile> writeToneFile(const QString &path, double frequency, double seconds);

// Measures a tone file written before; none when it cannot be decoded or holds no sound.
std::optional<ToneFile> measureToneFile(const QString &path);

// The file decoded by GStreamer into mono samples at `sampleRate`; empty when it cannot be.
QList<qint16> decodeAudioFile(const QString &path, int sampleRate);

} // namespace velarin::testing
