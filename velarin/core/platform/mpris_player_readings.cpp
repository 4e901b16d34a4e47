#include "mpris_player_readings.h"

#include <QDBusObjectPath>

namespace velarin {

MprisPlayerReadings MprisPlayerReadings::of(const MediaSession &session, int trackNumber) {
    const MediaSession::Status status = session.status();
    const bool stopped = status == MediaSession::Status::Stopped;
    return {
        .playbackStatus = playbackStatusOf(status),
        .trackId = stopped ? QString::fromLatin1(noTrack)
                           : QStringLiteral("/org/velarin/track/%1").arg(trackNumber),
        .title = session.title(),
        .album = session.album(),
        .canGoNext = session.canGoNext(),
        .canGoPrevious = session.canGoPrevious(),
        .canPlay = session.canPlay(),
        .canPause = status == MediaSession::Status::Playing,
    };
}

QString MprisPlayerReadings::playbackStatusOf(MediaSession::Status status) {
    switch (status) {
    case MediaSession::Status::Playing:
        return QStringLiteral("Playing");
    case MediaSession::Status::Paused:
        return QStringLiteral("Paused");
    case MediaSession::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisPlayerReadings::metadata() const {
    // Strict clients require the track id as an object path, not a string.
    QVariantMap entries{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId))}};
    if (!title.isEmpty())
        entries.insert(QStringLiteral("xesam:title"), title);
    if (!album.isEmpty())
        entries.insert(QStringLiteral("xesam:album"), album);
    return entries;
}

QVariantMap MprisPlayerReadings::changedSince(const MprisPlayerReadings &before) const {
    QVariantMap changed;
    const auto note = [&changed](const char *name, bool differs, const QVariant &value) {
        if (differs)
            changed.insert(QString::fromLatin1(name), value);
    };
    note("PlaybackStatus", playbackStatus != before.playbackStatus, playbackStatus);
    note("Metadata", trackId != before.trackId || title != before.title || album != before.album,
         metadata());
    note("CanGoNext", canGoNext != before.canGoNext, canGoNext);
    note("CanGoPrevious", canGoPrevious != before.canGoPrevious, canGoPrevious);
    note("CanPlay", canPlay != before.canPlay, canPlay);
    note("CanPause", canPause != before.canPause, canPause);
    return changed;
}

} // namespace velarin
