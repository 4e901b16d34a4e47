/*
 * Tests OffThreadCall with both a WorkerThread and a QThreadPool. The work must run on another
 * thread, and the awaiting coroutine must go on on the awaiting thread with either the value or
 * the rethrown exception. A hand-made coroutine type lets one test destroy the awaiting frame
 * while the work is still blocked. That test then checks that the posted answer never resumes it.
 */
#include "core/async/off_thread_call.h"
#include "core/async/worker_thread.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <coroutine>
#include <stdexcept>

using namespace velarin;
using velarin::testing::awaitTask;

namespace {

// Where the work ran and where the coroutine that awaited it went on.
struct Threads {
    QThread *work = nullptr;
    QThread *resumed = nullptr;
};

template <class Executor>
QCoro::Task<int> awaitOn(Executor &executor, bool fail, Threads &threads) {
    OffThreadCall<int, Executor> call(executor, [fail, &threads] {
        threads.work = QThread::currentThread();
        if (fail)
            throw std::runtime_error("work failed");
        return 42;
    });
    const int result = co_await call;
    threads.resumed = QThread::currentThread();
    co_return result;
}

// The executor is destroyed on return, after awaitTask has produced the result or rethrown the
// exception.
int answerFrom(const QString &executor, bool fail, Threads &threads) {
    if (executor == QLatin1String("worker thread")) {
        WorkerThread worker(QStringLiteral("TestWorker"));
        return awaitTask(awaitOn(worker, fail, threads));
    }
    QThreadPool pool;
    return awaitTask(awaitOn(pool, fail, threads));
}

// A coroutine that the test can destroy while it is suspended; QCoro's Task keeps a suspended
// coroutine alive when the Task goes.
struct Destroyable {
    // initial_suspend never suspends, so the body runs at once up to its co_await. final_suspend
    // always suspends, so the frame stays until the test destroys the handle.
    struct promise_type {
        Destroyable get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

Destroyable awaitBehindGate(WorkerThread &worker, QSemaphore &gate, bool &resumed) {
    OffThreadCall<int, WorkerThread> call(worker, [&gate] {
        gate.acquire();
        return 1;
    });
    co_await call;
    resumed = true;
}

} // namespace

class TestOffThreadCall : public QObject {
    Q_OBJECT

private slots:
    void answerComesBackOnTheAwaitingThread_data() {
        QTest::addColumn<QString>("executor");
        QTest::addColumn<bool>("fail");
        for (const char *executor : {"worker thread", "thread pool"}) {
            QTest::addRow("%s, result", executor) << QString::fromLatin1(executor) << false;
            QTest::addRow("%s, exception", executor) << QString::fromLatin1(executor) << true;
        }
    }
    void answerComesBackOnTheAwaitingThread() {
        QFETCH(QString, executor);
        QFETCH(bool, fail);
        Threads threads;
        if (fail) {
            // On failure the line after the co_await never runs, so resumed has to stay null.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, answerFrom(executor, fail, threads));
            QCOMPARE(threads.resumed, nullptr);
        } else {
            QCOMPARE(answerFrom(executor, fail, threads), 42);
            QCOMPARE(threads.resumed, QThread::currentThread());
        }
        QVERIFY(threads.work);
        QVERIFY(threads.work != QThread::currentThread());
    }

    void coroutineDestroyedBeforeTheAnswerIsNotResumed() {
        WorkerThread worker(QStringLiteral("TestWorker"));
        QSemaphore gate;
        bool resumed = false;
        Destroyable coroutine = awaitBehindGate(worker, gate, resumed);
        // The frame is destroyed while the job is still blocked on the gate; only after that is
        // the job let through.
        coroutine.handle.destroy();
        gate.release();
        QSemaphore answered; // the job after the gated one starts once the answer is posted
        worker.start([&answered] { answered.release(); });
        answered.acquire();
        // Delivers anything posted back to this thread, including a resumption if one were posted,
        // before checking that none happened.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!resumed);
    }
};

QTEST_GUILESS_MAIN(TestOffThreadCall)
#include "tst_off_thread_call.moc"
