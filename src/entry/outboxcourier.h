#pragma once
// Sends the outbox off the window's thread: its own thread and connections, every 30 s and
// whenever asked (after each touch). A share that stalls stalls only this thread.

#include "entry/outboxsender.h"

#include <QObject>
#include <QThread>

namespace daylo {

class OutboxCourier : public QObject {
    Q_OBJECT

public:
    OutboxCourier(const QString& dataFolder, const QString& databasePath, QObject* parent = nullptr);
    ~OutboxCourier() override;

    static constexpr int kIntervalSeconds = 30;
    // Seams, set before start().
    OutboxSender& sender() { return sender_; }
    void start();
    // Asks for a send as soon as the thread is free; safe from any thread.
    void trigger();

signals:
    // Emitted on the courier's thread after each try: connect with a queued connection.
    void tried(const daylo::SendOutcome& outcome);

private:
    void run();

    OutboxSender sender_;
    QString databasePath_;
    QThread thread_;
    QObject* worker_ = nullptr;  // lives on thread_
};

}  // namespace daylo

Q_DECLARE_METATYPE(daylo::SendOutcome)
