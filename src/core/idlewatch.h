#pragma once
// Tells when nobody has touched the program for a set time: a shared tablet then returns
// to nobody, so the next worker never registers under someone else's name.

#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace daylo {

class IdleWatch : public QObject {
    Q_OBJECT

public:
    explicit IdleWatch(QObject* parent = nullptr);

    // Seconds without a touch before idle(); 0 never.
    void setLimit(int seconds);
    int limit() const { return limitSeconds_; }
    // Until the next activity the limit is `seconds` counted from the last activity (a
    // logout soon after a registration); 0 takes it back.
    void setLimitUntilActivity(int seconds);
    // The limit in force now (the one until the next activity, else the usual one).
    int effectiveLimit() const { return onceSeconds_ > 0 ? onceSeconds_ : limitSeconds_; }
    // Whether the limit until the next activity is in force (it counts down on logoutSoon).
    bool shortLimitInForce() const { return onceSeconds_ > 0; }
    // The warning comes this many seconds before idle().
    static constexpr int kWarningSeconds = 15;
    // A touch, a key or a wheel turn: the time starts again.
    void noteActivity();
    // Says idle() once the limit has passed since the last activity (by the program's
    // clock); a timer asks every second, tests ask after moving their clock.
    void check();
    // Whether the limit has passed with no activity since (idle() was said for it).
    bool isIdle() const { return saidIdle_; }

signals:
    void idle();
    // At each check within kWarningSeconds of idle() under the usual limit: the whole seconds left.
    void warning(int secondsLeft);
    // At each check under the limit until the next activity: the whole seconds left (its
    // own count, never the idle warning: that limit is shorter than the warning).
    void logoutSoon(int secondsLeft);
    // The warning or the count is over: activity came, or idle() was said.
    void warningEnded();

private:
    void updateTimer();

    QDateTime last_;
    int limitSeconds_ = 0;
    int onceSeconds_ = 0;
    bool saidIdle_ = false;
    bool warned_ = false;
    QTimer timer_;
};

}  // namespace daylo
