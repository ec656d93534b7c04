#pragma once

#include <functional>
// Shared test fixtures: a temporary data folder, a fixed clock, a fresh database, and a
// plain SQLite handle to check what the program wrote.

#include "store/database.h"
#include "core/clock.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace daylo::test {

// The date every test runs on unless it says otherwise.
inline QDateTime testNow()
{
    return QDateTime(QDate(2015, 5, 7), QTime(10, 0));
}

// A temporary shared data folder and a fixed clock, for one test.
class TempEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString root() const { return dir_.path(); }

    QTemporaryDir dir_;
    FixedClock clock_{testNow()};
};

// TempEnvironment with a new database opened through the program's own code.
class FreshDatabase : public TempEnvironment {
protected:
    void SetUp() override;
    QString dbPath_;
    Database db_;
};

// Processes events until `condition` holds; false when the time ran out first.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

// Runs a query on a separate plain connection; each row's values joined by "|".
QStringList plainQuery(const QString& dbPath, const QString& sql);
// Runs statements on a separate plain connection.
void plainExec(const QString& dbPath, const QString& sql);

// Writes bytes to a file, replacing it.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A tiny tmpfs mounted over a folder, so that writes there can run out of room for real.
// Mounting needs root (CI runs the tests as root); elsewhere the test skips with the reason.
class SmallFileSystem {
public:
    SmallFileSystem() = default;
    ~SmallFileSystem() { unmount(); }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Mounts a 64 KiB tmpfs at `folder` (made when missing); returns why it could not.
    QString mount(const QString& folder);
    // Takes every free byte, so the next write fails with "no space left".
    void fill();
    void unmount();

private:
    QString folder_;
};

// For its lifetime no file of this process may grow past `bytes`: a write beyond fails
// with EFBIG (SIGXFSZ ignored) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(quint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    quint64 previousSoft_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

// Makes a FIFO (named pipe) at `path`.
void makeFifo(const QString& path);
// Makes a symlink at `path` pointing at `target`.
void makeLink(const QString& target, const QString& path);

// `folder` seen read-only at `at` (a bind mount: root writes through file modes) until the
// object goes. failure() says why it could not be made (a test then skips, saying so).
class ReadOnlyView {
public:
    ReadOnlyView(const QString& folder, const QString& at);
    ~ReadOnlyView();
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;
    const QString& failure() const { return failure_; }

private:
    QString at_;
    QString failure_;
};

}  // namespace daylo::test
