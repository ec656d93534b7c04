// Bad database files and locations: each fails with the engine's error and a Japanese
// explanation, leaves the connection closed, and never damages what is there.

#include "store/database.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace daylo;
using daylo::test::plainQuery;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

// Fixture whose helper opens a path on a fresh Database and turns the outcome into a code, so each
// test can compare it to the engine's primary error codes.
class BadDatabase : public daylo::test::TempEnvironment {
protected:
    // Opens `p` and returns the error's primary code, or SQLITE_OK when it opened.
    int openError(const QString& p, QString* message = nullptr)
    {
        Database db;
        try {
            db.open(p);
            return SQLITE_OK;
        } catch (const DbError& e) {
            // A failed open must never leave the connection half open.
            EXPECT_FALSE(db.isOpen());
            if (message)
                *message = QString::fromUtf8(e.what());
            // The primary code carried by the DbError, e.g. SQLITE_CANTOPEN for a folder that is
            // not there.
            return e.code();
        }
    }
};

TEST_F(BadDatabase, MissingFolderFailsAndCreatesNothing)
{
    QString message;
    EXPECT_EQ(openError(path("no/such/folder/dayloK5.db3"), &message), SQLITE_CANTOPEN);
    EXPECT_TRUE(message.startsWith(QStringLiteral("データベースファイルを開けません。")));
    // While failing, the engine must not have made any of the missing folders.
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST_F(BadDatabase, AFolderIsNotADatabase)
{
    // A directory that bears a database name is refused with CANTOPEN.
    ASSERT_TRUE(QDir().mkpath(path("folder.db3")));
    EXPECT_EQ(openError(path("folder.db3")), SQLITE_CANTOPEN);
}

TEST_F(BadDatabase, AFileThatIsNotADatabaseIsRefusedAndKept)
{
    const QByteArray text = QByteArray("これはデータベースではありません。\n").repeated(200);
    writeFile(path("notes.db3"), text);
    QString message;
    EXPECT_EQ(openError(path("notes.db3"), &message), SQLITE_NOTADB);
    EXPECT_TRUE(message.contains(QStringLiteral("データベースではありません")));
    // The refused file keeps every byte it had.
    EXPECT_EQ(readFile(path("notes.db3")), text);
}

TEST_F(BadDatabase, AReadOnlyFileIsRefusedAtOnce)
{
    {
        // Makes a real database file first and closes it by leaving the block.
        Database db;
        db.open(path("ro.db3"));
    }
    const QByteArray before = readFile(path("ro.db3"));
    ASSERT_TRUE(QFile::setPermissions(path("ro.db3"), QFile::ReadOwner | QFile::ReadGroup |
                                                          QFile::ReadOther));
    // The owner keeps full rights while others may only read and enter the folder, so the ordinary
    // user in the child reaches the file but cannot write beside it.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
    // Root may write anything: open the file in a child that runs as an ordinary user.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As root, switch to gid and uid 65534; exit status 100 marks a failed switch.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        QString message;
        const int code = openError(path("ro.db3"), &message);
        // _exit ends the child without the atexit handlers and static destructors the parent also
        // runs. Status 0 means READONLY with its Japanese text; anything else hands out the
        // engine's code.
        _exit(code == SQLITE_READONLY && message.contains(QStringLiteral("読み取り専用")) ? 0 : code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's error code";
    // The refused open wrote nothing to the file.
    EXPECT_EQ(readFile(path("ro.db3")), before);
}

TEST_F(BadDatabase, AFileHeldOpenInWalModeSaysWhatHoldsItAndWhatToDo)
{
    struct Case {
        const char* office;  // what the office program does while it holds the file
    } cases[] = {{"select 1"}, {"begin; select count(*) from workdialy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.office);
        // &c - cases is the index of the case, so the cases use wal-0.db3 and wal-1.db3.
        const QString file = path(QStringLiteral("wal-%1.db3").arg(&c - cases));
        {
            Database db;
            db.open(file);
        }
        sqlite3* office = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &office), SQLITE_OK);
        // A raw connection stands for the office program: it switches the file to WAL, adds row 77
        // and stays open.
        ASSERT_EQ(sqlite3_exec(office, "pragma journal_mode=wal; insert into workdialy(dialy_id) values(77)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The second case also leaves a read transaction open over workdialy.
        ASSERT_EQ(sqlite3_exec(office, c.office, nullptr, nullptr, nullptr), SQLITE_OK);
        QString message;
        // While the WAL holder is open, the program's open fails with BUSY. Its message names that
        // holder and says to set the journal mode back to DELETE instead of telling the user to
        // wait.
        EXPECT_EQ(openError(file, &message), SQLITE_BUSY);
        EXPECT_TRUE(message.startsWith(QStringLiteral("データベースファイルはWALモードのまま他のプログラムが開いている")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("ジャーナルモードをDELETEに戻して"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("しばらく待って"))) << message.toStdString();
        // The office program goes on as before.
        EXPECT_EQ(sqlite3_exec(office, "commit", nullptr, nullptr, nullptr) == SQLITE_OK,
                  QByteArray(c.office).startsWith("begin"));
        EXPECT_EQ(sqlite3_exec(office, "insert into workdialy(dialy_id) values(78)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(office);
        // Closed there, the file opens and is back in the rollback journal mode.
        EXPECT_EQ(openError(file), SQLITE_OK);
        EXPECT_EQ(plainQuery(file, "pragma journal_mode"), QStringList({"delete"}));
        // Both rows the office connection wrote survive the program's open.
        EXPECT_EQ(plainQuery(file, "select count(*) from workdialy where dialy_id in (77, 78)"),
                  QStringList({"2"}));
    }
}

// A writable file in a folder where its rollback journal cannot be made: the message names the
// folder, at the start and on a write after the folder lost its rights. Permission bits do not
// stop root, so the program runs in a child as an ordinary user.
TEST_F(BadDatabase, AFolderWithoutWriteRightsIsNamed)
{
    // In one case the folder loses its rights before the open; in the other it loses them after a
    // successful open, so only the write fails.
    enum class When { AtOpen, OnAWrite };
    for (const When when : {When::AtOpen, When::OnAWrite}) {
        SCOPED_TRACE(int(when));
        const QString folder = path(QStringLiteral("share%1").arg(int(when)));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/dayloK5.db3");
        {
            Database db;
            db.open(file);
        }
        const QByteArray before = readFile(file);
        // The temporary root must be enterable by the ordinary user the child becomes.
        ASSERT_EQ(chmod(dir_.path().toUtf8().constData(), 0755), 0);
        // The file itself is writable by everyone, so any failure must come from the folder.
        ASSERT_EQ(chmod(file.toUtf8().constData(), 0666), 0);
        const bool root = geteuid() == 0;
        if (root) {
            // Hands the folder to uid 65534 so the child, running as that user, may change its
            // rights.
            ASSERT_EQ(chown(folder.toUtf8().constData(), 65534, 65534), 0);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (root && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(100);
            QString message;
            int code = SQLITE_OK;
            Database db;
            try {
                // Exit codes 101 and 102 mark a failed chmod; for AtOpen the second chmod only
                // repeats 0555.
                if (when == When::AtOpen && chmod(folder.toUtf8().constData(), 0555) != 0)
                    _exit(101);
                db.open(file);
                if (chmod(folder.toUtf8().constData(), 0555) != 0)
                    _exit(102);
                // An insert needs a rollback journal beside the file, and a folder at 0555 cannot
                // hold one.
                db.exec(QStringLiteral("insert into workdialy(dialy_id) values(?)"), {500});
            } catch (const DbError& e) {
                message = QString::fromUtf8(e.what());
                code = e.code();
            }
            const QString named = QStringLiteral("データベースのフォルダー「%1」に書き込めません").arg(folder);
            // Exit 103 means nothing failed; any code other than READONLY is passed out as the
            // status.
            if (code != SQLITE_READONLY)
                _exit(code == SQLITE_OK ? 103 : code);
            // The message must start by naming the folder and must not blame the file's write
            // permission; otherwise the exit is 104.
            if (!message.startsWith(named) || message.contains(QStringLiteral("ファイルの書き込み権限")))
                _exit(104);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's error code (103: no error, 104: another message)";
        EXPECT_EQ(readFile(file), before);
        // The failed write left neither changed data nor a journal file behind.
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
        // Gives the folder back the rights the child took away.
        chmod(folder.toUtf8().constData(), 0755);
    }
}

}  // namespace
