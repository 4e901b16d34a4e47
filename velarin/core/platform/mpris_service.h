#pragma once

#include "mpris_player_readings.h"

#include <QDBusConnection>
#include <QObject>

namespace velarin {

// Shows the application's player to the desktop's media keys and sound menu through MPRIS on
// D-Bus, and announces each change of what they show.
class MprisService : public QObject {
    Q_OBJECT
public:
    static constexpr auto serviceName = "org.mpris.MediaPlayer2.velarin";
    static constexpr auto objectPath = "/org/mpris/MediaPlayer2";
    static constexpr auto playerInterface = "org.mpris.MediaPlayer2.Player";

    MprisService(MediaSession &session, QObject *parent);
    ~MprisService() override;

    // Publishes the player on `bus` under the player's name, or under a name of this instance
    // when another instance holds it; false, with one log line, when it cannot be published.
    bool registerOn(QDBusConnection bus);
    // The name owned on the bus, empty until registered.
    QString registeredName() const { return m_registeredName; }

private:
    void onSessionChanged();
    MprisPlayerReadings readingsNow();
    bool claimName();
    void announce(const QVariantMap &changedProperties);

    MediaSession &m_session;
    QDBusConnection m_bus;
    QString m_registeredName;
    int m_trackNumber = 0;
    MprisPlayerReadings m_readings;
};

// Lets the desktop's media controls drive `session` for as long as `owner` lives; without a
// session bus they stay off and the application runs on.
void startMediaControls(MediaSession &session, QObject *owner);

} // namespace velarin
