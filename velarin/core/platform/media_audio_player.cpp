#include "media_audio_player.h"

namespace velarin {

MediaAudioPlayer::MediaAudioPlayer(QObject *parent) : AudioPlayer(parent) {
    m_player.setAudioOutput(&m_output);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &MediaAudioPlayer::reportState);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    emit completed();
            });
    connect(&m_player, &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &message) { emit errorOccurred(message); });
}

void MediaAudioPlayer::replaceSource(const QUrl &source) {
    m_player.setSource(source);
}

QCoro::Task<> MediaAudioPlayer::play(const QUrl &source) {
    replaceSource(source);
    m_player.play();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::setSource(const QUrl &source) {
    replaceSource(source);
    co_return;
}

QCoro::Task<> MediaAudioPlayer::resume() {
    m_player.play();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::pause() {
    m_player.pause();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::stop() {
    m_player.stop();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::release() {
    m_player.stop();
    m_player.setSource(QUrl());
    co_return;
}

void MediaAudioPlayer::reportState() {
    switch (m_player.playbackState()) {
    case QMediaPlayer::PlayingState:
        emit stateChanged(PlayerState::Playing);
        break;
    case QMediaPlayer::PausedState:
        emit stateChanged(PlayerState::Paused);
        break;
    case QMediaPlayer::StoppedState:
        emit stateChanged(m_player.mediaStatus() == QMediaPlayer::EndOfMedia
                              ? PlayerState::Completed
                              : PlayerState::Stopped);
        break;
    }
}

} // namespace velarin
