#pragma once

#include "audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace velarin {

// The audio player of the platform: Qt Multimedia streaming the file from its address.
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
    void replaceSource(const QUrl &source);
    void reportState();

    QMediaPlayer m_player;
    QAudioOutput m_output;
};

} // namespace velarin
