#include "tablet/outboxcourier.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <vector>

namespace daylo {

namespace {
// Couriers' threads left running at their end (a stalled share), kept where the program can
// still reach them: they end with the process.
std::vector<QObject*>& leftRunning()
{
    static auto* left = new std::vector<QObject*>;
    return *left;
}
}  // namespace

OutboxCourier::OutboxCourier(const QString& dataFolder, const QString& databasePath, QObject* parent)
    : QObject(parent), thread_(new QThread), rounds_(new OutboxRounds(dataFolder, databasePath))
{
    qRegisterMetaType<SendOutcome>();
    rounds_->moveToThread(thread_);
    connect(thread_, &QThread::finished, rounds_, &QObject::deleteLater);
    // Emitted on the sending thread: this object hears of it in its own thread's turn, and
    // not at all once it is gone.
    connect(rounds_, &OutboxRounds::tried, this, &OutboxCourier::tried);
}

OutboxCourier::~OutboxCourier()
{
    if (!thread_->isRunning() && !thread_->isFinished()) {
        delete rounds_;  // never started
        delete thread_;
        return;
    }
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(kStopWaitMs))) {
        delete thread_;  // the rounds went with the thread's end
        return;
    }
    // A share that stalls holds the thread in a file operation, which nothing can cut
    // short: the thread and its rounds are left to the process's exit. What they did is
    // whole on both sides (each commit is the engine's, and the outbox learns of a sent
    // action in a commit of its own), so the end loses nothing.
    disconnect(rounds_, nullptr, this, nullptr);
    leftRunning().push_back(thread_);
    leftRunning().push_back(rounds_);
}

void OutboxCourier::start()
{
    thread_->start();
    OutboxRounds* rounds = rounds_;
    QMetaObject::invokeMethod(rounds, [rounds] {
        auto* timer = new QTimer(rounds);
        connect(timer, &QTimer::timeout, rounds, [rounds] {
            if (rounds->wanted)
                rounds->run();
        });
        timer->start(kIntervalSeconds * 1000);
        if (rounds->wanted)
            rounds->run();
    });
}

void OutboxCourier::trigger()
{
    if (rounds_->queued.exchange(true))
        return;
    OutboxRounds* rounds = rounds_;
    QMetaObject::invokeMethod(
        rounds,
        [rounds] {
            rounds->queued = false;
            rounds->run();
        },
        Qt::QueuedConnection);
}

}  // namespace daylo
