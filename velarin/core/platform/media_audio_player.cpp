#include "media_audio_player.h"

namespace velarin {

MediaAudioPlayer::MediaAudioPlayer(QObject *parent) : AudioPlayer(parent) {}

QMediaPlayer &MediaAudioPlayer::player() {
    if (m_player)
        return *m_player;
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this,
            &MediaAudioPlayer::reportState);
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    emit completed();
            });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &message) { emit errorOccurred(message); });
    return *m_player;
}

void MediaAudioPlayer::replaceSource(const QUrl &source) {
    player().setSource(source);
}

QCoro::Task<> MediaAudioPlayer::play(const QUrl &source) {
    replaceSource(source);
    player().play();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::setSource(const QUrl &source) {
    replaceSource(source);
    co_return;
}

QCoro::Task<> MediaAudioPlayer::resume() {
    player().play();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::pause() {
    if (m_player)
        m_player->pause();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::stop() {
    if (m_player)
        m_player->stop();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::release() {
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
    co_return;
}

void MediaAudioPlayer::reportState() {
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        emit stateChanged(PlayerState::Playing);
        break;
    case QMediaPlayer::PausedState:
        emit stateChanged(PlayerState::Paused);
        break;
    case QMediaPlayer::StoppedState:
        emit stateChanged(m_player->mediaStatus() == QMediaPlayer::EndOfMedia
                              ? PlayerState::Completed
                              : PlayerState::Stopped);
        break;
    }
}

} // namespace velarin
