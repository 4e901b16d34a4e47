#include "store_file_writer.h"

#include "core/async/worker_thread.h"
#include "core/utils/json_file.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <deque>
#include <future>
#include <mutex>
#include <utility>

namespace velarin {

const ServiceProvider<WorkerThread> storeFileWorkerProvider{
    "storeFileWorkerProvider", [](ProviderContainer &) {
        return std::make_unique<WorkerThread>(QStringLiteral("StoreFiles"));
    }};

// Written on the worker, taken on the store's thread.
struct StoreFileWriter::Outcomes {
    std::mutex mutex;
    std::deque<std::pair<quint64, bool>> done; // guarded by mutex

    void add(quint64 generation, bool saved) {
        std::lock_guard lock(mutex);
        done.emplace_back(generation, saved);
    }
    std::deque<std::pair<quint64, bool>> take() {
        std::lock_guard lock(mutex);
        return std::exchange(done, {});
    }
};

StoreFileWriter::StoreFileWriter(const QString &storePath, WorkerThread &worker, QObject *parent)
    : QObject(parent), m_storePath(storePath), m_worker(worker),
      m_lockFile(std::make_unique<QLockFile>(storePath + QStringLiteral(".lock"))),
      m_outcomes(std::make_shared<Outcomes>()) {
    // Age says nothing here: a running copy holds its lock for as long as it runs. A lock whose
    // process has ended is taken over all the same.
    m_lockFile->setStaleLockTime(0);
}

StoreFileWriter::~StoreFileWriter() {
    // The store that owned this writer is gone: wait, but report to no one.
    blockSignals(true);
    waitForWrites();
}

QString StoreFileWriter::lockPath() const {
    return m_lockFile->fileName();
}

bool StoreFileWriter::holdsLock() {
    if (m_lockTried)
        return m_lockFile->isLocked();
    m_lockTried = true;
    QDir().mkpath(QFileInfo(lockPath()).absolutePath());
    if (m_lockFile->tryLock(0))
        return true;
    if (m_lockFile->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        m_lockFile->getLockInfo(&pid, &host, &application);
        qWarning().noquote() << "Another running copy" << application << pid << "holds"
                             << lockPath() << "- changes stay in memory";
    } else {
        qWarning().noquote() << "Cannot create" << lockPath() << "- changes stay in memory";
    }
    return false;
}

bool StoreFileWriter::write(QList<FileContent> files, quint64 generation) {
    if (!holdsLock())
        return false;
    m_worker.start([files = std::move(files), generation, outcomes = m_outcomes, this] {
        bool saved = true;
        for (const FileContent &file : files) {
            saved = writeFileAtomically(file.path, file.bytes);
            if (!saved)
                break;
        }
        outcomes->add(generation, saved);
        // Posted while this writer still lives: it waits for its jobs before it goes.
        QMetaObject::invokeMethod(this, &StoreFileWriter::reportOutcomes, Qt::QueuedConnection);
    });
    return true;
}

void StoreFileWriter::waitForWrites() {
    std::promise<void> reached;
    std::future<void> done = reached.get_future();
    m_worker.start([&reached] { reached.set_value(); });
    done.wait();
    reportOutcomes();
}

QString StoreFileWriter::setFileAside(const QString &what, const QString &why) {
    if (!holdsLock()) {
        qWarning().noquote() << "The" << what << "file" << m_storePath << "cannot be read, because"
                             << why + QStringLiteral(", and another running copy holds it");
        return {};
    }
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QString aside = m_storePath + QStringLiteral(".damaged-") + stamp;
    if (QFile::rename(m_storePath, aside)) {
        qWarning().noquote() << "The" << what << "file was set aside as" << aside << "because"
                             << why;
        return aside;
    }
    qWarning().noquote() << "The" << what << "file" << m_storePath << "cannot be read, because"
                         << why << ", nor set aside:" << what << "are not saved";
    return {};
}

void StoreFileWriter::reportOutcomes() {
    for (const auto &[generation, saved] : m_outcomes->take())
        emit written(generation, saved);
}

} // namespace velarin
