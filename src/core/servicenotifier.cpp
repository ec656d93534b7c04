/*
 * Reads the service manager's socket and watchdog settings from the environment once, at
 * construction. Each notification is sent as one datagram on a fresh Unix socket. ready()
 * announces start-up and, when the watchdog is this process's, starts a timer that repeats the
 * alive message. On systems other than Unix every send returns false.
 */
#include "core/servicenotifier.h"

#include <QCoreApplication>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace daylo {

ServiceNotifier::ServiceNotifier(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("serviceNotifier"));
    socketPath_ = qgetenv("NOTIFY_SOCKET");
    // Only '/' (a path) or '@' (an abstract name) are sockets this program can reach.
    if (!socketPath_.startsWith('/') && !socketPath_.startsWith('@'))
        socketPath_.clear();
    bool ok = false;
    const qint64 usec = qEnvironmentVariable("WATCHDOG_USEC").toLongLong(&ok);
    // The watchdog is this process's when no other was named (a child would inherit it).
    const QByteArray pid = qgetenv("WATCHDOG_PID");
    const bool ours = pid.isEmpty() || pid.toLongLong() == QCoreApplication::applicationPid();
    watchdog_ = listening() && ok && usec > 0 && ours;
    // WATCHDOG_USEC is in microseconds. Dividing by 2000 gives half of it in milliseconds, clamped
    // to 1 ms .. one hour: 10000000 µs becomes 5000 ms.
    timer_.setInterval(watchdog_ ? int(std::clamp<qint64>(usec / 2000, 1, 3600 * 1000)) : 0);
    connect(&timer_, &QTimer::timeout, this, [this] { send("WATCHDOG=1"); });
}

void ServiceNotifier::ready()
{
    send("READY=1");
    if (watchdog_)
        timer_.start();
}

bool ServiceNotifier::send(const QByteArray& message) const
{
#ifdef Q_OS_UNIX
    if (socketPath_.isEmpty())
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name that fills sun_path is refused: a path needs one more byte for its terminating zero,
    // which the zeroed address already holds and length then counts.
    if (size_t(socketPath_.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath_.constData(), size_t(socketPath_.size()));
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(socketPath_.size()));
    if (socketPath_.startsWith('@'))
        address.sun_path[0] = '\0';  // an abstract name: no terminating zero counts
    else
        ++length;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const ssize_t sent = ::sendto(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
    // Only a whole message counts as sent; the socket is closed before the check either way.
    return sent == message.size();
#else
    Q_UNUSED(message);
    return false;
#endif
}

}  // namespace daylo
