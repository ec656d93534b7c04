#pragma once
// A gate a background thread stops at (a file operation that stalls) until the test opens it.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace daylo::test {

class StallGate {
public:
    StallGate() = default;
    StallGate(const StallGate&) = delete;
    StallGate& operator=(const StallGate&) = delete;
    // A test that ends early (a failed assertion) opens the gate and waits for the thread
    // to leave it before the gate is gone.
    ~StallGate()
    {
        release();
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return inside_ == 0; });
    }

    // On the stalled thread: says it is there, then waits for release().
    void stall()
    {
        std::unique_lock lock(m_);
        stalled_ = true;
        ++inside_;
        cv_.notify_all();
        cv_.wait(lock, [this] { return released_; });
        --inside_;
        cv_.notify_all();
    }
    // On the test's thread: whether a thread reached the gate in time.
    bool waitUntilStalled(std::chrono::seconds limit = std::chrono::seconds(20))
    {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, limit, [this] { return stalled_; });
    }
    void release()
    {
        {
            std::lock_guard lock(m_);
            released_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool stalled_ = false;
    bool released_ = false;
    int inside_ = 0;
};

}  // namespace daylo::test
