#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

namespace velarin {

enum class PlayerState { Stopped, Playing, Paused, Completed };

// What went wrong: a source that cannot be loaded or decoded, or no sound that can be made at
// all (no sound server or device, or one that went away).
enum class PlayerFailure { Source, Output };

// Plays audio files one after another and reports what happens to them.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the source and starts it from its beginning. A prepared source that has already
    // followed the previous one (see `completed`) plays on undisturbed.
    virtual QCoro::Task<> play(const QUrl &source) = 0;
    // Replaces the source; it starts from its beginning at the next resume.
    virtual QCoro::Task<> setSource(const QUrl &source) = 0;
    // Names the source that follows the current one, so that it starts the moment the current
    // one ends, with no gap between them; an empty source says that nothing follows. Named again,
    // the last one counts. A failure to load it is reported once it plays.
    virtual QCoro::Task<> prepare(const QUrl &source) = 0;
    virtual QCoro::Task<> resume() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> stop() = 0;
    // Stops and frees the current source and the prepared one.
    virtual QCoro::Task<> release() = 0;
    // How fast every source plays from now on, 1 being its own speed; the pitch stays.
    virtual void setPlaybackRate(double rate) = 0;

signals:
    // The current file has been heard to its end. When the prepared source followed it, that
    // source already sounds and is the current one.
    void completed();
    void stateChanged(velarin::PlayerState state);
    // The current source cannot be played, or no sound can be made. A backend may report one
    // failure several times; the recitation player tells the reader once per source.
    void errorOccurred(velarin::PlayerFailure failure, const QString &message);
    // Playback of the current source has reached `milliseconds`; reported many times a second
    // while it plays.
    void positionChanged(qint64 milliseconds);
};

} // namespace velarin
