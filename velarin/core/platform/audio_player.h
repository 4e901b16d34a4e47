#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

namespace velarin {

enum class PlayerState { Stopped, Playing, Paused, Completed };

// Plays one audio file at a time from a web address and reports what happens to it.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the source and starts it from its beginning.
    virtual QCoro::Task<> play(const QUrl &source) = 0;
    // Replaces the source; it starts from its beginning at the next resume.
    virtual QCoro::Task<> setSource(const QUrl &source) = 0;
    // Starts loading `source` beside the current one, which plays on undisturbed, so that a
    // later play of that same source starts without fetching it first. Only the last prepared
    // source is kept; a failure to load it is reported once it is played.
    virtual QCoro::Task<> prepare(const QUrl &source) = 0;
    virtual QCoro::Task<> resume() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> stop() = 0;
    // Stops and frees the current source and the prepared one.
    virtual QCoro::Task<> release() = 0;
    // How fast every source plays from now on, 1 being its own speed.
    virtual void setPlaybackRate(double rate) = 0;

signals:
    // The current file has played to its end.
    void completed();
    void stateChanged(velarin::PlayerState state);
    // The current source cannot be loaded or played. A backend may report one failure several
    // times; the recitation player tells the reader once per source.
    void errorOccurred(const QString &message);
    // Playback of the current source has reached `milliseconds`.
    void positionChanged(qint64 milliseconds);
};

} // namespace velarin
