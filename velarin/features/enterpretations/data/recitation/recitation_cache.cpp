#include "recitation_cache.h"

#include "app_config.h"
#include "core/async/detached_task.h"
#include "core/async/off_thread_call.h"
#include "core/async/worker_thread.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/file_downloader.h"
#include "core/services/path_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <numeric>
#include <stop_token>

namespace velarin {

// One download of a recitation file, shared by every caller that asks for the file while it
// runs. It is aborted once every caller still waiting has asked to stop.
class RecitationFlight : public QObject {
    Q_OBJECT
public:
    explicit RecitationFlight(QString name) : name(std::move(name)) {}

    const QString name;
    std::stop_source stop;
    // Callers awaiting the landing that have not asked to stop.
    int waiting = 0;
    bool landed = false;
    // Once landed: the kept file, or why there is none.
    QString path;
    std::exception_ptr failure;

    void land() {
        landed = true;
        emit hasLanded();
    }

signals:
    void hasLanded();
};

namespace {

// Kept files have plain names; the hidden ones in the folder are downloads still running or cut.
const QRegularExpression
    plainName(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-][A-Za-z0-9._-]*")));
// A download of the process `pid`: ".<name>.<pid>-<count>.part".
const QRegularExpression downloadName(
    QRegularExpression::anchoredPattern(QStringLiteral("\\.(.+)\\.([0-9]+)-[0-9]+\\.part")));
// A download that has not grown for this long is given up, whoever began it.
constexpr qint64 abandonedAfterSeconds = 24 * 3600;

// A verse recited at 64 kbit/s is well under a megabyte a minute; an answer of another type (an
// error page sent with status 200) is no verse.
DownloadLimits verseDownloadLimits() {
    using namespace std::chrono_literals;
    return {.maximumBytes = 32 * 1024 * 1024,
            .deadline = 120s,
            .contentTypes = {"audio/", "application/octet-stream", "binary/octet-stream"}};
}

QFileInfoList keptFiles(const QString &folder, QDir::SortFlags sort = QDir::Unsorted) {
    return QDir(folder).entryInfoList(QDir::Files, sort);
}

// Renames over an earlier file in one step, so readers see the old file or the new one.
void replaceFile(const QString &from, const QString &to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Failure(QStringLiteral("Cannot keep %1: %2")
                          .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

void touch(const QString &path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

bool processRuns(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Downloads of another running copy of the application are left to it.
bool isAbandoned(const QFileInfo &file) {
    const QRegularExpressionMatch download = downloadName.match(file.fileName());
    if (!download.hasMatch())
        return true;
    const qint64 pid = download.captured(2).toLongLong();
    const bool stale =
        file.lastModified().secsTo(QDateTime::currentDateTime()) > abandonedAfterSeconds;
    return pid <= 0 || pid == QCoreApplication::applicationPid() || !processRuns(pid) || stale;
}

} // namespace

const ServiceProvider<RecitationCache> recitationCacheProvider{
    "recitationCacheProvider", [](ProviderContainer &container) {
        const QString folder = QDir(container.read(pathServiceProvider).cacheDirectory())
                                   .filePath(QStringLiteral("recitation"));
        return std::make_unique<RecitationCache>(folder, RecitationCache::defaultCapacity(),
                                                 container.read(fileDownloaderProvider));
    }};

qint64 RecitationCache::defaultCapacity() {
    return qint64(config::recitationCacheMegabytes) * 1024 * 1024;
}

RecitationCache::RecitationCache(QString folder, qint64 capacityBytes, FileDownloader &downloader)
    : m_folder(std::move(folder)), m_capacity(capacityBytes), m_downloader(downloader),
      m_disk(std::make_unique<WorkerThread>(QStringLiteral("Recitation cache"))) {
    QDir().mkpath(m_folder);
    deleteUnfinishedDownloads();
    for (const QFileInfo &file : keptFiles(m_folder, QDir::Time | QDir::Reversed)) {
        m_useOrder.append(file.fileName());
        m_sizes.insert(file.fileName(), file.size());
    }
}

RecitationCache::~RecitationCache() = default;

// The last segment is cut before decoding, so an encoded '/' stays inside it and is refused.
std::optional<QString> RecitationCache::fileNameOf(const QUrl &remote) {
    const QString path = remote.path(QUrl::FullyEncoded);
    const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf('/') + 1).toUtf8());
    if (!plainName.match(name).hasMatch())
        return std::nullopt;
    return name;
}

std::optional<QString> RecitationCache::cachedFile(const QUrl &remote) {
    if (!holds(remote))
        return std::nullopt;
    const QString name = *fileNameOf(remote);
    markUsed(name);
    return pathOf(name);
}

QCoro::Task<QString> RecitationCache::fetch(QUrl remote, std::stop_token stop) {
    const std::optional<QString> name = fileNameOf(remote);
    if (!name)
        throw FormatError(
            QStringLiteral("Not the address of a recitation file: %1").arg(remote.toString()));
    std::shared_ptr<RecitationFlight> flight = m_flights.value(*name);
    if (!flight) {
        flight = std::make_shared<RecitationFlight>(*name);
        m_flights.insert(*name, flight);
        startDetached(fly(remote, flight), QStringLiteral("Downloading %1").arg(*name));
    }
    co_return co_await awaitLanding(flight, stop);
}

QCoro::Task<QString> RecitationCache::localFileFor(QUrl remote, std::stop_token stop) {
    if (const std::optional<QString> kept = cachedFile(remote))
        co_return *kept;
    co_return co_await fetch(remote, stop);
}

void RecitationCache::discard(const QUrl &remote) {
    const std::optional<QString> name = fileNameOf(remote);
    if (!name)
        return;
    m_useOrder.removeAll(*name);
    m_sizes.remove(*name);
    m_disk->start([path = pathOf(*name)] { QFile::remove(path); });
}

// From what the cache knows: a kept file deleted behind its back fails to play, and is then
// discarded and fetched again.
bool RecitationCache::holds(const QUrl &remote) const {
    const std::optional<QString> name = fileNameOf(remote);
    return name && m_sizes.contains(*name);
}

bool RecitationCache::holdsAll(const QList<QUrl> &remotes) const {
    return std::all_of(remotes.cbegin(), remotes.cend(),
                       [this](const QUrl &remote) { return holds(remote); });
}

qint64 RecitationCache::sizeOnDisk() const {
    return std::accumulate(m_sizes.cbegin(), m_sizes.cend(), qint64(0));
}

bool RecitationCache::holdsAudio(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(3);
    if (start == QByteArrayLiteral("ID3"))
        return true;
    // An MPEG audio frame begins with eleven set bits.
    return start.size() >= 2 && quint8(start[0]) == 0xFF && (quint8(start[1]) & 0xE0) == 0xE0;
}

QString RecitationCache::pathOf(const QString &name) const {
    return QDir(m_folder).filePath(name);
}

void RecitationCache::deleteUnfinishedDownloads() const {
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files)
        if (file.fileName().startsWith(QLatin1Char('.')) && isAbandoned(file))
            QFile::remove(file.filePath());
}

// The time survives a restart; the order in memory also tells apart uses within one tick.
void RecitationCache::markUsed(const QString &name) {
    m_useOrder.removeAll(name);
    m_useOrder.append(name);
    m_disk->start([path = pathOf(name)] { touch(path); });
}

QCoro::Task<> RecitationCache::fly(QUrl remote, std::shared_ptr<RecitationFlight> flight) {
    const QString downloading = pathOf(QStringLiteral(".%1.%2-%3.part")
                                           .arg(flight->name)
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(++m_downloadsStarted));
    const std::weak_ptr<char> cacheAlive = m_alive;
    try {
        co_await m_downloader.download(remote, downloading, {}, flight->stop.get_token(),
                                       verseDownloadLimits());
        if (cacheAlive.expired())
            throw StoppedError(QStringLiteral("The recitation cache is gone"));
        flight->path = co_await keep(downloading, flight->name);
    } catch (...) {
        QFile::remove(downloading);
        flight->failure = std::current_exception();
    }
    if (cacheAlive.expired())
        co_return;
    if (m_flights.value(flight->name) == flight)
        m_flights.remove(flight->name);
    flight->land();
}

QCoro::Task<QString> RecitationCache::awaitLanding(std::shared_ptr<RecitationFlight> flight,
                                                   std::stop_token stop) {
    if (!flight->landed) {
        ++flight->waiting;
        const std::stop_callback withdraw(stop, [this, flight] { leave(*flight); });
        auto landing = qCoro(flight.get(), &RecitationFlight::hasLanded); // GCC 12: not a temporary
        co_await landing;
    }
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    // A copy: QCoro moves out of a non-const lvalue handed to co_return, and others await it too.
    co_return QString(flight->path);
}

// A later request for the file starts a new download rather than join the aborted one.
void RecitationCache::leave(RecitationFlight &flight) {
    if (--flight.waiting > 0 || flight.landed)
        return;
    flight.stop.request_stop();
    if (m_flights.value(flight.name).get() == &flight)
        m_flights.remove(flight.name);
}

// Only audio is kept; the files least recently used go once there is no room.
QCoro::Task<QString> RecitationCache::keep(QString downloaded, QString name) {
    const std::weak_ptr<char> cacheAlive = m_alive;
    const QString path = pathOf(name);
    OffThreadCall<qint64, WorkerThread> landing(*m_disk, [downloaded, path] {
        if (!holdsAudio(downloaded)) {
            QFile::remove(downloaded);
            throw FormatError(QStringLiteral("Not an audio file: %1").arg(path));
        }
        const qint64 size = QFileInfo(downloaded).size();
        replaceFile(downloaded, path);
        return size;
    });
    const qint64 size = co_await landing;
    if (cacheAlive.expired())
        throw StoppedError(QStringLiteral("The recitation cache is gone"));
    m_sizes.insert(name, size);
    markUsed(name);
    m_disk->start([evicted = evictionsBeyondCapacity(name)] {
        for (const QString &file : evicted)
            QFile::remove(file);
    });
    co_return path;
}

// Forgets the least recently used files (never `spared`) while the kept ones take more than the
// capacity; gives their paths.
QStringList RecitationCache::evictionsBeyondCapacity(const QString &spared) {
    qint64 total = sizeOnDisk();
    QStringList evicted;
    for (const QString &name : QStringList(m_useOrder)) {
        if (total <= m_capacity)
            break;
        if (name == spared)
            continue;
        total -= m_sizes.take(name);
        m_useOrder.removeAll(name);
        evicted << pathOf(name);
    }
    return evicted;
}

} // namespace velarin

#include "recitation_cache.moc"
