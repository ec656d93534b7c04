/*
 * Counts time since the last activity against the limit in force. A one-second timer calls check,
 * which signals a warning or a countdown and then idle() once. noteActivity restarts the count,
 * drops any one-time limit and ends a warning. The timer runs only while some limit is above zero.
 */
#include "core/idlewatch.h"

#include "core/clock.h"

namespace daylo {

IdleWatch::IdleWatch(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("idleWatch"));
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &IdleWatch::check);
    // Starts the count at construction; with both limits still 0 the timer stays stopped.
    noteActivity();
}

void IdleWatch::setLimit(int seconds)
{
    limitSeconds_ = qMax(0, seconds);
    noteActivity();
}

void IdleWatch::setLimitUntilActivity(int seconds)
{
    onceSeconds_ = qMax(0, seconds);
    updateTimer();
}

void IdleWatch::updateTimer()
{
    if (effectiveLimit() > 0)
        timer_.start();
    else
        timer_.stop();
}

void IdleWatch::noteActivity()
{
    last_ = currentClock().now();
    saidIdle_ = false;
    onceSeconds_ = 0;
    updateTimer();
    if (warned_) {
        warned_ = false;
        emit warningEnded();
    }
}

void IdleWatch::check()
{
    const int limit = effectiveLimit();
    if (limit <= 0 || saidIdle_)
        return;
    // A clock set back counts from the new time, never as hours of idleness.
    const QDateTime now = currentClock().now();
    if (now < last_)
        last_ = now;
    // With a limit of 60 and 50 seconds since the last activity, left is 10; that is within
    // kWarningSeconds, so warning(10) is emitted.
    const qint64 left = limit - last_.secsTo(now);
    if (left <= 0) {
        saidIdle_ = true;
        if (warned_) {
            warned_ = false;
            emit warningEnded();
        }
        emit idle();
    } else if (onceSeconds_ > 0) {
        warned_ = true;
        emit logoutSoon(int(left));
    } else if (left <= kWarningSeconds) {
        warned_ = true;
        emit warning(int(left));
    }
}

}  // namespace daylo
