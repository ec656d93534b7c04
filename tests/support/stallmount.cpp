/*
 * Runs stallfs.py as a FUSE pass-through mount over an empty source folder in a temporary
 * directory, and steers its stalls through a control file: stall() creates the file and release()
 * removes it. The held operations are read back from a sibling ".hit" file by waitUntilHeld() and
 * heldOperations(). The constructor first checks, once per process, that this machine can mount.
 * It then polls /proc/self/mountinfo until the mount shows. The destructor releases any stall
 * before unmounting, so held operations can finish first.
 */
#include "stallmount.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifndef DAYLO_STALLFS_PATH
#error "DAYLO_STALLFS_PATH must name tests/support/stallfs.py"
#endif

namespace daylo::test {

namespace {

// Debian's own interpreter: python3-fuse is installed for it, not for one earlier in PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");

// No kernel caching of data, attributes or names: like a share opened without a cache,
// every read and every look at a file reaches the file system, so a stall holds it.
const QString kMountOptions = QStringLiteral(
    "direct_io,attr_timeout=0,entry_timeout=0,negative_timeout=0,hard_remove");

// The mount points of this process's mount table, with their escapes ("\040") undone.
QStringList mountPoints()
{
    // In /proc/self/mountinfo the fifth space-separated field is the mount point; short lines,
    // such as the empty one after the last newline, are skipped.
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    QStringList points;
    if (!table.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        QByteArray point = fields.at(4);
        QByteArray plain;
        for (int i = 0; i < point.size(); ++i) {
            // The kernel writes characters such as a space as a backslash and three octal digits:
            // "\040" becomes the single byte 32, and i skips the three digits; the bound check
            // requires all three to be present.
            if (point.at(i) == '\\' && i + 3 < point.size()) {
                plain.append(char(point.mid(i + 1, 3).toInt(nullptr, 8)));
                i += 3;
            } else {
                plain.append(point.at(i));
            }
        }
        // Decoded the same way Qt encodes paths, so the result compares equal to mount_.
        points.append(QFile::decodeName(plain));
    }
    return points;
}

QString checkUsable()
{
    if (::geteuid() != 0)
        return QStringLiteral(
            "mounting a FUSE file system here needs root (CI runs the tests as root)");
    // Opening and at once closing /dev/fuse only proves the device is reachable; a failed open's
    // errno goes into the reason.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
        return QStringLiteral("/dev/fuse cannot be opened: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ::close(fuse);
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
        return QStringLiteral("fusermount3 is missing (Debian package fuse3)");
    if (!QFileInfo(QStringLiteral(DAYLO_STALLFS_PATH)).isFile())
        return QStringLiteral("%1 is missing").arg(QStringLiteral(DAYLO_STALLFS_PATH));
    if (!QFileInfo(kPython).isExecutable())
        return QStringLiteral("%1 is missing (Debian package python3)").arg(kPython);
    // Importing the module under the same interpreter that runs stallfs.py proves python3-fuse
    // loads there; a hang past 20 s, a crash or a nonzero exit counts as missing, and the process
    // is killed and reaped before returning.
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"),
                           QStringLiteral("import fuse; fuse.fuse_python_api = (0, 2)")});
    if (!python.waitForFinished(20000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        python.kill();
        python.waitForFinished();
        return QStringLiteral("%1 cannot import the fuse module (Debian package python3-fuse)")
            .arg(kPython);
    }
    return {};
}

}  // namespace

QString StallMount::whyUnavailable()
{
    // A function-local static is initialised on the first call only (and thread-safely, by C++
    // rules), so the Python check runs once per process and every later StallMount gets the same
    // reason.
    static const QString why = checkUsable();
    return why;
}

StallMount::StallMount()
{
    // Each failure below sets error_ and returns with mounted_ still false, so ok() reports why
    // and the destructor only ends a running process.
    if (const QString why = whyUnavailable(); !why.isEmpty()) {
        error_ = why;
        return;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder: %1").arg(dir_.errorString());
        return;
    }
    // The mount table names the real path, never one through a symlink.
    const QString root = QFileInfo(dir_.path()).canonicalFilePath();
    source_ = root + QStringLiteral("/source");
    mount_ = root + QStringLiteral("/mount");
    control_ = root + QStringLiteral("/stall");
    log_ = root + QStringLiteral("/stallfs.log");
    // The control file is not created here, so the mount starts unstalled.
    QDir().mkpath(source_);
    QDir().mkpath(mount_);

    // Output and errors share the log file, which becomes the error text if the process ends
    // before mounting.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(log_);
    // -u keeps Python's output unbuffered so the log is complete if it dies; -f keeps the file
    // system in the foreground, so process_ is the file system itself and terminate() ends it.
    process_.start(kPython, {QStringLiteral("-u"), QStringLiteral(DAYLO_STALLFS_PATH), source_,
                             mount_, QStringLiteral("--control"), control_, QStringLiteral("-f"),
                             QStringLiteral("-o"), kMountOptions});
    if (!process_.waitForStarted(20000)) {
        error_ = QStringLiteral("stallfs.py did not start: %1").arg(process_.errorString());
        return;
    }
    // Only the exact canonical path counts as mounted; the loop gives up after 20 s.
    const QDeadlineTimer deadline(std::chrono::seconds(20));
    while (!mountPoints().contains(mount_)) {
        // Waiting for its end is the pause between looks, and notices an early end.
        if (process_.waitForFinished(20) || process_.state() == QProcess::NotRunning) {
            // If the log cannot be opened, readAll gives nothing and the message carries only the
            // exit code.
            QFile log(log_);
            log.open(QIODevice::ReadOnly);
            error_ = QStringLiteral("stallfs.py ended before mounting (exit %1): %2")
                         .arg(process_.exitCode())
                         .arg(QString::fromLocal8Bit(log.readAll()));
            return;
        }
        if (deadline.hasExpired()) {
            error_ = QStringLiteral("%1 was not mounted within 20 s").arg(mount_);
            return;
        }
    }
    mounted_ = true;
}

StallMount::~StallMount()
{
    release();
    unmount();
}

void StallMount::stall()
{
    // Removing the old .hit file first means that waitUntilHeld() and heldOperations() only see
    // operations held since this stall; the control file's existence is what holds operations.
    QFile::remove(control_ + QStringLiteral(".hit"));
    QFile control(control_);
    control.open(QIODevice::WriteOnly);
    stalled_ = true;
}

void StallMount::release()
{
    // control_ is empty when the constructor stopped before naming it, as when a failed StallMount
    // is destroyed.
    if (!control_.isEmpty())
        QFile::remove(control_);
    stalled_ = false;
}

bool StallMount::waitUntilHeld(std::chrono::milliseconds limit) const
{
    const QDeadlineTimer deadline(limit);
    const QString hit = control_ + QStringLiteral(".hit");
    // The file system process, not this one, creates the .hit file; it is polled every 10 ms until
    // the limit.
    while (!QFile::exists(hit)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

QStringList StallMount::heldOperations() const
{
    QFile hit(control_ + QStringLiteral(".hit"));
    if (!hit.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after a trailing newline.
    return QString::fromLocal8Bit(hit.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void StallMount::unmount()
{
    if (mounted_) {
        // Cleared first, so a second call only waits for the process.
        mounted_ = false;
        QProcess fusermount;
        fusermount.start(QStringLiteral("fusermount3"), {QStringLiteral("-u"), mount_});
        const bool unmounted = fusermount.waitForFinished(20000) &&
                               fusermount.exitStatus() == QProcess::NormalExit &&
                               fusermount.exitCode() == 0;
        if (!unmounted) {
            fusermount.kill();
            fusermount.waitForFinished();
            // A file still open on the mount keeps it busy: detach it, and end the file
            // system so the open files fail instead of keeping it alive.
            ::umount2(QFile::encodeName(mount_).constData(), MNT_DETACH);
            process_.terminate();
        }
    } else if (process_.state() != QProcess::NotRunning) {
        // A process that never mounted, or is still starting, is ended too.
        process_.terminate();
    }
    // After SIGTERM the process gets up to 20 s, then is killed and reaped, so no stallfs.py
    // outlives the object.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(20000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

}  // namespace daylo::test
