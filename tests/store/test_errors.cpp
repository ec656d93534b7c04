// Bad database files and locations: each fails with the engine's error and a Japanese
// explanation, leaves the connection closed, and never damages what is there.

#include "database.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace daylo;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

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
            EXPECT_FALSE(db.isOpen());
            if (message)
                *message = QString::fromUtf8(e.what());
            return e.code();
        }
    }
};

TEST_F(BadDatabase, MissingFolderFailsAndCreatesNothing)
{
    QString message;
    EXPECT_EQ(openError(path("no/such/folder/dayloK5.db3"), &message), SQLITE_CANTOPEN);
    EXPECT_TRUE(message.startsWith(QStringLiteral("データベースファイルを開けません。")));
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST_F(BadDatabase, AFolderIsNotADatabase)
{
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
    EXPECT_EQ(readFile(path("notes.db3")), text);
}

TEST_F(BadDatabase, AReadOnlyFileIsRefusedAtOnce)
{
    {
        Database db;
        db.open(path("ro.db3"));
    }
    const QByteArray before = readFile(path("ro.db3"));
    ASSERT_TRUE(QFile::setPermissions(path("ro.db3"), QFile::ReadOwner | QFile::ReadGroup |
                                                          QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
    // Root may write anything: open the file in a child that runs as an ordinary user.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        QString message;
        const int code = openError(path("ro.db3"), &message);
        _exit(code == SQLITE_READONLY && message.contains(QStringLiteral("読み取り専用")) ? 0 : code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's error code";
    EXPECT_EQ(readFile(path("ro.db3")), before);
}

}  // namespace
