#include "gstreamer_audio_player.h"

#include <QLoggingCategory>

namespace velarin {
namespace {

Q_LOGGING_CATEGORY(audioLog, "velarin.audio")

using namespace std::chrono_literals;

// How long the pipeline waits for the next file to be named when it asks for it. The player names
// it once the file before has begun to sound, and the pipeline asks as soon as it has decoded a
// file to its end, which for a short verse is right after that verse begins: up to about a second
// before it is heard. Longer waits would let the pipeline's buffer run dry.
constexpr auto followerPatience = 1500ms;
constexpr auto positionInterval = 30ms;

// playbin's "flags": only the audio of a file is played.
constexpr guint playVideo = 1u << 0;
constexpr guint playSubtitles = 1u << 2;

// A message taken from the streaming thread to the player's thread.
using MessageRef = std::shared_ptr<GstMessage>;

QString errorText(GError *error, const gchar *details) {
    return QString::fromUtf8(error->message) +
           (details ? QStringLiteral(" (%1)").arg(QString::fromUtf8(details)) : QString());
}

} // namespace

void FollowingSource::name(const QUrl &source) {
    std::lock_guard lock(m_mutex);
    if (!m_handed.isEmpty()) {
        m_renamed = source;
        return;
    }
    m_named = source;
    m_nothingFollows = source.isEmpty();
    m_changed.notify_all();
}

std::optional<QUrl> FollowingSource::take(const QUrl &ending, std::chrono::milliseconds patience) {
    std::unique_lock lock(m_mutex);
    if (!m_handed.isEmpty() && m_handed != ending)
        return std::nullopt;
    // For the file handed over last, its follower is named once it sounds.
    m_changed.wait_for(lock, patience, [this] {
        return m_cancelled || (m_handed.isEmpty() && (m_nothingFollows || !m_named.isEmpty()));
    });
    if (m_cancelled || !m_handed.isEmpty() || m_named.isEmpty())
        return std::nullopt;
    m_handed = std::exchange(m_named, QUrl());
    return m_handed;
}

FollowingSource::Sounded FollowingSource::sounded() {
    std::lock_guard lock(m_mutex);
    m_nothingFollows = false;
    const bool unwanted = m_renamed && m_renamed->isEmpty();
    m_renamed.reset();
    const Sounded sounded{std::exchange(m_handed, QUrl()), unwanted};
    m_changed.notify_all();
    return sounded;
}

std::optional<QUrl> FollowingSource::follower() const {
    std::lock_guard lock(m_mutex);
    if (!m_handed.isEmpty())
        return m_renamed.value_or(m_handed);
    if (!m_named.isEmpty() || m_nothingFollows)
        return m_named;
    return std::nullopt;
}

void FollowingSource::cancel() {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_changed.notify_all();
}

void FollowingSource::reset() {
    std::lock_guard lock(m_mutex);
    m_named.clear();
    m_handed.clear();
    m_renamed.reset();
    m_nothingFollows = false;
    m_cancelled = false;
}

GstreamerAudioPlayer::GstreamerAudioPlayer(QObject *parent) : AudioPlayer(parent) {
    m_ticker.setInterval(positionInterval);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &GstreamerAudioPlayer::tick);
}

GstreamerAudioPlayer::~GstreamerAudioPlayer() {
    if (!m_pipeline)
        return;
    m_following.cancel();
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_pipeline);
}

bool GstreamerAudioPlayer::ensurePipeline() {
    if (m_pipeline)
        return true;
    GError *error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        qCWarning(audioLog) << "GStreamer cannot start:" << error->message;
        g_error_free(error);
        return false;
    }
    GstElement *playbin = gst_element_factory_make("playbin", "recitation");
    GstElement *sink = gst_element_factory_make("autoaudiosink", "recitation-output");
    if (!playbin || !sink) {
        qCWarning(audioLog) << "GStreamer's playbin or autoaudiosink is missing";
        if (playbin)
            gst_object_unref(playbin);
        if (sink)
            gst_object_unref(sink);
        return false;
    }
    m_pipeline = GST_ELEMENT(gst_object_ref_sink(playbin));
    guint flags = 0;
    g_object_get(m_pipeline, "flags", &flags, nullptr);
    g_object_set(m_pipeline, "flags", flags & ~(playVideo | playSubtitles), "audio-sink", sink,
                 nullptr);
    renewTempoFilter();
    g_signal_connect(m_pipeline, "about-to-finish", G_CALLBACK(&onAboutToFinish), this);
    GstBus *bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, &onBusMessage, this, nullptr);
    gst_object_unref(bus);
    return true;
}

void GstreamerAudioPlayer::renewTempoFilter() {
    auto renewed = std::make_unique<TempoFilter>();
    renewed->setRate(m_rate);
    g_object_set(m_pipeline, "audio-filter", renewed->element(), nullptr);
    m_tempo = std::move(renewed);
}

// Takes the pipeline down to `state` (ready or null), where no data flows and no file is queued.
void GstreamerAudioPlayer::takeDown(GstState state) {
    m_ticker.stop();
    m_following.cancel();
    if (m_pipeline) {
        gst_element_set_state(m_pipeline, state);
        renewTempoFilter();
    }
    ++m_run;
    m_following.reset();
    m_followedOnWithoutPlay = false;
    m_awaitingFirstFile = true;
    m_filesHeard = 0;
    m_restartAt.reset();
    m_restartWhenNextSounds = false;
    m_currentFileStart = 0;
    m_positionOffset = 0;
}

void GstreamerAudioPlayer::start(const QUrl &source, GstState target) {
    if (!ensurePipeline()) {
        fail(PlayerFailure::Output, QStringLiteral("GStreamer cannot play audio"));
        return;
    }
    takeDown(GST_STATE_READY);
    m_failed = false;
    m_current = source;
    m_wantPlaying = target == GST_STATE_PLAYING;
    g_object_set(m_pipeline, "uri", source.toString(QUrl::FullyEncoded).toUtf8().constData(),
                 nullptr);
    if (gst_element_set_state(m_pipeline, target) == GST_STATE_CHANGE_FAILURE && !m_failed)
        fail(PlayerFailure::Output, QStringLiteral("The audio pipeline cannot start"));
}

QCoro::Task<> GstreamerAudioPlayer::play(const QUrl &source) {
    // The source that has just followed on plays on; any other play starts afresh.
    const bool followedOn = std::exchange(m_followedOnWithoutPlay, false);
    if (!followedOn || source != m_current || m_failed)
        start(source, GST_STATE_PLAYING);
    co_return;
}

QCoro::Task<> GstreamerAudioPlayer::setSource(const QUrl &source) {
    start(source, GST_STATE_READY);
    report(PlayerState::Stopped);
    co_return;
}

QCoro::Task<> GstreamerAudioPlayer::prepare(const QUrl &source) {
    m_following.name(source);
    co_return;
}

QCoro::Task<> GstreamerAudioPlayer::resume() {
    if (!m_pipeline || m_current.isEmpty())
        co_return;
    if (m_failed || m_reported == PlayerState::Completed) {
        start(m_current, GST_STATE_PLAYING);
        co_return;
    }
    m_wantPlaying = true;
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

QCoro::Task<> GstreamerAudioPlayer::pause() {
    if (!m_pipeline || m_failed || m_reported == PlayerState::Completed)
        co_return;
    m_wantPlaying = false;
    m_ticker.stop();
    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

QCoro::Task<> GstreamerAudioPlayer::stop() {
    m_wantPlaying = false;
    takeDown(GST_STATE_READY);
    report(PlayerState::Stopped);
    co_return;
}

QCoro::Task<> GstreamerAudioPlayer::release() {
    m_wantPlaying = false;
    takeDown(GST_STATE_NULL);
    m_current.clear();
    report(PlayerState::Stopped);
    co_return;
}

void GstreamerAudioPlayer::setPlaybackRate(double rate) {
    if (rate == m_rate)
        return;
    const bool sounding = m_pipeline && GST_STATE(m_pipeline) >= GST_STATE_PAUSED && !m_failed &&
                          m_reported != PlayerState::Completed;
    const gint64 heard = sounding ? heardPosition() : 0;
    m_rate = rate;
    if (!m_tempo)
        return;
    m_tempo->setRate(rate);
    if (!sounding)
        return;
    // The next file is already on its way to the output, at the old rate: the verse heard is in
    // its last moment. Started again there, its last sliver and the next verse would blur into
    // one short sound; it ends as it is, and the next verse starts again at the new rate in its
    // leading silence.
    if (m_tempo->filesBegun() > m_filesHeard)
        restartWhenNextSounds();
    else
        restartAt(heard);
}

// Looks for the next file at the moment it is due to sound rather than at the next tick, so that
// none of it is heard at the old rate.
void GstreamerAudioPlayer::restartWhenNextSounds() {
    m_restartWhenNextSounds = true;
    const std::optional<GstClockTime> nextStart = m_tempo->fileStart(m_filesHeard);
    const GstClockTime now = runningTime();
    if (!nextStart || *nextStart <= now)
        return;
    const auto due = std::chrono::milliseconds((*nextStart - now) / GST_MSECOND + 1);
    QTimer::singleShot(due, Qt::PreciseTimer, this, [this, run = m_run.load()] {
        if (run == m_run.load() && m_ticker.isActive())
            tick();
    });
}

// The rate reaches every later file through the tempo filter; the file heard takes it from here
// on when the pipeline starts it again where it is. (A seek would not do: in a pipeline that has
// moved on to the next file's data, it reaches that file.)
void GstreamerAudioPlayer::restartAt(gint64 position) {
    const std::optional<QUrl> follower = m_following.follower();
    const bool playing = m_wantPlaying;
    const bool followedOn = m_followedOnWithoutPlay;
    start(m_current, GST_STATE_PAUSED);
    m_wantPlaying = playing;
    // A file that followed on and is started again here still plays on at its own play.
    m_followedOnWithoutPlay = followedOn;
    m_restartAt = position;
    if (follower)
        m_following.name(*follower);
}

// Once the pipeline holds the file again, it seeks to where the file was.
void GstreamerAudioPlayer::seekToRestart() {
    const gint64 position = *std::exchange(m_restartAt, std::nullopt);
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, flags, position);
    // The flush starts the pipeline's time and its count of files begun again, from within the
    // file heard.
    m_awaitingFirstFile = false;
    m_filesHeard = 0;
    m_currentFileStart = 0;
    m_positionOffset = position;
    if (m_wantPlaying)
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

void GstreamerAudioPlayer::report(PlayerState state) {
    if (state == m_reported)
        return;
    m_reported = state;
    emit stateChanged(state);
}

void GstreamerAudioPlayer::fail(PlayerFailure failure, const QString &message) {
    qCWarning(audioLog) << "Recitation audio failed:" << message;
    // Until a later play or resume starts afresh.
    m_failed = true;
    m_wantPlaying = false;
    takeDown(GST_STATE_NULL);
    report(PlayerState::Stopped);
    emit errorOccurred(failure, message);
}

void GstreamerAudioPlayer::onAboutToFinish(GstElement *playbin, gpointer self) {
    auto *player = static_cast<GstreamerAudioPlayer *>(self);
    gchar *ending = nullptr;
    g_object_get(playbin, "current-uri", &ending, nullptr);
    const QUrl endingSource(QString::fromUtf8(ending));
    g_free(ending);
    if (const std::optional<QUrl> next = player->m_following.take(endingSource, followerPatience))
        g_object_set(playbin, "uri", next->toString(QUrl::FullyEncoded).toUtf8().constData(),
                     nullptr);
}

GstBusSyncReply GstreamerAudioPlayer::onBusMessage(GstBus *, GstMessage *message, gpointer self) {
    auto *player = static_cast<GstreamerAudioPlayer *>(self);
    const quint64 run = player->m_run.load();
    MessageRef held(gst_message_ref(message), &gst_message_unref);
    QMetaObject::invokeMethod(
        player,
        [player, held, run] {
            if (run == player->m_run.load())
                player->handle(held.get());
        },
        Qt::QueuedConnection);
    return GST_BUS_DROP;
}

void GstreamerAudioPlayer::handle(GstMessage *message) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(m_pipeline))
            onStateChanged(message);
        break;
    case GST_MESSAGE_EOS:
        onEndOfStream();
        break;
    case GST_MESSAGE_ERROR:
        onError(message);
        break;
    case GST_MESSAGE_WARNING: {
        GError *error = nullptr;
        gchar *details = nullptr;
        gst_message_parse_warning(message, &error, &details);
        qCDebug(audioLog) << "GStreamer:" << errorText(error, details);
        g_error_free(error);
        g_free(details);
        break;
    }
    default:
        break;
    }
}

void GstreamerAudioPlayer::onStateChanged(GstMessage *message) {
    GstState previous = GST_STATE_NULL, now = GST_STATE_NULL, pending = GST_STATE_NULL;
    gst_message_parse_state_changed(message, &previous, &now, &pending);
    if (m_failed)
        return;
    if (now == GST_STATE_PAUSED && previous == GST_STATE_READY) {
        if (!soundCanBeMade()) {
            fail(PlayerFailure::Output, QStringLiteral("No sound server or sound device answers"));
            return;
        }
        if (m_restartAt) {
            seekToRestart();
            return;
        }
    }
    if (now == GST_STATE_PLAYING && m_wantPlaying) {
        m_ticker.start();
        report(PlayerState::Playing);
    } else if (now == GST_STATE_PAUSED && pending == GST_STATE_VOID_PENDING && !m_wantPlaying) {
        report(PlayerState::Paused);
    }
}

void GstreamerAudioPlayer::onEndOfStream() {
    m_ticker.stop();
    m_followedOnWithoutPlay = false;
    report(PlayerState::Completed);
    emit completed();
}

void GstreamerAudioPlayer::onError(GstMessage *message) {
    if (m_failed)
        return;
    GError *error = nullptr;
    gchar *details = nullptr;
    gst_message_parse_error(message, &error, &details);
    const QString text = errorText(error, details);
    g_error_free(error);
    g_free(details);
    fail(comesFromTheSink(GST_MESSAGE_SRC(message)) ? PlayerFailure::Output : PlayerFailure::Source,
         text);
}

// While playing: notices the next file beginning to sound, and reports the position.
void GstreamerAudioPlayer::tick() {
    const std::optional<GstClockTime> nextStart = m_tempo->fileStart(m_filesHeard);
    if (nextStart && runningTime() >= *nextStart) {
        ++m_filesHeard;
        m_currentFileStart = *nextStart;
        m_positionOffset = 0;
        if (!std::exchange(m_awaitingFirstFile, false))
            followOn();
        if (!m_ticker.isActive())
            return;
        if (std::exchange(m_restartWhenNextSounds, false)) {
            restartAt(heardPosition());
            return;
        }
    }
    reportPosition();
}

// The file queued behind the current one sounds now, or, when nothing was to follow after all,
// the recitation ends there.
void GstreamerAudioPlayer::followOn() {
    const FollowingSource::Sounded sounded = m_following.sounded();
    if (sounded.unwanted) {
        takeDown(GST_STATE_READY);
        report(PlayerState::Completed);
        emit completed();
        return;
    }
    m_current = sounded.source;
    m_followedOnWithoutPlay = true;
    emit completed();
}

// The pipeline decodes ahead and reports the position of the file it decodes; the position of
// the file heard is counted on the sound output's clock from where that file began.
gint64 GstreamerAudioPlayer::heardPosition() const {
    const GstClockTime now = runningTime();
    const GstClockTime played = now > m_currentFileStart ? now - m_currentFileStart : 0;
    return m_positionOffset + gint64(double(played) * m_tempo->rate());
}

void GstreamerAudioPlayer::reportPosition() {
    emit positionChanged(heardPosition() / GST_MSECOND);
}

// The time the pipeline has played, by the clock of the sound output: what has been heard. A
// paused pipeline keeps the time it was paused at.
GstClockTime GstreamerAudioPlayer::runningTime() const {
    if (GST_STATE(m_pipeline) != GST_STATE_PLAYING)
        return gst_element_get_start_time(m_pipeline);
    GstClock *clock = gst_element_get_clock(m_pipeline);
    if (!clock)
        return 0;
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    const GstClockTime base = gst_element_get_base_time(m_pipeline);
    return now > base ? now - base : 0;
}

GstElement *GstreamerAudioPlayer::audioSink() const {
    GstElement *sink = nullptr;
    g_object_get(m_pipeline, "audio-sink", &sink, nullptr);
    if (sink)
        gst_object_unref(sink); // the pipeline holds it as long as the player
    return sink;
}

bool GstreamerAudioPlayer::comesFromTheSink(GstObject *origin) const {
    GstElement *sink = audioSink();
    return sink &&
           (origin == GST_OBJECT(sink) || gst_object_has_as_ancestor(origin, GST_OBJECT(sink)));
}

// autoaudiosink falls back on a sink that discards everything when neither a sound server nor a
// sound device answers; then nothing can be heard.
bool GstreamerAudioPlayer::soundCanBeMade() const {
    GstElement *sink = audioSink();
    if (!sink || !GST_IS_BIN(sink))
        return true;
    bool real = true;
    GstIterator *children = gst_bin_iterate_elements(GST_BIN(sink));
    GValue child = G_VALUE_INIT;
    while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
        GstElementFactory *factory =
            gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child)));
        if (factory && g_str_equal(GST_OBJECT_NAME(factory), "fakesink"))
            real = false;
        g_value_reset(&child);
    }
    g_value_unset(&child);
    gst_iterator_free(children);
    return real;
}

} // namespace velarin
