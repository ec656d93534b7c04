#pragma once
// Tells the service manager that started the program (systemd, through $NOTIFY_SOCKET) that
// it is up, and then, from the thread it lives on, that it is still alive: a window whose
// thread hangs stops telling, and the manager restarts the program.

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace daylo {

class ServiceNotifier : public QObject {
    Q_OBJECT

public:
    // Reads NOTIFY_SOCKET, WATCHDOG_USEC and WATCHDOG_PID; without them it stays silent.
    explicit ServiceNotifier(QObject* parent = nullptr);

    // Whether a service manager listens.
    bool listening() const { return !socketPath_.isEmpty(); }
    // The time between two "alive" messages: half the manager's limit; 0 when it set none.
    int watchdogIntervalMs() const { return timer_.interval(); }
    // Whether "alive" messages go out (after ready(), with a watchdog of its own).
    bool watchdogRunning() const { return timer_.isActive(); }

    // "READY=1", then "WATCHDOG=1" at each interval.
    void ready();

    // Sends one message; false when there is nobody to tell or the send failed.
    bool send(const QByteArray& message) const;

private:
    QByteArray socketPath_;  // '@' first for an abstract name
    QTimer timer_;
    bool watchdog_ = false;
};

}  // namespace daylo
