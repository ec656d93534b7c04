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
    // A touch, a key or a wheel turn: the time starts again.
    void noteActivity();
    // Says idle() once the limit has passed since the last activity (by the program's
    // clock); a timer asks every second, tests ask after moving their clock.
    void check();
    // Whether the limit has passed with no activity since (idle() was said for it).
    bool isIdle() const { return saidIdle_; }

signals:
    void idle();

private:
    QDateTime last_;
    int limitSeconds_ = 0;
    bool saidIdle_ = false;
    QTimer timer_;
};

}  // namespace daylo
