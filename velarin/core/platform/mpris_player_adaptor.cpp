#include "mpris_player_adaptor.h"

#include "media_session.h"
#include "mpris_player_readings.h"

namespace velarin {

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *exported, MediaSession &session,
                                       const MprisPlayerReadings &readings)
    : QDBusAbstractAdaptor(exported), m_session(session), m_readings(readings) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_readings.playbackStatus;
}
QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_readings.metadata();
}
qlonglong MprisPlayerAdaptor::position() const {
    return m_session.position();
}
bool MprisPlayerAdaptor::canGoNext() const {
    return m_readings.canGoNext;
}
bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_readings.canGoPrevious;
}
bool MprisPlayerAdaptor::canPlay() const {
    return m_readings.canPlay;
}
bool MprisPlayerAdaptor::canPause() const {
    return m_readings.canPause;
}

void MprisPlayerAdaptor::Next() {
    m_session.next();
}
void MprisPlayerAdaptor::Previous() {
    m_session.previous();
}
void MprisPlayerAdaptor::Pause() {
    m_session.pause();
}
void MprisPlayerAdaptor::PlayPause() {
    m_session.togglePlay();
}
void MprisPlayerAdaptor::Stop() {
    m_session.stop();
}
void MprisPlayerAdaptor::Play() {
    m_session.play();
}

} // namespace velarin
