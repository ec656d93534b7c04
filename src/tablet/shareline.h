#pragma once
// The one line to the shared file: its connection lives on a thread of its own, and every
// call waits only while the file answers. A share that stalls (a Wi-Fi share holds every
// file operation while the network is gone) stalls this thread, never the caller: after the
// answer limit the caller is told the share does not answer and goes on without it, while
// the call finishes whenever the share lets it, and its caller hears how it ended.

#include "store/database.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace daylo {

// The share did not answer within the limit. `mayHaveCommitted`: the call was committing
// then, so its write may still reach the file (its end is told later, see ShareCall::whenEnded).
class ShareCall;
class ShareNotAnswering : public AppError {
public:
    explicit ShareNotAnswering(std::shared_ptr<ShareCall> committing = {});
    bool mayHaveCommitted() const { return committing_ != nullptr; }
    // The call that may still commit (null when none may).
    const std::shared_ptr<ShareCall>& committingCall() const { return committing_; }

private:
    std::shared_ptr<ShareCall> committing_;
};

// An engine error that says the shared file cannot be reached (judged on the share's thread:
// the judgement itself looks at the file's folder).
class ShareOutOfReach : public DbError {
public:
    explicit ShareOutOfReach(const DbError& cause) : DbError(cause) {}
};

// One call on the share's thread, as both sides see it.
class ShareCall {
public:
    // On the share's thread, right before a write commits: false when the caller has given
    // up meanwhile, and the write must roll back (the caller keeps it on the tablet instead).
    // After true, the caller that gives up knows the commit may go through.
    bool enterCommit();
    // On the caller's thread, after it gave up on a committing call: `ended(committed)` runs
    // in the caller's thread once the call is over (committed: it returned without error).
    void whenEnded(std::function<void(bool committed)> ended);

private:
    friend class ShareLine;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool abandoned_ = false;
    bool committing_ = false;
    bool committed_ = false;
    std::exception_ptr error_;
    std::function<void(bool)> ended_;
};

class ShareLine : public QObject {
    Q_OBJECT

public:
    explicit ShareLine(QObject* parent = nullptr);
    // Waits a little for the thread; a thread held by a stalled share is left to the process's end.
    ~ShareLine() override;
    ShareLine(const ShareLine&) = delete;
    ShareLine& operator=(const ShareLine&) = delete;

    static constexpr std::chrono::milliseconds kDefaultLimit{1000};
    static constexpr int kStopWaitMs = 1000;
    // How long a call waits for a sign of life from the file.
    void setLimit(std::chrono::milliseconds limit) { limitMs_ = limit.count(); }
    std::chrono::milliseconds limit() const { return std::chrono::milliseconds(limitMs_.load()); }

    // Runs `work(db, call)` on the share's thread and returns what it returns, or throws
    // what it throws (an unreachable file as ShareOutOfReach). Throws ShareNotAnswering when
    // the file showed no sign of life for the limit, or a call given up earlier still holds
    // the line. `work` outlives the caller's frame when given up: it captures by value.
    template <class Work>
    auto call(Work work) -> decltype(work(std::declval<Database&>(), std::declval<ShareCall&>()));
    // As call(), for a long piece of work that shows its progress: the caller's events (but
    // not the worker's input) are processed while it waits.
    template <class Work>
    void callPumping(Work work)
    {
        auto call = std::make_shared<ShareCall>();
        const Waiting waiting(waitHook_);
        start(call, [work = std::move(work)](Database& db, ShareCall& c) mutable { work(db, c); });
        wait(call, true);
    }

    // Queues `work(db)` behind whatever the thread does; nobody waits for it.
    void post(std::function<void(Database&)> work);
    // Called on the caller's thread with true before it waits for a call, false after (the
    // busy cursor).
    void setWaitHook(std::function<void(bool)> hook) { waitHook_ = std::move(hook); }
    const std::function<void(bool)>& waitHook() const { return waitHook_; }
    // Whether a call given up earlier still holds the line.
    bool held() const { return held_; }
    // The file the line's connection opens (for judging errors on the thread).
    void setDatabasePath(const QString& path);

signals:
    // A call given up earlier ended: the line serves again.
    void freed();

private:
    struct Home;
    // The wait hook around one wait, also when it throws.
    class Waiting {
    public:
        explicit Waiting(const std::function<void(bool)>& hook) : hook_(hook)
        {
            if (hook_)
                hook_(true);
        }
        ~Waiting()
        {
            if (hook_)
                hook_(false);
        }

    private:
        const std::function<void(bool)>& hook_;
    };
    void start(const std::shared_ptr<ShareCall>& call, std::function<void(Database&, ShareCall&)> run);
    void wait(const std::shared_ptr<ShareCall>& call, bool pumping = false);
    void ended(const std::shared_ptr<ShareCall>& call);

    QThread* thread_;
    Home* home_;  // lives on thread_, with the connection
    std::atomic<qint64> limitMs_{kDefaultLimit.count()};
    std::atomic<bool> held_{false};
    std::function<void(bool)> waitHook_;
};

template <class Work>
auto ShareLine::call(Work work) -> decltype(work(std::declval<Database&>(), std::declval<ShareCall&>()))
{
    using Result = decltype(work(std::declval<Database&>(), std::declval<ShareCall&>()));
    auto call = std::make_shared<ShareCall>();
    if constexpr (std::is_void_v<Result>) {
        const Waiting waiting(waitHook_);
        start(call, [work = std::move(work)](Database& db, ShareCall& c) mutable { work(db, c); });
        wait(call);
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        const Waiting waiting(waitHook_);
        start(call, [work = std::move(work), result](Database& db, ShareCall& c) mutable {
            result->emplace(work(db, c));
        });
        wait(call);
        return std::move(**result);
    }
}

}  // namespace daylo
