// What 「前回と同じ」 repeats on a tablet whose entries wait to be sent: the entry the worker
// stored last, whether it waits on the tablet or came from the office's file.

#include "entry/entryhistory.h"
#include "entry/localstore.h"

#include "testutil.h"

using namespace daylo;

namespace {

class RepeatOnTablet : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        store_.open(LocalStore::pathIn(root()));
        store_.belongTo(path(QStringLiteral("site.db3")));
        // Rows read from the office's file earlier, under its high ids.
        for (const auto& [id, job] : {std::pair{70, "OLD70"}, std::pair{71, "OLD71"}}) {
            store_.db().exec(QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,"
                                            "wdata1,wdata2,wdata3,daykind) values(?,'003','2015/05/07',"
                                            "'9:00:00','10:00:00',?,'K','C',0);"),
                             {id, QString::fromLatin1(job)});
        }
    }
    void queue(const char* job)
    {
        ReportRow row;
        row.user = QStringLiteral("003");
        row.date = QStringLiteral("2015/05/07");
        row.start = row.end = QStringLiteral("9:00:00");
        row.job = QString::fromLatin1(job);
        row.workKind = QStringLiteral("K");
        row.workContent = QStringLiteral("C");
        store_.queueInsert(row, false);
    }
    LocalStore store_;
};

TEST_F(RepeatOnTablet, TheEntryStoredLastIsRepeatedWhereverItWaits)
{
    ASSERT_EQ(lastWorkOf(store_.db(), "003")->job, "OLD71");
    queue("NEW1");
    EXPECT_EQ(lastWorkOf(store_.db(), "003")->job, "NEW1");
    queue("NEW2");
    EXPECT_EQ(lastWorkOf(store_.db(), "003")->job, "NEW2");

    // The recent choices of one date and start, newest first.
    QStringList jobs;
    for (const WorkChoice& choice : recentWorkOf(store_.db(), "003"))
        jobs << choice.job;
    EXPECT_EQ(jobs, QStringList({"NEW2", "NEW1", "OLD71", "OLD70"}));
}

}  // namespace
