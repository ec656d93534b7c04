#include "app/singleinstance.h"
#include "testutil.h"

#include <QFile>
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

}  // namespace
