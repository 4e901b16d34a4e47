#pragma once

#include "audio_player.h"
#include "tempo_filter.h"

#include <QTimer>

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace velarin {

// The file that follows the one playing: named by the player's thread, taken by GStreamer's
// streaming thread at the moment the pipeline asks for it (as the current file's data runs out,
// up to a second or so before it is heard to its end), and waited for there a little when it has
// not been named yet.
class FollowingSource {
public:
    // The file handed over last, now sounding.
    struct Sounded {
        QUrl source;
        // Nothing was to follow after all: named so after it was handed over.
        bool unwanted = false;
    };

    // Names what follows the file heard now; an empty source says nothing does. While the file
    // handed over last has not begun to sound, that file is what follows, already in the
    // pipeline; naming another then only marks it unwanted (see Sounded).
    void name(const QUrl &source);
    // For the streaming thread, as the data of `ending` runs out: the source to queue after it,
    // waiting up to `patience` for one to be named. None when nothing follows, none was named in
    // time, the wait was cancelled, or the pipeline already holds the follower of `ending`.
    std::optional<QUrl> take(const QUrl &ending, std::chrono::milliseconds patience);
    // The source handed over last has begun to sound.
    Sounded sounded();
    // What was to follow the file heard now, if anything was named: empty when nothing follows.
    std::optional<QUrl> follower() const;
    // Ends any wait at once; for a pipeline about to change state.
    void cancel();
    // Forgets everything, for a new first file.
    void reset();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QUrl m_named;
    bool m_nothingFollows = false;
    QUrl m_handed;
    // Named while a handed-over file waited to sound.
    std::optional<QUrl> m_renamed;
    bool m_cancelled = false;
};

// The audio player of the desktop: one GStreamer playbin plays the recitation into the desktop's
// sound server (or sound device), each file queued in the pipeline before the one sounding ends,
// so that one verse follows another with no added silence; a tempo filter keeps the voice's pitch
// at every speed. The pipeline is built with the first source, not with the application: a reader
// who never listens pays nothing for it.
//
// The player follows what is heard, not what is decoded: the pipeline decodes ahead, so a file
// counts as begun once the sound server's clock reaches it, and its position is reported from
// then on, every 30 ms.
class GstreamerAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    explicit GstreamerAudioPlayer(QObject *parent = nullptr);
    ~GstreamerAudioPlayer() override;

    QCoro::Task<> play(const QUrl &source) override;
    QCoro::Task<> setSource(const QUrl &source) override;
    QCoro::Task<> prepare(const QUrl &source) override;
    QCoro::Task<> resume() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> release() override;
    void setPlaybackRate(double rate) override;

private:
    bool ensurePipeline();
    void renewTempoFilter();
    void start(const QUrl &source, GstState target);
    void takeDown(GstState state);
    void report(PlayerState state);
    void fail(PlayerFailure failure, const QString &message);

    static void onAboutToFinish(GstElement *playbin, gpointer self);
    static GstBusSyncReply onBusMessage(GstBus *bus, GstMessage *message, gpointer self);
    void handle(GstMessage *message);
    void onStateChanged(GstMessage *message);
    void onEndOfStream();
    void onError(GstMessage *message);

    void tick();
    void followOn();
    gint64 heardPosition() const;
    void reportPosition();
    void restartAt(gint64 position);
    void restartWhenNextSounds();
    void seekToRestart();
    GstClockTime runningTime() const;
    GstElement *audioSink() const;
    bool comesFromTheSink(GstObject *origin) const;
    bool soundCanBeMade() const;

    std::unique_ptr<TempoFilter> m_tempo;
    GstElement *m_pipeline = nullptr;
    FollowingSource m_following;
    // Counts the pipeline's runs: a message posted during an earlier one is dropped.
    std::atomic<quint64> m_run{0};
    QTimer m_ticker;

    QUrl m_current;
    double m_rate = 1.0;
    PlayerState m_reported = PlayerState::Stopped;
    bool m_wantPlaying = false;
    bool m_failed = false;
    // The current source followed the previous one without a break; its own play is still to come.
    bool m_followedOnWithoutPlay = false;
    // The first file of a run has not been heard yet.
    bool m_awaitingFirstFile = true;
    // Files begun in the pipeline since its last flush that have been heard.
    qsizetype m_filesHeard = 0;
    // Where the file heard is to go on once the pipeline has started it again.
    std::optional<gint64> m_restartAt;
    // A new rate reaches the file queued behind the one heard once it sounds.
    bool m_restartWhenNextSounds = false;
    // Where the file heard began on the pipeline's clock, and its position then.
    GstClockTime m_currentFileStart = 0;
    gint64 m_positionOffset = 0;
};

} // namespace velarin
