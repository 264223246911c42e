#include "platform/sdk/background_thread.h"

namespace sk {

BackgroundThread::BackgroundThread() : thread_([this] { Loop(); }) {}

BackgroundThread::~BackgroundThread() { Stop(); }

void BackgroundThread::Stop() {
    if (joined_) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    joined_ = true;
    // The dropped jobs' captures are released here, on the owner's thread, after the join.
    jobs_.clear();
    next_ = 0;
}

void BackgroundThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;  // nobody would run it
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return next_ == jobs_.size() && !running_; });
}

void BackgroundThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || next_ < jobs_.size(); });
        if (stop_) return;  // what is still queued is dropped
        std::function<void()> job = std::move(jobs_[next_++]);
        if (next_ == jobs_.size()) {
            jobs_.clear();
            next_ = 0;
        }
        running_ = true;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        running_ = false;
        if (next_ == jobs_.size()) idle_.notify_all();
    }
}

}  // namespace sk
