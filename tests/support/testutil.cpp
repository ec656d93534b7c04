/*
 * Helpers shared by tests. Fixtures point the program's clock and common data root into a per-test
 * temporary folder, and plain SQLite calls read and write database files directly. Other helpers
 * cause file system trouble: a 64 KiB tmpfs that can be filled, a lowered file size limit, a FIFO,
 * a symlink and a read-only bind mount. The mounting helpers need root and hand back a reason when
 * they cannot work.
 */
#include "testutil.h"

#include "core/paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace daylo::test {

void TempEnvironment::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    // The shared data root lives inside the temporary folder, so each test starts with it empty.
    setCommonAppDataRoot(dir_.path() + QStringLiteral("/shared"));
    setClock(&clock_);
}

void TempEnvironment::TearDown()
{
    // Undone in reverse order of SetUp.
    setClock(nullptr);
    setCommonAppDataRoot(QString());
}

void FreshDatabase::SetUp()
{
    TempEnvironment::SetUp();
    dbPath_ = path(QStringLiteral("test.db3"));
    // A failed open stops SetUp, so no test body runs with db_ closed.
    ASSERT_EQ(db_.open(dbPath_), QString::fromUtf16(kOpenSucceeded));
}

namespace {
sqlite3* openPlain(const QString& dbPath)
{
    sqlite3* db = nullptr;
    // SQLite usually returns a handle even when the open fails, which the later calls use and
    // sqlite3_close frees; ADD_FAILURE marks the test failed but goes on.
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << dbPath.toStdString();
    }
    // A 5 s busy timeout lets these calls wait for locks held by the program's own connections
    // instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    return db;
}
}  // namespace

QStringList plainQuery(const QString& dbPath, const QString& sql)
{
    sqlite3* db = openPlain(dbPath);
    sqlite3_stmt* st = nullptr;
    QStringList rows;
    // The length -1 makes SQLite read the statement up to its terminating NUL.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                values.append(sqlite3_column_type(st, i) == SQLITE_NULL
                                  ? QStringLiteral("<null>")
                                  : QString::fromUtf8(reinterpret_cast<const char*>(text)));
            }
            // Columns are joined with "|", with NULL shown as "<null>": id 1 and b NULL give
            // "1|<null>".
            rows.append(values.join(u'|'));
        }
    }
    // sqlite3_finalize accepts the null statement a failed prepare leaves.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void plainExec(const QString& dbPath, const QString& sql)
{
    sqlite3* db = openPlain(dbPath);
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text, so one call can hold several.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << error << " in " << sql.toStdString();
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString SmallFileSystem::mount(const QString& folder)
{
    if (::geteuid() != 0)
        return QStringLiteral("mounting a small tmpfs needs root (CI runs the tests as root)");
    QDir().mkpath(folder);
    // At 64 KiB the file system is small enough for fill() to use up quickly.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
        return QStringLiteral("cannot mount a tmpfs at %1: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // Set only after a successful mount, so unmount() does nothing after a failed one.
    folder_ = folder;
    return {};
}

void SmallFileSystem::fill()
{
    QFile filler(folder_ + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Writes 512-byte blocks until one falls short, then single bytes until none fit, so no free
    // byte is left; Unbuffered makes each write reach the file at once.
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
}

void SmallFileSystem::unmount()
{
    if (folder_.isEmpty())
        return;
    ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    folder_.clear();
}

FileSizeLimit::FileSizeLimit(quint64 bytes)
{
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the test
    // process; only the soft limit changes, and it is kept for the destructor.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    previousSoft_ = limit.rlim_cur;
    limit.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0) << std::strerror(errno);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is restored; the hard limit was never changed.
    limit.rlim_cur = previousSoft_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}

void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
}

void makeLink(const QString& target, const QString& path)
{
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is checked before the deadline, so one that is already true returns true even
    // with a zero timeout.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Events run for up to 20 ms between checks, so the timers and signals the condition
        // depends on can fire.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

ReadOnlyView::ReadOnlyView(const QString& folder, const QString& at) : at_(at)
{
    QDir().mkpath(at);
    QProcess mount;
    // The bind mount shows the same folder read-only at `at`; the command's stderr becomes the
    // reason on failure.
    mount.start(QStringLiteral("mount"), {QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"), folder, at});
    if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        failure_ = QStringLiteral("a read-only bind mount needs root's mount rights: ") +
                   QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        // Cleared so the destructor does not unmount what was never mounted.
        at_.clear();
        return;
    }
    // A write that succeeds through the view means the read-only option did not take; at_ stays
    // set, so the destructor still unmounts.
    QFile probe(at + QStringLiteral("/.probe"));
    if (probe.open(QIODevice::WriteOnly))
        failure_ = QStringLiteral("the bind mount is not read-only here");
}

ReadOnlyView::~ReadOnlyView()
{
    if (!at_.isEmpty())
        QProcess::execute(QStringLiteral("umount"), {at_});
}

}  // namespace daylo::test
