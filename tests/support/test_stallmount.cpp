// The FUSE mount that stands for a share that stalls: SQLite works through it, its locks
// conflict between processes, and a stall holds the program's reads and writes until it ends.

#include "stallgate.h"
#include "stallmount.h"
#include "testutil.h"

#include "store/database.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <memory>

using namespace std::chrono_literals;
using daylo::Database;
using daylo::test::plainQuery;
using daylo::test::StallMount;

namespace {

// Database::open returns this text on success, which each test asserts before using the database.
const QString kOpened = QString::fromUtf16(daylo::kOpenSucceeded);

bool inCi()
{
    // Any non-empty CI variable counts as a CI run.
    return !qEnvironmentVariableIsEmpty("CI");
}

class StallMountTest : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        // Locally a machine without the means is skipped; under CI it fails instead, and since
        // FAIL() returns from SetUp, GTEST_SKIP is not reached there.
        const QString why = StallMount::whyUnavailable();
        if (!why.isEmpty()) {
            // CI runs as root with the packages installed: a missing mount there is a fault.
            if (inCi())
                FAIL() << "CI must run the stalled-share tests, but: " << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        // A fatal assertion in SetUp keeps the test body from running on a mount that did not come
        // up.
        mount_ = std::make_unique<StallMount>();
        ASSERT_TRUE(mount_->ok()) << mount_->error().toStdString();
    }
    void TearDown() override
    {
        // Destroying the mount releases any stall and unmounts before the environment's clock and
        // data root are reset.
        mount_.reset();
        TempEnvironment::TearDown();
    }

    // Paths from onMount go through FUSE and can stall; paths from inSource reach the same files
    // directly and never stall.
    QString onMount(const QString& name) const { return mount_->mountPath() + u'/' + name; }
    QString inSource(const QString& name) const { return mount_->sourcePath() + u'/' + name; }
    // Joined into one string for failure messages.
    std::string held() const { return mount_->heldOperations().join(u'\n').toStdString(); }

    std::unique_ptr<StallMount> mount_;
};

TEST_F(StallMountTest, ADatabaseThroughTheMountReadsAndWritesTheSourceFile)
{
    {
        Database db;
        ASSERT_EQ(db.open(onMount(QStringLiteral("share.db3"))), kOpened);
        db.exec(QStringLiteral("create table t(id integer primary key, b)"));
        db.exec(QStringLiteral("insert into t values(?, ?)"), {1, QStringLiteral("日報")});
        EXPECT_EQ(db.queryFirstRow(QStringLiteral("select b from t where id = 1"), 0),
                  QStringLiteral("日報;"));
    }
    // The Database was destroyed at the closing brace, so the source file is read directly with no
    // connection of the test's still open on it.
    EXPECT_EQ(plainQuery(inSource(QStringLiteral("share.db3")),
                         QStringLiteral("select id, b from t")),
              QStringList{QStringLiteral("1|日報")});
    // No -journal file is left in the source once the write has committed.
    EXPECT_FALSE(QFile::exists(inSource(QStringLiteral("share.db3-journal"))));
}

TEST_F(StallMountTest, AReadWhileStalledWaitsAndThenReturnsTheData)
{
    Database db;
    ASSERT_EQ(db.open(onMount(QStringLiteral("share.db3"))), kOpened);
    db.exec(QStringLiteral("create table t(id integer primary key, b)"));
    db.exec(QStringLiteral("insert into t values(1, 'before the stall')"));

    mount_->stall();
    // The read blocks while the mount is stalled, so it runs on its own thread; the future's
    // destructor waits for that thread to end.
    auto read = std::async(std::launch::async, [&db] {
        return db.queryFirstRow(QStringLiteral("select b from t where id = 1"), 0);
    });
    // A failed assertion must not leave the reader held while the future waits for it.
    const auto releaseAtEnd = qScopeGuard([this] { mount_->release(); });

    ASSERT_TRUE(mount_->waitUntilHeld()) << "no operation reached the stalled mount";
    // Only the reader uses the mount: what is held is its read.
    EXPECT_EQ(read.wait_for(0s), std::future_status::timeout)
        << "the read finished while the share was stalled; held: " << held();
    mount_->release();
    ASSERT_EQ(read.wait_for(20s), std::future_status::ready) << "the read never finished";
    EXPECT_EQ(read.get(), QStringLiteral("before the stall;"));
}

TEST_F(StallMountTest, AWriteTransactionAcrossAStallLandsOnce)
{
    Database db;
    ASSERT_EQ(db.open(onMount(QStringLiteral("share.db3"))), kOpened);
    db.exec(QStringLiteral("create table t(id integer primary key, b)"));

    // The gate stops the writer inside the transaction after its insert and before the commit.
    daylo::test::StallGate inserted;
    auto write = std::async(std::launch::async, [&] {
        db.inWriteTransaction([&] {
            db.exec(QStringLiteral("insert into t values(7, 'across the stall')"));
            inserted.stall();  // the share drops here, before the commit
        });
    });
    // Releasing both the gate and the mount on any exit keeps the writer thread from blocking
    // forever while the future's destructor waits for it.
    const auto releaseAtEnd = qScopeGuard([&] {
        inserted.release();
        mount_->release();
    });

    // Order matters: wait for the writer at the gate, stall the mount, then let the writer go, so
    // its commit is what the mount holds.
    ASSERT_TRUE(inserted.waitUntilStalled());
    mount_->stall();
    inserted.release();
    ASSERT_TRUE(mount_->waitUntilHeld()) << "the commit never reached the stalled mount";
    EXPECT_EQ(write.wait_for(0s), std::future_status::timeout)
        << "the commit finished while the share was stalled; held: " << held();
    mount_->release();
    ASSERT_EQ(write.wait_for(20s), std::future_status::ready) << "the commit never finished";
    // get() rethrows anything the transaction threw.
    write.get();

    // A count of 1 shows the insert landed once across the stall.
    EXPECT_EQ(db.queryFirstRow(QStringLiteral("select count(*) from t"), 0), QStringLiteral("1;"));
    // Closed before the source file is read directly, so this connection no longer holds it.
    db.close();
    EXPECT_EQ(plainQuery(inSource(QStringLiteral("share.db3")),
                         QStringLiteral("select id, b from t")),
              QStringList{QStringLiteral("7|across the stall")});
    EXPECT_FALSE(QFile::exists(inSource(QStringLiteral("share.db3-journal"))));
}

int execute(sqlite3* db, const char* sql)
{
    // Returns the SQLite result code; no row callback and no error text.
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

TEST_F(StallMountTest, AWriteLockOfAnotherProcessHoldsOffThisOnesWritesButNotItsReads)
{
    // The other lock holder must be a separate process, since the lock conflict this test checks
    // is between processes.
    const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (cli.isEmpty()) {
        if (inCi())
            FAIL() << "the sqlite3 command is missing (Debian package sqlite3)";
        GTEST_SKIP() << "the sqlite3 command is missing (Debian package sqlite3)";
    }
    const QString file = onMount(QStringLiteral("locks.db3"));
    {
        Database db;
        ASSERT_EQ(db.open(file), kOpened);
        db.exec(QStringLiteral("create table t(id integer primary key)"));
    }

    QProcess other;
    other.start(cli, {QStringLiteral("-batch"), file});
    ASSERT_TRUE(other.waitForStarted(20000)) << other.errorString().toStdString();
    const auto endOther = qScopeGuard([&other] {
        other.kill();
        other.waitForFinished();
    });
    // Its wait for the lock covers the moments this test takes it to look.
    other.write(".timeout 20000\nbegin immediate;\ninsert into t values(1);\n");
    // Without an event loop the bytes reach the pipe only while waited for.
    ASSERT_TRUE(other.waitForBytesWritten(20000));

    // Opened straight through the SQLite API with no busy timeout set, so a held lock is refused
    // with SQLITE_BUSY.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    const auto closePlain = qScopeGuard([plain] { sqlite3_close(plain); });
    // Looks until the other process holds its write lock (refused at once, no busy wait).
    const QDeadlineTimer deadline(20s);
    int rc = SQLITE_OK;
    // Each successful begin immediate means the other process has not locked yet, so this one
    // rolls back and retries after 20 ms; the loop ends at the first other code, or at the
    // deadline with rc still SQLITE_OK, which fails the assertion.
    while ((rc = execute(plain, "begin immediate")) == SQLITE_OK && !deadline.hasExpired()) {
        execute(plain, "rollback");
        QThread::msleep(20);
    }
    ASSERT_EQ(rc, SQLITE_BUSY) << "the other process's write lock never showed through the mount";

    // A read still succeeds while the other process holds its write lock, and sees 0 rows because
    // that insert is uncommitted.
    EXPECT_EQ(plainQuery(file, QStringLiteral("select count(*) from t")), QStringList{"0"});

    // Committing releases the other process's lock, and .quit ends it.
    other.write("commit;\n.quit\n");
    ASSERT_TRUE(other.waitForBytesWritten(20000));
    // Closing stdin gives the command line an end of input, so waitForFinished can return.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(20000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAll().toStdString();
    // With the other process gone, this write goes through, and row 2 joins the other's row 1.
    EXPECT_EQ(execute(plain, "begin immediate; insert into t values(2); commit;"), SQLITE_OK)
        << sqlite3_errmsg(plain);
    EXPECT_EQ(plainQuery(file, QStringLiteral("select id from t order by id")),
              QStringList({"1", "2"}));
}

}  // namespace
