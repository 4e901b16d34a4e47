#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace velarin::testing {

// A PulseAudio server of the test's own, as every desktop runs one: started from a temporary
// folder with a null sink as its only output, so that what it plays can be recorded, and ended
// by its own process (never a server that happens to run on the machine). Starting it points
// this process's sound at it (PULSE_SERVER).
class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Starts the server and waits until it answers; false with the reason in `error()`.
    bool start();
    // Ends the server at once, as when the desktop's sound goes away.
    void kill();
    bool isRunning() const;
    QString address() const;
    QString error() const { return m_error; }

private:
    bool answers() const;

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_server;
    QString m_error;
};

// What a sound server's null sink plays, read as it is played: 16-bit mono samples at
// `sampleRate`, each block with the moment it arrived on the test's clock.
class SoundRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 44100;

    explicit SoundRecorder(const SoundServer &server);
    ~SoundRecorder() override;

    // Starts recording and waits until the first samples arrive.
    bool start();
    void stop();

    const QList<qint16> &samples() const { return m_samples; }
    // Milliseconds on the test's clock (see `now`) at which sample `index` was heard, as near as
    // the recording tells: a little late, never early.
    qint64 heardAt(qsizetype index) const;
    // The test's clock, in milliseconds.
    qint64 now() const { return m_clock.elapsed(); }

private:
    void read();

    QString m_serverAddress;
    QProcess m_recorder;
    QElapsedTimer m_clock;
    QList<qint16> m_samples;
    QByteArray m_partial;
    // Each block read, by its first sample.
    struct Arrival {
        qsizetype firstSample = 0;
        qint64 at = 0;
    };
    QList<Arrival> m_arrivals;
};

} // namespace velarin::testing
