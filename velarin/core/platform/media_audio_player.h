#pragma once

#include "audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <memory>

namespace velarin {

// The audio player of the platform: Qt Multimedia streaming the file from its address. The
// multimedia backend starts with the first source, not with the application: loading it costs
// noticeable time and memory that a reader who never listens should not pay.
class MediaAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    explicit MediaAudioPlayer(QObject *parent = nullptr);

    QCoro::Task<> play(const QUrl &source) override;
    QCoro::Task<> setSource(const QUrl &source) override;
    QCoro::Task<> resume() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> release() override;

private:
    QMediaPlayer &player();
    void replaceSource(const QUrl &source);
    void reportState();

    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace velarin
