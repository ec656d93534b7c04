#include "app/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace daylo {

std::unique_ptr<QLockFile> acquireSingleInstance(const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    auto lock = std::make_unique<QLockFile>(dir + u'/' + QString::fromLatin1(kInstanceLockName) +
                                            QStringLiteral(".lock"));
    // tryLock removes the lock of a process that is no longer running.
    if (lock->tryLock(0))
        return lock;
    // A program that ended while a share stalled stays a zombie until the share answers (a
    // thread of it waits in the file system): it runs no more, and must not keep the tablet
    // from starting again.
    // (Its lock file is removed by name: the zombie still holds the file's native lock, which
    // QLockFile's own removal waits for.)
    qint64 pid = 0;
    if (lock->getLockInfo(&pid, nullptr, nullptr) && hasEnded(pid) && QFile::remove(lock->fileName()) &&
        lock->tryLock(0))
        return lock;
    return nullptr;
}

bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;  // no such view of processes here: QLockFile's own check stands
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const QByteArray line = stat.read(4096);
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && (line.at(close + 2) == 'Z' || line.at(close + 2) == 'X');
}

}  // namespace daylo
