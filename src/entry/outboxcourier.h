#pragma once
// Sends the outbox off the window's thread: its own thread and connections, every 30 s and
// whenever asked (after each touch). A share that stalls stalls only this thread.

#include "entry/outboxsender.h"

#include <QObject>
#include <QThread>

#include <atomic>

namespace daylo {

class OutboxCourier : public QObject {
    Q_OBJECT

public:
    OutboxCourier(const QString& dataFolder, const QString& databasePath, QObject* parent = nullptr);
    ~OutboxCourier() override;

    static constexpr int kIntervalSeconds = 30;
    static constexpr int kStopWaitMs = 3000;
    // Seams, set before start().
    OutboxSender& sender() { return sender_; }
    void start();
    // Asks for a send as soon as the thread is free; safe from any thread. Asks made while
    // one waits are one.
    void trigger();
    // Whether the 30 s round tries at all: only while the tablet serves itself or holds
    // unsent actions (a tablet on the share leaves it alone). On until set.
    void setWanted(bool wanted) { wanted_ = wanted; }

signals:
    // Emitted on the courier's thread after each try: connect with a queued connection.
    void tried(const daylo::SendOutcome& outcome);

private:
    void run();

    OutboxSender sender_;
    QString databasePath_;
    QThread thread_;
    QObject* worker_ = nullptr;  // lives on thread_
    std::atomic<bool> wanted_ = true;
    std::atomic<bool> queued_ = false;
};

}  // namespace daylo

Q_DECLARE_METATYPE(daylo::SendOutcome)
