#include "media_audio_player.h"

#include <utility>

namespace velarin {
namespace {
// Set on a Qt player from the moment it plays until the playback rate has been applied to it.
constexpr const char *ratePending = "velarinRatePending";
} // namespace

MediaAudioPlayer::MediaAudioPlayer(QObject *parent) : AudioPlayer(parent) {}

MediaAudioPlayer::Channel MediaAudioPlayer::makeChannel() {
    Channel channel{std::make_unique<QAudioOutput>(), std::make_unique<QMediaPlayer>()};
    QMediaPlayer *created = channel.player.get();
    created->setAudioOutput(channel.output.get());
    created->setPlaybackRate(m_playbackRate);
    connect(created, &QMediaPlayer::playbackStateChanged, this,
            [this, created](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::PlayingState)
                    created->setProperty(ratePending, true);
                if (isCurrent(created))
                    reportState();
            });
    connect(created, &QMediaPlayer::mediaStatusChanged, this,
            [this, created](QMediaPlayer::MediaStatus status) {
                if (isCurrent(created) && status == QMediaPlayer::EndOfMedia)
                    emit completed();
            });
    connect(created, &QMediaPlayer::positionChanged, this, [this, created](qint64 position) {
        if (position > 0 && created->property(ratePending).toBool()) {
            created->setProperty(ratePending, false);
            applyPlaybackRate(*created);
        }
        if (isCurrent(created))
            emit positionChanged(position);
    });
    connect(created, &QMediaPlayer::errorOccurred, this,
            [this, created](QMediaPlayer::Error, const QString &message) {
                if (isCurrent(created))
                    emit errorOccurred(message);
            });
    return channel;
}

QMediaPlayer &MediaAudioPlayer::player() {
    if (!m_current.player)
        m_current = makeChannel();
    return *m_current.player;
}

bool MediaAudioPlayer::isCurrent(const QMediaPlayer *player) const {
    return player == m_current.player.get();
}

// Makes the prepared player the current one when it holds `source` and has not failed; a failed
// one is left aside so that loading the source again reports the failure.
bool MediaAudioPlayer::takePrepared(const QUrl &source) {
    if (!m_prepared.player || m_preparedSource != source ||
        m_prepared.player->error() != QMediaPlayer::NoError)
        return false;
    std::swap(m_current, m_prepared);
    m_preparedSource.clear();
    return true;
}

// Qt ignores a source equal to the current one; cleared first, the same file is loaded again, as
// after a failure or when a kept file was replaced.
void MediaAudioPlayer::replaceSource(const QUrl &source) {
    if (player().source() == source)
        player().setSource(QUrl());
    player().setSource(source);
}

QCoro::Task<> MediaAudioPlayer::play(const QUrl &source) {
    if (!takePrepared(source))
        replaceSource(source);
    player().play();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::setSource(const QUrl &source) {
    replaceSource(source);
    co_return;
}

QCoro::Task<> MediaAudioPlayer::prepare(const QUrl &source) {
    if (source == m_preparedSource)
        co_return;
    if (!m_prepared.player)
        m_prepared = makeChannel();
    m_preparedSource = source;
    m_prepared.player->setSource(source);
}

QCoro::Task<> MediaAudioPlayer::resume() {
    player().play();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::pause() {
    if (m_current.player)
        m_current.player->pause();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::stop() {
    if (m_current.player)
        m_current.player->stop();
    co_return;
}

QCoro::Task<> MediaAudioPlayer::release() {
    if (m_current.player) {
        m_current.player->stop();
        m_current.player->setSource(QUrl());
    }
    if (m_prepared.player)
        m_prepared.player->setSource(QUrl());
    m_preparedSource.clear();
    co_return;
}

// GStreamer's player takes a rate set while it is stopped as its own but plays each new source at
// its natural speed, and a rate set before the stream runs is lost; set again once the position
// moves, the rate reaches the pipeline.
void MediaAudioPlayer::applyPlaybackRate(QMediaPlayer &player) const {
    if (m_playbackRate == 1.0)
        return;
    player.setPlaybackRate(1.0);
    player.setPlaybackRate(m_playbackRate);
}

void MediaAudioPlayer::setPlaybackRate(double rate) {
    m_playbackRate = rate;
    for (Channel *channel : {&m_current, &m_prepared}) {
        if (channel->player)
            channel->player->setPlaybackRate(rate);
    }
}

void MediaAudioPlayer::reportState() {
    switch (m_current.player->playbackState()) {
    case QMediaPlayer::PlayingState:
        emit stateChanged(PlayerState::Playing);
        break;
    case QMediaPlayer::PausedState:
        emit stateChanged(PlayerState::Paused);
        break;
    case QMediaPlayer::StoppedState:
        emit stateChanged(m_current.player->mediaStatus() == QMediaPlayer::EndOfMedia
                              ? PlayerState::Completed
                              : PlayerState::Stopped);
        break;
    }
}

} // namespace velarin
