#pragma once
// A real FUSE pass-through mount (tests/support/stallfs.py) that a test can stall and
// release: a network share whose every file operation hangs while the network is gone and
// then goes on. Needs root, /dev/fuse, fuse3 and python3-fuse.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace daylo::test {

class StallMount {
public:
    // Mounts a new empty source folder; check ok() (and error()) before use.
    StallMount();
    // Releases a stall, unmounts and ends the file system's process.
    ~StallMount();
    StallMount(const StallMount&) = delete;
    StallMount& operator=(const StallMount&) = delete;

    // Empty when a mount can be made here, else why not. Checked once per process.
    static QString whyUnavailable();

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // The folder the mount shows (files there are reached without the mount).
    QString sourcePath() const { return source_; }
    QString mountPath() const { return mount_; }

    // From now on every operation on the mount is held.
    void stall();
    // Held operations go on, and new ones are no longer held.
    void release();
    bool isStalled() const { return stalled_; }
    // Whether some operation was held since stall(), waiting up to `limit`.
    bool waitUntilHeld(std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    // The operations held since stall(), as "name path" lines.
    QStringList heldOperations() const;

private:
    void unmount();

    QTemporaryDir dir_;
    QString source_;
    QString mount_;
    QString control_;
    QString log_;
    QString error_;
    QProcess process_;
    bool mounted_ = false;
    bool stalled_ = false;
};

}  // namespace daylo::test
