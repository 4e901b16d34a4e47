#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace velarin {

// One thread of its own that runs the jobs given to it one at a time, in the order given. A job
// must not throw. Destroying it runs the jobs still queued, then ends the thread.
class WorkerThread {
public:
    explicit WorkerThread(const QString &name);
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    void start(std::function<void()> job);

private:
    void runJobs();

    std::mutex m_mutex;
    std::condition_variable m_jobQueued;
    std::deque<std::function<void()>> m_jobs; // guarded by m_mutex
    bool m_stopping = false;                  // guarded by m_mutex
    std::unique_ptr<QThread> m_thread;
};

} // namespace velarin
