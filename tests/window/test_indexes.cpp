// The settings page's index section and the administrator's offer of the indexes.

#include "indexes.h"
#include "windowfixture.h"

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;

namespace {

class Indexes : public daylo::test::WindowTest {
protected:
    void startAsAdministrator()
    {
        writeConnectionFile(dbPath);
        start();
        ASSERT_TRUE(window->startUpCompleted());
        loginRow(1);  // 000, no password asked with these settings
        ASSERT_TRUE(window->settingsButton->isVisible());
    }
    QStringList programIndexesInFile()
    {
        return dbRows("select name from sqlite_master where type='index' and name like 'daylo_%' order by name");
    }
    // Enough report rows to count as a large file.
    void makeLarge()
    {
        plainExec(dbPath, QStringLiteral("with recursive n(i) as (select 1000 union all select i + 1 from n "
                                         "where i < %1) insert into workdialy(dialy_id,user_id,work_date,"
                                         "starttime,wdata2,wdata3,daykind) select i, '00' || (i % 7), "
                                         "'2014/01/01', '8:00:00', 'K' || (i % 30), 'C' || (i % 300), 0 from n")
                                  .arg(1000 + kSuggestIndexRows));
    }
};

TEST_F(Indexes, TheSettingsPageCountsCreatesAndDrops)
{
    startAsAdministrator();
    click(window->settingsButton);
    SettingsPage* page = window->settingsPage;
    const QString rows = dbRows("select count(*) from workdialy").front();
    const QString schema = "select type, name, tbl_name, rootpage, sql from sqlite_master where name <> "
                           "'office_own' order by rowid";
    const QStringList schemaBefore = dbRows(schema);
    EXPECT_EQ(page->indexStatus->text(), "日報 " + rows + " 件　索引: なし");
    EXPECT_FALSE(page->dropIndexButton->isEnabled());
    click(page->createIndexButton);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(programIndexesInFile().size(), programIndexNames().size());
    EXPECT_EQ(page->indexStatus->text(), "日報 " + rows + " 件　索引: あり");
    EXPECT_FALSE(page->createIndexButton->isEnabled());
    plainExec(dbPath, "create index office_own on workdialy(notes)");  // the office's: never touched
    click(page->dropIndexButton);
    EXPECT_TRUE(programIndexesInFile().isEmpty());
    EXPECT_EQ(dbRows("select name from sqlite_master where name='office_own'"), QStringList({"office_own"}));
    EXPECT_EQ(dbRows(schema), schemaBefore);  // no statistics table left behind either
    EXPECT_EQ(page->indexStatus->text(), "日報 " + rows + " 件　索引: なし");
}

TEST_F(Indexes, AnOfficeLockRefusesWithTheUsualMessageAndLeavesNothing)
{
    startAsAdministrator();
    click(window->settingsButton);
    sqlite3_busy_timeout(data->handle(), 20);
    sqlite3* office = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &office), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(office, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs->clear();
    click(window->settingsPage->createIndexButton);
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(office);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("他のプログラムが使用中")) << messages().front().toStdString();
    EXPECT_TRUE(programIndexesInFile().isEmpty());
    EXPECT_EQ(dbRows("pragma integrity_check"), QStringList({"ok"}));
}

TEST_F(Indexes, ALargeFileIsOfferedTheIndexesOncePerRun)
{
    struct Case {
        int answer;
        bool made;
    } cases[] = {{mrNo, false}, {mrYes, true}};
    makeLarge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        for (const QString& name : programIndexNames())
            plainExec(dbPath, "drop index if exists " + name);
        window.reset();
        dialogs->clear();
        dialogs->queueAnswer(c.answer);
        startAsAdministrator();
        EXPECT_EQ(messages(), QStringList({"データが多いため、索引を作成すると操作が速くなります。作成しますか？"}));
        EXPECT_EQ(programIndexesInFile().size(), c.made ? programIndexNames().size() : 0);
        // Logging in again in the same run asks no more.
        dialogs->clear();
        loginRow(1);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(Indexes, ASmallFileOrAWorkerIsNotAsked)
{
    startAsAdministrator();  // the sample rows only
    EXPECT_TRUE(messages().isEmpty());
    window.reset();
    makeLarge();
    writeConnectionFile(dbPath);
    start();
    loginRow(2);  // a worker
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
