#pragma once

#include "core/platform/media_session.h"

#include <QPointer>
#include <QWindow>

namespace velarin {

class AudioPlayerProvider;

// The recitation as the desktop's media controls see it: the verse heard as the title, its
// chapter's Arabic name as the album; their commands go to the recitation player, and one it
// cannot follow now (next at the last verse, play with nothing loaded) is ignored.
class RecitationMediaSession final : public MediaSession {
    Q_OBJECT
public:
    RecitationMediaSession(AudioPlayerProvider &player, QWindow *window, QObject *parent = nullptr);

    Status status() const override;
    QString title() const override;
    QString album() const override;
    bool canGoNext() const override;
    bool canGoPrevious() const override;
    bool canPlay() const override;
    qint64 position() const override;

    void play() override;
    void pause() override;
    void togglePlay() override;
    void stop() override;
    void next() override;
    void previous() override;
    void raise() override;

private:
    AudioPlayerProvider &m_player;
    QPointer<QWindow> m_window;
};

} // namespace velarin
