#include "sound_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <algorithm>

namespace velarin::testing {
namespace {

constexpr int startTimeoutMs = 10000;

QProcessEnvironment environmentFor(const QString &serverAddress) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), serverAddress);
    return environment;
}

} // namespace

SoundServer::SoundServer() = default;

SoundServer::~SoundServer() {
    kill();
}

QString SoundServer::address() const {
    return QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("run/pulse.sock"));
}

bool SoundServer::isRunning() const {
    return m_server && m_server->state() == QProcess::Running;
}

bool SoundServer::start() {
    kill();
    const QDir folder(m_folder.path());
    folder.mkpath(QStringLiteral("run"));
    QFile::remove(folder.filePath(QStringLiteral("run/pulse.sock")));
    m_server = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("run")));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_server->setProcessEnvironment(environment);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=true"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=rec rate=44100"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1")
             .arg(folder.filePath(QStringLiteral("run/pulse.sock")))});
    if (!m_server->waitForStarted(startTimeoutMs)) {
        m_error = QStringLiteral("pulseaudio does not start: ") + m_server->errorString();
        return false;
    }
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!answers()) {
        if (deadline.hasExpired() || !isRunning()) {
            m_error = QStringLiteral("pulseaudio does not answer: ") +
                      QString::fromLocal8Bit(m_server->readAll());
            kill();
            return false;
        }
        QThread::msleep(50);
    }
    qputenv("PULSE_SERVER", address().toUtf8());
    return true;
}

bool SoundServer::answers() const {
    QProcess control;
    control.setProcessEnvironment(environmentFor(address()));
    control.start(QStringLiteral("pactl"),
                  {QStringLiteral("set-default-sink"), QStringLiteral("rec")});
    return control.waitForFinished(startTimeoutMs) &&
           control.exitStatus() == QProcess::NormalExit && control.exitCode() == 0;
}

void SoundServer::kill() {
    if (!m_server)
        return;
    m_server->kill();
    m_server->waitForFinished(startTimeoutMs);
    m_server.reset();
}

SoundRecorder::SoundRecorder(const SoundServer &server) : m_serverAddress(server.address()) {
    m_clock.start();
    connect(&m_recorder, &QProcess::readyReadStandardOutput, this, &SoundRecorder::read);
}

SoundRecorder::~SoundRecorder() {
    stop();
}

bool SoundRecorder::start() {
    m_recorder.setProcessEnvironment(environmentFor(m_serverAddress));
    m_recorder.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), QStringLiteral("rec.monitor"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                      QStringLiteral("--rate=%1").arg(sampleRate),
                      QStringLiteral("--latency-msec=10")});
    if (!m_recorder.waitForStarted(startTimeoutMs))
        return false;
    const QDeadlineTimer deadline(startTimeoutMs);
    while (m_samples.isEmpty() && !deadline.hasExpired() && m_recorder.state() == QProcess::Running)
        m_recorder.waitForReadyRead(100);
    return !m_samples.isEmpty();
}

void SoundRecorder::stop() {
    if (m_recorder.state() == QProcess::NotRunning)
        return;
    read();
    m_recorder.kill();
    m_recorder.waitForFinished(startTimeoutMs);
}

void SoundRecorder::read() {
    m_partial += m_recorder.readAllStandardOutput();
    const qsizetype whole = m_partial.size() / 2;
    if (whole == 0)
        return;
    m_arrivals.append({.firstSample = m_samples.size(), .at = now()});
    const auto *bytes = reinterpret_cast<const uchar *>(m_partial.constData());
    for (qsizetype i = 0; i < whole; ++i)
        m_samples.append(static_cast<qint16>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    m_partial.remove(0, whole * 2);
}

// A block arrives once its last sample has been played: each sample was heard as long before
// that as the samples after it in the block last.
qint64 SoundRecorder::heardAt(qsizetype index) const {
    const auto after = std::upper_bound(
        m_arrivals.cbegin(), m_arrivals.cend(), index,
        [](qsizetype wanted, const Arrival &block) { return wanted < block.firstSample; });
    if (after == m_arrivals.cbegin())
        return 0;
    const qsizetype blockEnd = after == m_arrivals.cend() ? m_samples.size() : after->firstSample;
    return std::prev(after)->at - (blockEnd - index) * 1000 / sampleRate;
}

} // namespace velarin::testing
