#pragma once
// The jobs of a printer of the system handed to its queue one after the other, in the order
// they came, on a thread of their own (inside platform/print): a scheduler takes milliseconds
// to take a job, whatever its size, and the program draws its next document meanwhile, as a
// Windows spooler takes a document at its end and prints it while the program goes on.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace korva::platform::print {

class JobQueue {
public:
    JobQueue() = default;
    // Every job handed on is done first.
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    // Does the job after those handed on before it; it answers whether it was done.
    void add(std::function<bool()> job);
    // Waits until every job handed on is done: whether all those handed on since the last
    // wait were.
    bool wait();

private:
    void work();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<bool()>> m_jobs;
    bool m_busy = false;    // a job is being done
    bool m_failed = false;  // one since the last wait was not done
    bool m_stop = false;
    std::thread m_thread;  // started with the first job
};

}  // namespace korva::platform::print
