/*
 * Runs jobs in order on one worker thread: callers queue them under the mutex, and a single
 * condition variable signals new work, finished jobs and the stop.
 */
#include "platform/print/job_queue.h"

#include <exception>
#include <utility>

#include "platform/trace/trace.h"

namespace korva::platform::print {

JobQueue::~JobQueue() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // An empty deque is not enough: the worker pops a job before running it, and m_busy covers
        // that one.
        m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void JobQueue::add(std::function<bool()> job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
    }
    m_changed.notify_all();
}

bool JobQueue::wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    const bool done = !m_failed;
    // Clearing it limits the answer to one batch: if one of three jobs fails, this call returns
    // false and the next, with nothing added, true.
    m_failed = false;
    return done;
}

void JobQueue::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Empty here means m_stop ended the wait.
        if (m_jobs.empty()) return;
        std::function<bool()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Unlocked, so that add() does not block while the job runs.
        lock.unlock();
        bool done = false;
        try {
            done = job();
        } catch (const std::exception& e) {
            trace::write(std::string("a print job failed: ") + e.what());
        }
        job = nullptr;  // what it held goes before the queue counts it done
        lock.lock();
        m_busy = false;
        if (!done) m_failed = true;
        m_changed.notify_all();
    }
}

}  // namespace korva::platform::print
