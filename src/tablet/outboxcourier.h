#pragma once
// Sends the outbox off the window's thread: its own thread and connections, every 30 s and
// whenever asked (after each touch). A share that stalls stalls only this thread.

#include "entry/outboxsender.h"

#include <QObject>
#include <QThread>

#include <atomic>

namespace daylo {

// One round of sending after another, on the courier's thread. Kept apart from the courier
// so that a thread stuck in a stalled file operation at the program's end can be left to the
// process's exit with everything it uses.
class OutboxRounds : public QObject {
    Q_OBJECT

public:
    OutboxRounds(const QString& dataFolder, const QString& databasePath)
        : sender_(dataFolder), databasePath_(databasePath)
    {
    }
    OutboxSender& sender() { return sender_; }
    void run() { emit tried(sender_.send(databasePath_)); }

    std::atomic<bool> wanted = true;
    std::atomic<bool> queued = false;

signals:
    void tried(const daylo::SendOutcome& outcome);

private:
    OutboxSender sender_;
    QString databasePath_;
};

class OutboxCourier : public QObject {
    Q_OBJECT

public:
    OutboxCourier(const QString& dataFolder, const QString& databasePath, QObject* parent = nullptr);
    ~OutboxCourier() override;

    static constexpr int kIntervalSeconds = 30;
    static constexpr int kStopWaitMs = 1000;
    // Test seams (the hooks may be set while the thread runs).
    OutboxSender& sender() { return rounds_->sender(); }
    void start();
    // Asks for a send as soon as the thread is free; safe from any thread. Asks made while
    // one waits are one.
    void trigger();
    // Whether the 30 s round tries at all: only while the tablet serves itself or holds
    // unsent actions (a tablet on the share leaves it alone). On until set.
    void setWanted(bool wanted) { rounds_->wanted = wanted; }

signals:
    // After each try, in the courier's own thread's turn (queued from the sending thread).
    void tried(const daylo::SendOutcome& outcome);

private:
    QThread* thread_;
    OutboxRounds* rounds_;  // lives on thread_
};

}  // namespace daylo

Q_DECLARE_METATYPE(daylo::SendOutcome)
