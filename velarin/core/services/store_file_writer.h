#pragma once

#include "core/async/worker_thread.h"
#include "core/providers/provider.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

namespace velarin {

// A file and what it is to hold.
struct FileContent {
    QString path;
    QByteArray bytes;
};

// Writes the files of one store on the file worker, one write after another in the order asked,
// so that a later save is never overtaken by an earlier one, and reports each outcome back on
// the store's thread. Only the running copy of the application that holds the lock file beside
// the store's file writes; a lock left by a copy that ended without letting go is taken over.
class StoreFileWriter : public QObject {
    Q_OBJECT
public:
    // The lock is `storePath` + ".lock".
    StoreFileWriter(const QString &storePath, WorkerThread &worker, QObject *parent = nullptr);
    // Waits for the writes queued; their outcomes are no longer reported.
    ~StoreFileWriter() override;

    // Tries to take the lock the first time it is asked; whether this copy holds it.
    bool holdsLock();
    // Queues replacing each of `files` atomically, in turn, stopping at the first that fails;
    // `written` reports the outcome with `generation`. Refused, with nothing queued, when this
    // copy does not hold the lock.
    bool write(QList<FileContent> files, quint64 generation);
    // Waits until every write queued so far is done and reports their outcomes: for the end of
    // the run, when there is no event loop left to wait on.
    void waitForWrites();
    // Moves a store file that cannot be read out of the way, to "<file>.damaged-<time>", so that
    // writing the store again loses nothing; `what` names the store and `why` the fault in the
    // log. Returns the new name; empty when another running copy holds the lock (the file is not
    // this copy's to move) or the file cannot be renamed: the store must then not write over it.
    QString setFileAside(const QString &what, const QString &why);

    QString lockPath() const;

signals:
    void written(quint64 generation, bool saved);

private:
    struct Outcomes;

    void reportOutcomes();

    QString m_storePath;
    WorkerThread &m_worker;
    std::unique_ptr<QLockFile> m_lockFile;
    bool m_lockTried = false;
    std::shared_ptr<Outcomes> m_outcomes;
};

// The one thread that writes the stores' files.
extern const ServiceProvider<WorkerThread> storeFileWorkerProvider;

} // namespace velarin
