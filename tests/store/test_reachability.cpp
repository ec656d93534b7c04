// What the engine's errors say about reaching the shared file: its folder gone means the
// share dropped, whatever code the engine gave; a busy file is there.

#include "store/reachability.h"

#include "testutil.h"

#include <QDir>

#include <sqlite3.h>

using namespace daylo;

namespace {

class Reachability : public daylo::test::TempEnvironment {};

TEST_F(Reachability, AMissingFolderIsUnreachableAndABusyFileIsNot)
{
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("share")));
    const QString present = path(QStringLiteral("share/site.db3"));
    const QString gone = path(QStringLiteral("away/site.db3"));
    struct Case {
        int code;
        const QString& file;
        bool unreachable;
    } cases[] = {
        // Codes that say nothing of the file: its folder decides.
        {SQLITE_ERROR, gone, true},      {SQLITE_ERROR, present, false},
        {SQLITE_READONLY, gone, true},   {SQLITE_READONLY, present, false},
        {SQLITE_CORRUPT, gone, true},    {SQLITE_CORRUPT, present, false},
        {SQLITE_CANTOPEN, present, true}, {SQLITE_IOERR, present, true},
        {SQLITE_BUSY, gone, false},      {SQLITE_LOCKED, gone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.file.toStdString());
        EXPECT_EQ(meansUnreachable(DbError(c.code, QStringLiteral("engine")), c.file), c.unreachable);
    }
}

}  // namespace
