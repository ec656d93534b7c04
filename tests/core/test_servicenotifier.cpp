// The service manager's messages: a datagram socket of the test stands in for systemd, as a
// path and as an abstract name, and must receive READY=1 and then WATCHDOG=1 repeatedly.

#include "core/servicenotifier.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace daylo;

namespace {

// A bound AF_UNIX datagram socket: the stand-in for systemd's notification socket.
class FakeManager {
public:
    // `name` is a path, or an abstract name when it starts with '@'.
    explicit FakeManager(const QByteArray& name) : name_(name)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
        if (name.startsWith('@'))
            address.sun_path[0] = '\0';
        else
            ++length;
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0;
    }
    ~FakeManager() { ::close(fd_); }
    bool bound() const { return bound_; }
    // The messages received so far, in order.
    QList<QByteArray> received()
    {
        char buffer[256];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0)
                break;
            messages_.append(QByteArray(buffer, int(n)));
        }
        return messages_;
    }

private:
    QByteArray name_;
    int fd_ = -1;
    bool bound_ = false;
    QList<QByteArray> messages_;
};

class ServiceNotifierTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const char* v : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"})
            qunsetenv(v);
    }
    QTemporaryDir dir_;
};

TEST_F(ServiceNotifierTest, SaysReadyOnceAndThenAliveAtHalfTheWatchdogTime)
{
    const QByteArray abstractName = "@daylo-test-" + QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray& name : {QFile::encodeName(dir_.filePath(QStringLiteral("notify"))), abstractName}) {
        SCOPED_TRACE(name.toStdString());
        FakeManager manager(name);
        ASSERT_TRUE(manager.bound());
        qputenv("NOTIFY_SOCKET", name);
        qputenv("WATCHDOG_USEC", "60000");  // 60 ms: "alive" every 30 ms
        ServiceNotifier notifier;
        ASSERT_TRUE(notifier.listening());
        EXPECT_EQ(notifier.watchdogIntervalMs(), 30);
        notifier.ready();
        // Sent from the event loop of the thread it lives on (the window's).
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return manager.received().size() >= 3;
        }));
        const QList<QByteArray> got = manager.received();
        EXPECT_EQ(got.front(), "READY=1");
        EXPECT_EQ(got.count("READY=1"), 1);
        EXPECT_EQ(got.mid(1), QList<QByteArray>(got.size() - 1, "WATCHDOG=1"));
    }
}

// Without a manager, or with a watchdog meant for another process, nothing is sent.
TEST_F(ServiceNotifierTest, StaysSilentWithoutAManagerOrAWatchdogOfItsOwn)
{
    EXPECT_FALSE(ServiceNotifier().listening());
    EXPECT_FALSE(ServiceNotifier().send("READY=1"));
    const QByteArray name = QFile::encodeName(dir_.filePath(QStringLiteral("notify")));
    FakeManager manager(name);
    ASSERT_TRUE(manager.bound());
    qputenv("NOTIFY_SOCKET", name);
    qputenv("WATCHDOG_USEC", "60000");
    qputenv("WATCHDOG_PID", QByteArray::number(QCoreApplication::applicationPid() + 1));
    ServiceNotifier notifier;
    EXPECT_EQ(notifier.watchdogIntervalMs(), 0) << "took another process's watchdog";
    notifier.ready();
    ASSERT_TRUE(test::waitUntil([&] { return !manager.received().isEmpty(); }));
    EXPECT_EQ(manager.received(), QList<QByteArray>{"READY=1"});
}

// Whose watchdog it is, and whether there is one: the "alive" messages run exactly when the
// manager set a limit for this process (no WATCHDOG_PID, or this process's own).
TEST_F(ServiceNotifierTest, KeepsTheWatchdogOnlyWhenItIsThisProcesssOwn)
{
    const QByteArray own = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray other = QByteArray::number(QCoreApplication::applicationPid() + 1);
    struct Case {
        const char* name;
        QByteArray usec, pid;
        int intervalMs;
    };
    const Case cases[] = {
        {"no watchdog", {}, {}, 0},
        {"a limit, nobody named", "60000", {}, 30},
        {"a limit for this process", "60000", own, 30},
        {"a limit for another process", "60000", other, 0},
        {"a limit of 0", "0", {}, 0},
        {"a limit that is no number", "sixty", {}, 0},
    };
    const QByteArray name = QFile::encodeName(dir_.filePath(QStringLiteral("notify")));
    FakeManager manager(name);
    ASSERT_TRUE(manager.bound());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("NOTIFY_SOCKET", name);
        for (const auto& [variable, value] : {std::pair{"WATCHDOG_USEC", c.usec}, std::pair{"WATCHDOG_PID", c.pid}}) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }
        ServiceNotifier notifier;
        EXPECT_EQ(notifier.watchdogIntervalMs(), c.intervalMs);
        notifier.ready();
        EXPECT_EQ(notifier.watchdogRunning(), c.intervalMs > 0);
    }
}

}  // namespace

