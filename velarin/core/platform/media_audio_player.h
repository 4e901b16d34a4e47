#pragma once

#include "audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <memory>

namespace velarin {

// The audio player of the platform: Qt Multimedia streaming the file from its address. The
// multimedia backend starts with the first source, not with the application: loading it costs
// noticeable time and memory that a reader who never listens should not pay.
//
// A second Qt player loads the prepared source while the current one plays; playing that source
// swaps the two, so the next file starts without waiting for its download and decoder. Only the
// current player's reports reach the listeners.
class MediaAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    explicit MediaAudioPlayer(QObject *parent = nullptr);

    QCoro::Task<> play(const QUrl &source) override;
    QCoro::Task<> setSource(const QUrl &source) override;
    QCoro::Task<> prepare(const QUrl &source) override;
    QCoro::Task<> resume() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> release() override;
    void setPlaybackRate(double rate) override;

private:
    // One Qt player with the output it plays to (an output serves one player only).
    struct Channel {
        std::unique_ptr<QAudioOutput> output;
        std::unique_ptr<QMediaPlayer> player;
    };

    Channel makeChannel();
    QMediaPlayer &player();
    bool isCurrent(const QMediaPlayer *player) const;
    bool takePrepared(const QUrl &source);
    void replaceSource(const QUrl &source);
    void reportState();
    void applyPlaybackRate(QMediaPlayer &player) const;

    Channel m_current;
    Channel m_prepared;
    QUrl m_preparedSource;
    double m_playbackRate = 1.0;
};

} // namespace velarin
