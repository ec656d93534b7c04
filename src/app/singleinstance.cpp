#include "app/singleinstance.h"

#include <QDir>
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
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

}  // namespace daylo
