#pragma once
// A thread of a simulated SDK or device: jobs posted from the main thread run on it in order,
// and the main thread can wait until every job posted so far has run. What a job produces for
// the game goes back through an Outbox and is handed over on the main thread only.
//
// Its owner stops it before anything the jobs read goes away: the job running then finishes,
// the jobs not yet started are dropped, as a quitting app's queued work is.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sk {

class BackgroundThread {
public:
    BackgroundThread();
    ~BackgroundThread();
    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    // Runs job on this thread after every job posted before it.
    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (or was dropped by Stop).
    void WaitIdle();
    // Ends the thread: waits for the job running now, drops the jobs not started and any posted
    // later. Idempotent; the destructor stops a thread still running.
    void Stop();
    bool stopped() const { return joined_; }
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    std::thread::id id() const { return thread_.get_id(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    // Jobs in order of posting, from next_ on; emptied when all are taken, so its storage is
    // reused (a deque takes a new block every few jobs).
    std::vector<std::function<void()>> jobs_;
    size_t next_ = 0;
    bool running_ = false;
    bool stop_ = false;
    bool joined_ = false;  // main thread only
    std::thread thread_;
};

// Items made on one thread and taken, all at once and in order, on another.
template <class T>
class Outbox {
public:
    void Push(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    // Moves everything pushed so far into out (cleared first), keeping the order of pushing.
    void TakeAll(std::vector<T>& out) {
        out.clear();
        std::lock_guard lock(mutex_);
        out.swap(items_);
    }

private:
    std::mutex mutex_;
    std::vector<T> items_;
};

}  // namespace sk
