#include "recitation_cache.h"

#include "app_config.h"
#include "core/async/detached_task.h"
#include "core/errors/app_errors.h"
#include "core/providers/provider_container.h"
#include "core/services/file_downloader.h"
#include "core/services/path_service.h"
#include "recitation_flight.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velarin {
namespace {

// Kept files have plain names; the hidden ones in the folder are downloads still running or cut.
const QRegularExpression
    plainName(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-][A-Za-z0-9._-]*")));

QFileInfoList keptFiles(const QString &folder, QDir::SortFlags sort = QDir::Unsorted) {
    return QDir(folder).entryInfoList(QDir::Files, sort);
}

// Renames over an earlier file in one step, so readers see the old file or the new one.
void replaceFile(const QString &from, const QString &to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw AppError(QStringLiteral("Cannot keep %1: %2")
                           .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

void touch(const QString &path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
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
    : m_folder(std::move(folder)), m_capacity(capacityBytes), m_downloader(downloader) {
    QDir().mkpath(m_folder);
    deleteUnfinishedDownloads();
    for (const QFileInfo &file : keptFiles(m_folder, QDir::Time | QDir::Reversed))
        m_useOrder.append(file.fileName());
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
    QFile::remove(pathOf(*name));
    m_useOrder.removeAll(*name);
}

bool RecitationCache::holds(const QUrl &remote) const {
    const std::optional<QString> name = fileNameOf(remote);
    return name && QFileInfo(pathOf(*name)).isFile();
}

bool RecitationCache::holdsAll(const QList<QUrl> &remotes) const {
    return std::all_of(remotes.cbegin(), remotes.cend(),
                       [this](const QUrl &remote) { return holds(remote); });
}

qint64 RecitationCache::sizeOnDisk() const {
    qint64 total = 0;
    for (const QFileInfo &file : keptFiles(m_folder))
        total += file.size();
    return total;
}

QString RecitationCache::pathOf(const QString &name) const {
    return QDir(m_folder).filePath(name);
}

// Files put in the folder by anyone else than this cache count as the oldest.
QStringList RecitationCache::keptNamesOldestFirst() const {
    const QSet<QString> used(m_useOrder.cbegin(), m_useOrder.cend());
    QSet<QString> onDisk;
    QStringList order;
    for (const QFileInfo &file : keptFiles(m_folder, QDir::Time | QDir::Reversed)) {
        onDisk.insert(file.fileName());
        if (!used.contains(file.fileName()))
            order.append(file.fileName());
    }
    for (const QString &name : m_useOrder)
        if (onDisk.contains(name))
            order.append(name);
    return order;
}

void RecitationCache::deleteUnfinishedDownloads() const {
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files)
        if (file.fileName().startsWith(QLatin1Char('.')))
            QFile::remove(file.filePath());
}

// The time survives a restart; the order in memory also tells apart uses within one tick.
void RecitationCache::markUsed(const QString &name) {
    m_useOrder.removeAll(name);
    m_useOrder.append(name);
    touch(pathOf(name));
}

QCoro::Task<> RecitationCache::fly(QUrl remote, std::shared_ptr<RecitationFlight> flight) {
    const QString downloading =
        pathOf(QStringLiteral(".%1.%2.part").arg(flight->name).arg(++m_downloadsStarted));
    try {
        co_await m_downloader.download(remote, downloading, {}, flight->stop.get_token());
        flight->path = keep(downloading, flight->name);
    } catch (...) {
        QFile::remove(downloading);
        flight->failure = std::current_exception();
    }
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

QString RecitationCache::keep(const QString &downloaded, const QString &name) {
    const QString path = pathOf(name);
    replaceFile(downloaded, path);
    markUsed(name);
    evictBeyondCapacity(name);
    return path;
}

void RecitationCache::evictBeyondCapacity(const QString &spared) {
    qint64 total = sizeOnDisk();
    for (const QString &name : keptNamesOldestFirst()) {
        if (total <= m_capacity)
            return;
        if (name == spared)
            continue;
        const QString path = pathOf(name);
        const qint64 size = QFileInfo(path).size();
        if (QFile::remove(path)) {
            total -= size;
            m_useOrder.removeAll(name);
        }
    }
}

} // namespace velarin
