#include "core/idlewatch.h"

#include "core/clock.h"

namespace daylo {

IdleWatch::IdleWatch(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("idleWatch"));
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &IdleWatch::check);
    noteActivity();
}

void IdleWatch::setLimit(int seconds)
{
    limitSeconds_ = qMax(0, seconds);
    noteActivity();
    if (limitSeconds_ > 0)
        timer_.start();
    else
        timer_.stop();
}

void IdleWatch::noteActivity()
{
    last_ = currentClock().now();
    saidIdle_ = false;
}

void IdleWatch::check()
{
    if (limitSeconds_ <= 0 || saidIdle_)
        return;
    // A clock set back counts from the new time, never as hours of idleness.
    const QDateTime now = currentClock().now();
    if (now < last_)
        last_ = now;
    if (last_.secsTo(now) >= limitSeconds_) {
        saidIdle_ = true;
        emit idle();
    }
}

}  // namespace daylo
