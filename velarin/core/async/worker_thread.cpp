#include "worker_thread.h"

#include <QThread>

namespace velarin {

WorkerThread::WorkerThread(const QString &name) : m_thread(QThread::create([this] { runJobs(); })) {
    m_thread->setObjectName(name);
    m_thread->start();
}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_jobQueued.notify_one();
    m_thread->wait();
}

void WorkerThread::start(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    // Woken after the lock is released, so the worker does not wake only to wait for it.
    m_jobQueued.notify_one();
}

void WorkerThread::runJobs() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_jobQueued.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace velarin
