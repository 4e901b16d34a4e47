#pragma once

#include <QObject>
#include <QString>

namespace velarin {

// What the desktop's media controls see of the application's player, and what they can ask of
// it: the media keys and the sound menu of the desktop talk to this, never to the player itself.
class MediaSession : public QObject {
    Q_OBJECT
public:
    enum class Status { Stopped, Playing, Paused };

    using QObject::QObject;

    virtual Status status() const = 0;
    // What plays now, e.g. the verse heard, and what it belongs to; empty while stopped.
    virtual QString title() const = 0;
    virtual QString album() const = 0;
    virtual bool canGoNext() const = 0;
    virtual bool canGoPrevious() const = 0;
    // Whether there is something to play or resume.
    virtual bool canPlay() const = 0;
    // How far into what plays now, in microseconds.
    virtual qint64 position() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void togglePlay() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Brings the application's window to the front.
    virtual void raise() = 0;

signals:
    // Any of the readings above may have changed.
    void changed();
};

} // namespace velarin
