#pragma once

#include "media_session.h"

#include <QString>
#include <QVariantMap>

namespace velarin {

// The Player interface's changing properties as the desktop's media controls last saw them,
// kept so that only what changed is announced.
struct MprisPlayerReadings {
    static constexpr auto noTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

    QString playbackStatus;
    // An object path naming what plays, noTrack while stopped.
    QString trackId;
    QString title;
    QString album;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;

    // `trackNumber` names the track the session plays, whatever its status.
    static MprisPlayerReadings of(const MediaSession &session, int trackNumber);
    static QString playbackStatusOf(MediaSession::Status status);

    // The a{sv} the desktop reads: the track's object path and whichever names it has.
    QVariantMap metadata() const;
    bool hasTrack() const { return !trackId.isEmpty() && trackId != QLatin1String(noTrack); }
    // Each property whose value differs from the one in `before`, by its D-Bus name.
    QVariantMap changedSince(const MprisPlayerReadings &before) const;

    bool operator==(const MprisPlayerReadings &) const = default;
};

} // namespace velarin
