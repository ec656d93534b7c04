#include "entry/outboxcourier.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace daylo {

OutboxCourier::OutboxCourier(const QString& dataFolder, const QString& databasePath, QObject* parent)
    : QObject(parent), sender_(dataFolder), databasePath_(databasePath)
{
    qRegisterMetaType<SendOutcome>();
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
}

OutboxCourier::~OutboxCourier()
{
    thread_.quit();
    // A share that stalls may hold the thread in a file operation: the program ends anyway.
    // What the thread did is whole on both sides (each commit is the engine's, and the
    // outbox learns of a sent action in a commit of its own), so cutting it off loses nothing.
    if (!thread_.wait(QDeadlineTimer(kStopWaitMs))) {
        thread_.terminate();
        thread_.wait(QDeadlineTimer(kStopWaitMs));
    }
}

void OutboxCourier::start()
{
    thread_.start();
    QMetaObject::invokeMethod(worker_, [this] {
        auto* timer = new QTimer(worker_);
        connect(timer, &QTimer::timeout, worker_, [this] {
            if (wanted_)
                run();
        });
        timer->start(kIntervalSeconds * 1000);
        if (wanted_)
            run();
    });
}

void OutboxCourier::trigger()
{
    if (queued_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            queued_ = false;
            run();
        },
        Qt::QueuedConnection);
}

void OutboxCourier::run()
{
    emit tried(sender_.send(databasePath_));
}

}  // namespace daylo
