#pragma once

#include "media_session.h"

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace velarin {

// The org.mpris.MediaPlayer2 interface: who the player is. The desktop may bring the window
// forward but never quits the application.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)
public:
    // The launcher's name for the application and its .desktop file's base name.
    static constexpr auto identityName = "Velarin";
    static constexpr auto desktopEntryName = "com.norvath.velarin";

    MprisRootAdaptor(QObject *exported, MediaSession &session)
        : QDBusAbstractAdaptor(exported), m_session(session) {}

    QString identity() const { return QString::fromLatin1(identityName); }
    QString desktopEntry() const { return QString::fromLatin1(desktopEntryName); }
    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise() { m_session.raise(); }
    void Quit() {}

private:
    MediaSession &m_session;
};

} // namespace velarin
