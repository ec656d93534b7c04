// The program's indexes leave the office's file as they found it: after making and dropping
// them, the schema and the statistics are what they were.

#include "store/database.h"
#include "store/indexes.h"
#include "testutil.h"

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;

namespace {

class IndexStatistics : public daylo::test::FreshDatabase {
  protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        // Enough rows for statistics: 40 users, 12 kinds, 60 contents.
        plainExec(
            dbPath_,
            "with recursive n(i) as (select 1000 union all select i + 1 from n where i < 3000) "
            "insert into "
            "workdialy(dialy_id,user_id,work_date,starttime,wdata2,wdata3,daykind,notes) "
            "select i, printf('%03d', i % 40), '2014/01/' || (1 + i % 28), '8:00:00', 'K' || (i % "
            "12), "
            "'C' || (i % 60), 0, 'N' || (i % 5) from n");
    }
    // Every row of sqlite_master as stored, in its order.
    QStringList schema() {
        return plainQuery(
            dbPath_,
            "select type, name, tbl_name, rootpage, sql from sqlite_master order by rowid");
    }
    // Whether there is a sqlite_stat1, and its rows as stored.
    QStringList statistics() {
        if (plainQuery(dbPath_, "select count(*) from sqlite_master where name='sqlite_stat1'") ==
            QStringList({"0"}))
            return {"no sqlite_stat1"};
        return QStringList({"sqlite_stat1"}) +
               plainQuery(dbPath_, "select rowid, tbl, idx, stat from sqlite_stat1 order by rowid");
    }
};

TEST_F(IndexStatistics, CreateThenDropLeavesSchemaAndStatisticsAsTheyWere) {
    struct Case {
        const char* start;
        const char* office;  // what the office program did to the file before
    } cases[] = {
        {"no statistics table", "select 1"},
        {"statistics of an office index on the reports",
         "create index office_notes on workdialy(notes); analyze office_notes"},
        {"statistics of every office table",
         "create index office_notes on workdialy(notes); create index office_names on "
         "user_list(user_name); analyze"},
        {"an empty statistics table of the office", "create table empty(a); analyze empty"},
    };
    const QString pristine = dbPath_ + ".pristine";
    db_.close();
    ASSERT_TRUE(QFile::copy(dbPath_, pristine));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        QFile::remove(dbPath_);
        ASSERT_TRUE(QFile::copy(pristine, dbPath_));
        plainExec(dbPath_, c.office);
        const QStringList schemaBefore = schema();
        const QStringList statisticsBefore = statistics();
        db_.open(dbPath_);
        createProgramIndexes(db_);
        createProgramIndexes(db_);  // a second time changes nothing
        // The statistics that make the lists fast are there while the indexes are.
        EXPECT_EQ(plainQuery(dbPath_, "select count(*) from sqlite_stat1 where idx like 'daylo_%'"),
                  QStringList({QString::number(programIndexNames().size())}));
        dropProgramIndexes(db_);
        db_.close();
        EXPECT_EQ(schema(), schemaBefore);
        EXPECT_EQ(statistics(), statisticsBefore);
        EXPECT_EQ(plainQuery(dbPath_, "pragma integrity_check"), QStringList({"ok"}));
    }
}

// An ANALYZE of the whole file by the office, while the program's indexes are there, makes the
// statistics the office's: dropping the indexes keeps the table and the office's rows.
TEST_F(IndexStatistics, AnOfficeAnalyzeMeanwhileKeepsTheTable) {
    plainExec(dbPath_, "create index office_notes on workdialy(notes)");
    createProgramIndexes(db_);
    plainExec(dbPath_, "analyze");
    dropProgramIndexes(db_);
    EXPECT_EQ(
        plainQuery(dbPath_, "select tbl, idx from sqlite_stat1 where tbl='workdialy' order by idx"),
        QStringList({"workdialy|office_notes"}));
    EXPECT_EQ(plainQuery(
                  dbPath_,
                  "select count(*) from sqlite_stat1 where idx like 'daylo%' or tbl like 'daylo%'"),
              QStringList({"0"}));
}

}  // namespace
