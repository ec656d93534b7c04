// The settings page's index section and the administrator's offer of the indexes.

#include "entry/entryhistory.h"
#include "entry/pickerqueries.h"
#include "entry/registration.h"
#include "store/indexes.h"
#include "windowfixture.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>

using namespace daylo;
using daylo::test::plainExec;

namespace {

class Indexes : public daylo::test::WindowTest {
protected:
    // Writes the connection file for dbPath, starts the window and logs in as row 1; the asserts
    // stop the test early unless start-up finished and the settings button is shown, which every
    // later click on it needs.
    void startAsAdministrator()
    {
        writeConnectionFile(dbPath);
        start();
        ASSERT_TRUE(window->startUpCompleted());
        loginRow(1);  // 000, no password asked with these settings
        ASSERT_TRUE(find<GradientButton>("settingsButton")->isVisible());
    }
    QStringList programIndexesInFile()
    {
        // Only names starting with daylo are counted, so the index a test creates under the
        // office's own name stays out; the sort by name lets two calls be compared as lists.
        return dbRows("select name from sqlite_master where type='index' and name like 'daylo_%' order by name");
    }
    // Enough report rows to count as a large file.
    void makeLarge()
    {
        // The recursive select numbers rows from 1000 to 1000 + kSuggestIndexRows, one more row
        // than kSuggestIndexRows (e.g. 5000 would give ids 1000..6000, 5001 rows); user ids cycle
        // through '000'..'006' by i % 7.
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
    click(find<GradientButton>("settingsButton"));
    // The count is read before anything changes, so each expected status text carries the file's
    // true number of reports.
    const QString rows = dbRows("select count(*) from workdialy").front();
    // office_own is left out of the snapshot because the test adds it midway; ordering by rowid
    // keeps the before and after lists comparable line by line.
    const QString schema = "select type, name, tbl_name, rootpage, sql from sqlite_master where name <> "
                           "'office_own' order by rowid";
    const QStringList schemaBefore = dbRows(schema);
    EXPECT_EQ(find<QLabel>("indexStatus")->text(), "日報 " + rows + " 件　索引: なし");
    EXPECT_FALSE(find<GradientButton>("dropIndexButton")->isEnabled());
    click(find<GradientButton>("createIndexButton"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // One index in the file for each name programIndexNames gives.
    EXPECT_EQ(programIndexesInFile().size(), programIndexNames().size());
    EXPECT_EQ(find<QLabel>("indexStatus")->text(), "日報 " + rows + " 件　索引: あり");
    EXPECT_FALSE(find<GradientButton>("createIndexButton")->isEnabled());
    // Added after creation and before the drop: the drop must remove only the program's own
    // indexes.
    plainExec(dbPath, "create index office_own on workdialy(notes)");  // the office's: never touched
    click(find<GradientButton>("dropIndexButton"));
    EXPECT_TRUE(programIndexesInFile().isEmpty());
    EXPECT_EQ(dbRows("select name from sqlite_master where name='office_own'"), QStringList({"office_own"}));
    EXPECT_EQ(dbRows(schema), schemaBefore);  // no statistics table left behind either
    EXPECT_EQ(find<QLabel>("indexStatus")->text(), "日報 " + rows + " 件　索引: なし");
}

TEST_F(Indexes, AnOfficeLockRefusesWithTheUsualMessageAndLeavesNothing)
{
    startAsAdministrator();
    click(find<GradientButton>("settingsButton"));
    shortBusyWait();
    sqlite3* office = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &office), SQLITE_OK);
    // begin immediate on a second connection holds the write lock, so the program's create cannot
    // write and must report the file as busy.
    ASSERT_EQ(sqlite3_exec(office, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    // Cleared just before the click, so the one message checked below comes from the create alone.
    dialogs->clear();
    click(find<GradientButton>("createIndexButton"));
    // The lock is released before the checks, so the queries below are not blocked by it.
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(office);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("他のプログラムが使用中")) << messages().front().toStdString();
    EXPECT_TRUE(programIndexesInFile().isEmpty());
    // integrity_check returns the single row ok for a sound file, showing the refused create left
    // nothing half written.
    EXPECT_EQ(dbRows("pragma integrity_check"), QStringList({"ok"}));
}

TEST_F(Indexes, ALargeFileIsOfferedTheIndexesOncePerRun)
{
    // Each case pairs the answer queued for the question with whether the indexes must then exist:
    // no leaves none, yes makes all of them.
    struct Case {
        int answer;
        bool made;
    } cases[] = {{mrNo, false}, {mrYes, true}};
    makeLarge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case starts from a file without the program's indexes, whatever the case before
        // made.
        for (const QString& name : programIndexNames())
            plainExec(dbPath, "drop index if exists " + name);
        // A new window is a new run, so the question is asked again in each case.
        closeWindow();
        dialogs->clear();
        dialogs->queueAnswer(c.answer);
        startAsAdministrator();
        EXPECT_EQ(messages(), QStringList({"データが多いため、索引を作成すると操作が速くなります。作成しますか？"}));
        EXPECT_EQ(programIndexesInFile().size(), c.made ? programIndexNames().size() : 0);
        // Logging in again in the same run asks no more.
        dialogs->clear();
        // A second login in the same window must not repeat the question.
        loginRow(1);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(Indexes, ASmallFileOrAWorkerIsNotAsked)
{
    startAsAdministrator();  // the sample rows only
    EXPECT_TRUE(messages().isEmpty());
    closeWindow();
    makeLarge();
    writeConnectionFile(dbPath);
    start();
    // Row 2 is a worker, who is not asked even with the large file.
    loginRow(2);  // a worker
    EXPECT_TRUE(messages().isEmpty());
}

// The texts of the statements a connection runs while it lives.
class StatementTrace {
public:
    // Registers ran for every statement this connection starts, with this object as its context;
    // the object must stay alive while the connection runs statements.
    explicit StatementTrace(sqlite3* db) : db_(db)
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementTrace::ran, this);
    }
    // A mask of 0 removes the callback, so no statement reaches a destroyed object.
    ~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    QStringList texts;

private:
    // With SQLITE_TRACE_STMT the third argument is the prepared statement; sqlite3_sql gives its
    // text as prepared, with parameters left as placeholders. SQLite ignores the return value.
    static int ran(unsigned, void* self, void* statement, void*)
    {
        static_cast<StatementTrace*>(self)->texts.append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }
    sqlite3* db_;
};

// The plan lines of a statement, as EXPLAIN QUERY PLAN tells them.
QStringList planOf(const QString& dbPath, const QString& sql)
{
    return daylo::test::plainQuery(dbPath, "explain query plan " + sql);
}

// Every read of the reports or the item lists the program does goes through one of its
// indexes (or the row id): never a scan of a whole table that grows with every report.
TEST_F(Indexes, EveryListQueryOfTheProgramUsesItsIndexes)
{
    // 40 workers over 500 days, 30 kinds, 300 contents, 500 jobs; 200 orders of items.
    plainExec(dbPath, "with recursive n(i) as (select 1000 union all select i + 1 from n where i < 21000) "
                      "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,"
                      "daykind) select i, printf('%03d', i % 40), date('2013-01-01', '+' || (i % 500) || ' days'), "
                      "(i % 24) || ':00:00', (i % 24) || ':30:00', 'J' || (i % 500), 'K' || (i % 30), "
                      "'C' || (i % 300), 0 from n");
    // 4000 item rows spread over orders 0..199, 20 per order.
    plainExec(dbPath, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
                      "insert into order_item(order_id,item_kind,item_name) select i % 200, 'IK' || (i % 20), "
                      "'IN' || i from n");
    Database db;
    db.open(dbPath);
    createProgramIndexes(db);
    // i % 40 == 7 and i % 500 == 7 together mean i % 1000 == 7, so user 007 on 2013-01-01 plus 7
    // days holds rows 1007, 2007, ... 20007: 20 reports.
    const QString user = "007", date = "2013-01-08", order = "17";  // rows 1007, 2007, ...
    struct Call {
        const char* what;
        std::function<void()> run;
    } calls[] = {
        {"day list", [&] { queryDayList(db, user, date); }},
        {"work kinds of each source",
         [&] {
             for (int source : {lsPastAll, lsPastUser, lsCustomer})
                 queryWorkKinds(db, source, user, order);
         }},
        {"work contents of each source, with and without a kind",
         [&] {
             for (int source : {lsPastAll, lsPastUser, lsCustomer}) {
                 queryWorkContents(db, source, user, order, QString());
                 // Both with no kind and with kind K7, so each branch of the query is planned.
                 queryWorkContents(db, source, user, order, "K7");
             }
         }},
        {"same start", [&] { hasEntryAt(db, user, date, "7:00:00"); }},
        {"same start and overlap", [&] { checkStoredTimes(db, user, date, "7:00:00", "8:00:00"); }},
        {"last work", [&] { ASSERT_TRUE(lastWorkOf(db, user).has_value()); }},
        {"recent work", [&] { ASSERT_FALSE(recentWorkOf(db, user).isEmpty()); }},
        {"where today's work ended", [&] { ASSERT_TRUE(latestEndOn(db, user, date).has_value()); }},
        {"a duration's place in the day", [&] { EXPECT_GT(durationStartHour(db, user, date), 0); }},
        {"next id of a registration",
         [&] { insertReportRow(db, ReportRow{user, date, "23:00:00", "23:30:00", "J1", "K1", "C1", "", {}}); }},
        {"deletion and its undo",
         [&] {
             // Takes the day's last row, puts it back, then deletes it for good, so taking,
             // restoring and deleting are all traced.
             const QueryResult day = queryDayList(db, user, date);
             ASSERT_FALSE(day.isEmpty());
             const ShownRow shown = shownRowOf(day, day.size() - 1);
             const std::optional<StoredRow> taken = takeReportRow(db, shown);
             ASSERT_TRUE(taken.has_value());
             restoreReportRow(db, *taken);
             const QueryResult again = queryDayList(db, user, date);
             EXPECT_EQ(deleteReportRow(db, shownRowOf(again, again.size() - 1)), 1);
         }},
    };
    // Only plan lines that read the reports or the items are judged; lines for other tables are
    // skipped.
    static const QRegularExpression growingTable("^(SCAN|SEARCH) (workdialy|order_item)\\b");
    static const QRegularExpression throughAnIndex(
        "^(SCAN|SEARCH) \\w+ USING (COVERING )?INDEX daylo_|^SEARCH workdialy USING INTEGER PRIMARY KEY");
    // The plan calls every max() a bare SEARCH, a whole scan too; only max() of the row id alone is
    // one step to the end of the table.
    static const QRegularExpression maxOfRowId("^select max\\(dialy_id\\) from workdialy;?$");
    // dialy_id must be the INTEGER primary key, the row id's alias, for the primary-key plan and
    // the max() shortcut to hold.
    ASSERT_EQ(dbRows("select pk, upper(type) from pragma_table_info('workdialy') where name='dialy_id'"),
              QStringList({"1|INTEGER"}));
    for (const Call& call : calls) {
        SCOPED_TRACE(call.what);
        // The texts are copied out before the trace ends in the block, so only the call's own
        // statements are planned.
        QStringList texts;
        {
            StatementTrace trace(db.handle());
            call.run();
            texts = trace.texts;
        }
        int reads = 0;
        for (const QString& sql : texts) {
            for (const QString& line : planOf(dbPath, sql)) {
                // EXPLAIN QUERY PLAN rows are id, parent, notused and detail; section 3 is the
                // detail text.
                const QString detail = line.section(u'|', 3);
                if (!growingTable.match(detail).hasMatch())
                    continue;
                ++reads;
                // A bare SEARCH workdialy passes only for max(dialy_id), which SQLite answers from
                // the table's end.
                const bool seek = detail == u"SEARCH workdialy" && maxOfRowId.match(sql).hasMatch();
                EXPECT_TRUE(seek || throughAnIndex.match(detail).hasMatch())
                    << detail.toStdString() << " in " << sql.toStdString();
            }
        }
        // A call that read neither table would otherwise pass without checking anything.
        EXPECT_GT(reads, 0) << "no read of the reports or items seen";
    }
}

}  // namespace
