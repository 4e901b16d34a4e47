#include "tone_file.h"

#include "heard_sounds.h"

#include <QFile>
#include <QTemporaryFile>

#include <gst/gst.h>

namespace velarin::testing {
namespace {

constexpr int toneRate = 44100;

// Runs a pipeline described as by gst-launch to its end.
bool runPipeline(const QString &description) {
    gst_init(nullptr, nullptr);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!pipeline) {
        g_error_free(error);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *end = gst_bus_timed_pop_filtered(
        bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool finished = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end)
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return finished;
}

QString quoted(const QString &path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

QList<qint16> decodeAudioFile(const QString &path, int sampleRate) {
    QTemporaryFile raw;
    if (!raw.open())
        return {};
    raw.close();
    const bool decoded = runPipeline(
        QStringLiteral("filesrc location=%1 ! decodebin ! audioconvert ! audioresample ! "
                       "audio/x-raw,format=S16LE,channels=1,rate=%2 ! filesink location=%3")
            .arg(quoted(path))
            .arg(sampleRate)
            .arg(quoted(raw.fileName())));
    if (!decoded || !raw.open())
        return {};
    const QByteArray bytes = raw.readAll();
    QList<qint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

std::optional<ToneFile> writeToneFile(const QString &path, double frequency, double seconds) {
    const int buffers = qRound(seconds * 100); // 10 ms each
    const bool written = runPipeline(
        QStringLiteral("audiotestsrc wave=sine volume=0.5 freq=%1 num-buffers=%2 "
                       "samplesperbuffer=%3 ! audio/x-raw,rate=%4,channels=1 ! "
                       "lamemp3enc target=bitrate bitrate=64 cbr=true ! filesink location=%5")
            .arg(frequency)
            .arg(buffers)
            .arg(toneRate / 100)
            .arg(toneRate)
            .arg(quoted(path)));
    if (!written)
        return std::nullopt;
    std::optional<ToneFile> tone = measureToneFile(path);
    if (tone)
        tone->frequency = frequency;
    return tone;
}

std::optional<ToneFile> measureToneFile(const QString &path) {
    const QList<qint16> decoded = decodeAudioFile(path, toneRate);
    const QList<HeardSound> sounds = heardSounds(decoded, toneRate);
    if (sounds.isEmpty())
        return std::nullopt;
    const qsizetype first = sounds.first().firstSample;
    const qsizetype end = sounds.last().endSample();
    return ToneFile{.frequency = pitchOf(decoded.constData() + first, end - first, toneRate),
                    .soundSeconds = double(end - first) / toneRate,
                    .leadingSilence = double(first) / toneRate,
                    .trailingSilence = double(decoded.size() - end) / toneRate};
}

} // namespace velarin::testing
