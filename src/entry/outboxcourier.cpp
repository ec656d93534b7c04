#include "entry/outboxcourier.h"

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
    thread_.wait();
}

void OutboxCourier::start()
{
    thread_.start();
    QMetaObject::invokeMethod(worker_, [this] {
        auto* timer = new QTimer(worker_);
        connect(timer, &QTimer::timeout, worker_, [this] { run(); });
        timer->start(kIntervalSeconds * 1000);
        run();
    });
}

void OutboxCourier::trigger()
{
    QMetaObject::invokeMethod(worker_, [this] { run(); }, Qt::QueuedConnection);
}

void OutboxCourier::run()
{
    emit tried(sender_.send(databasePath_));
}

}  // namespace daylo
