/*
 * Passes the desktop media controls' reads and commands on to the recitation player, and turns the
 * player's state changes into the session's changed signal. Status, title, album and position are
 * read afresh from the player state each time they are asked for.
 */
#include "recitation_media_session.h"

#include "core/async/detached_task.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"

namespace velarin {

RecitationMediaSession::RecitationMediaSession(AudioPlayerProvider &player, QWindow *window,
                                               QObject *parent)
    : MediaSession(parent), m_player(player), m_window(window) {
    connect(&m_player, &AudioPlayerProvider::stateChanged, this, &MediaSession::changed);
}

// Stopped when no recitation is active; otherwise isPlaying chooses between playing and paused.
MediaSession::Status RecitationMediaSession::status() const {
    if (!m_player.state().active())
        return Status::Stopped;
    return m_player.state().isPlaying ? Status::Playing : Status::Paused;
}

QString RecitationMediaSession::title() const {
    return m_player.state().verseLabel();
}

QString RecitationMediaSession::album() const {
    return m_player.state().arabicChapterName();
}

bool RecitationMediaSession::canGoNext() const {
    return m_player.canGoNext();
}

bool RecitationMediaSession::canGoPrevious() const {
    return m_player.canGoPrevious();
}

bool RecitationMediaSession::canPlay() const {
    return m_player.state().active();
}

qint64 RecitationMediaSession::position() const {
    // Heard milliseconds scaled by 1000, so 2500 ms heard gives 2500000; the value is zero when
    // nothing is active.
    return m_player.state().active() ? m_player.heardMilliseconds() * 1000 : 0;
}

void RecitationMediaSession::play() {
    // The player's resume task runs detached, so play returns before playback starts.
    startDetached(m_player.resume(), QStringLiteral("Playing from the media controls"));
}

void RecitationMediaSession::pause() {
    if (m_player.state().isPlaying)
        m_player.pauseRange();
}

void RecitationMediaSession::togglePlay() {
    if (canPlay())
        m_player.togglePlay();
}

void RecitationMediaSession::stop() {
    if (m_player.state().active())
        m_player.stopRecitation();
}

void RecitationMediaSession::next() {
    m_player.nextVerse();
}

void RecitationMediaSession::previous() {
    m_player.previousVerse();
}

// The QPointer is null once the window is destroyed. Otherwise the window is shown, raised and
// activated, in that order.
void RecitationMediaSession::raise() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace velarin
