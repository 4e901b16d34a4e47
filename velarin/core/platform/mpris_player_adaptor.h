#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace velarin {

class MediaSession;
struct MprisPlayerReadings;

// The org.mpris.MediaPlayer2.Player interface: the media keys' and sound menu's commands go to
// the session; the properties show the readings last announced, and the position (never
// announced: the media controls ask for it) what the session says at the time. Recitation has no
// seeking, speed or volume of its own here, so those read as fixed values and their requests are
// ignored.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ fixedRate WRITE ignoreRate)
    Q_PROPERTY(double MinimumRate READ fixedRate CONSTANT)
    Q_PROPERTY(double MaximumRate READ fixedRate CONSTANT)
    Q_PROPERTY(double Volume READ fullVolume WRITE ignoreVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek CONSTANT)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)
public:
    // `readings` is kept up to date by whoever announces their changes.
    MprisPlayerAdaptor(QObject *exported, MediaSession &session,
                       const MprisPlayerReadings &readings);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    double fixedRate() const { return 1.0; }
    void ignoreRate(double) {}
    double fullVolume() const { return 1.0; }
    void ignoreVolume(double) {}
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const { return false; }
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

private:
    MediaSession &m_session;
    const MprisPlayerReadings &m_readings;
};

} // namespace velarin
