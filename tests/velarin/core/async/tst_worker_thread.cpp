/*
 * Checks that a WorkerThread runs every queued job once, in the order started, on a single thread
 * of its own. It also checks that the worker's end waits for jobs still queued.
 */
#include "core/async/worker_thread.h"

#include <QList>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <optional>

using namespace velarin;

class TestWorkerThread : public QObject {
    Q_OBJECT

private slots:
    // Jobs still queued when the worker goes (the last of which closes the database) all run.
    void runsEveryJobInOrderOnItsOwnThreadBeforeItEnds() {
        constexpr int jobCount = 50;
        QSemaphore gate;
        QList<int> order;
        QList<QThread *> threads;
        {
            WorkerThread worker(QStringLiteral("TestWorker"));
            // The first job blocks on the gate, so all 50 others are queued before any runs. The
            // gate opens just before the worker's destructor.
            worker.start([&gate] { gate.acquire(); });
            for (int job = 0; job < jobCount; ++job)
                worker.start([&, job] {
                    order.append(job);
                    threads.append(QThread::currentThread());
                });
            gate.release();
        }
        QCOMPARE(order.size(), jobCount);
        for (int job = 0; job < jobCount; ++job)
            QCOMPARE(order[job], job);
        QVERIFY(threads.first() != QThread::currentThread());
        // All 50 recorded threads are the first one, so no job ran elsewhere.
        QCOMPARE(threads.count(threads.first()), jobCount);
    }
};

QTEST_GUILESS_MAIN(TestWorkerThread)
#include "tst_worker_thread.moc"
