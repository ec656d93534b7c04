#include "app/singleinstance.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

using namespace daylo;

namespace {

class SingleInstance : public daylo::test::TempEnvironment {};

TEST_F(SingleInstance, ASecondInstanceIsRefusedUntilTheFirstEnds)
{
    auto first = acquireSingleInstance(root());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(acquireSingleInstance(root()), nullptr);
    first.reset();
    EXPECT_NE(acquireSingleInstance(root()), nullptr);
}

TEST_F(SingleInstance, TheLockOfADeadProgramIsTakenOver)
{
    // A lock left by a process that has ended: its number no longer runs.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const qint64 deadPid = child;
    QFile lock(root() + "/TBDAYLO_K5.lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\ndaylo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    EXPECT_NE(acquireSingleInstance(root()), nullptr);
}

// A program that ended while a share stalled stays a zombie (a thread waits in the file
// system): it holds its lock no more. A running one does.
TEST_F(SingleInstance, TheLockOfAProgramThatEndedButIsNotGoneIsTakenOver)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    const auto reap = qScopeGuard([child] { waitpid(child, nullptr, 0); });
    QDeadlineTimer deadline(20000);
    while (!hasEnded(child) && !deadline.hasExpired())
        QThread::yieldCurrentThread();  // until the child has exited (not reaped: a zombie)
    ASSERT_TRUE(hasEnded(child));
    EXPECT_FALSE(hasEnded(getpid()));
    // (A lock names its program: one of another name is taken over whatever its state.)
    const QByteArray name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const auto lockOf = [this, name](qint64 pid) {
        QFile lock(root() + "/TBDAYLO_K5.lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(QByteArray::number(pid) + "\n" + name + "\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    };
    lockOf(getpid());
    EXPECT_EQ(acquireSingleInstance(root()), nullptr);
    lockOf(child);
    EXPECT_NE(acquireSingleInstance(root()), nullptr);
}

}  // namespace
