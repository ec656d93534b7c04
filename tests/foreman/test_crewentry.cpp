// The crew's work entered once: judged per worker on an office-built file, priced exactly as
// each worker's own registration prices it, all rows or none, once, undone as a whole.

#include "foremanfixture.h"
#include "foreman/crewentry.h"
#include "foreman/foremantables.h"
#include "entry/entrysession.h"
#include "entry/reportdate.h"
#include "entry/reportsource.h"
#include "store/holidays.h"

#include <QFile>

using namespace daylo;

namespace {

const QDate kThursday(2015, 5, 7);
const QString kDate = QStringLiteral("2015/05/07");

class CrewEntry : public test::ForemanFile {
protected:
    // Times arrive as text hours and minutes, as a form holds them, 8:00 to 12:00 by default.
    CrewWork work(const QString& start = "8", const QString& end = "12")
    {
        CrewWork w;
        w.job = "J1";
        w.workKind = "施工";
        w.workContent = "足場組立";
        w.notes = "班で入力";
        w.startHour = start;
        w.startMinute = "00";
        w.endHour = end;
        w.endMinute = "00";
        return w;
    }
    QList<CrewMember> crew(const QStringList& absent = {})
    {
        QList<CrewMember> members;
        // 999 has no user_list row, so plans drop it. An absent worker still gets a line, just
        // unticked.
        for (const char* user : {"001", "002", "003", "004", "999"})
            members.append({QString::fromLatin1(user), absent.contains(QString::fromLatin1(user))});
        return members;
    }
    CrewBatch batchOf(const CrewPlan& plan)
    {
        // Prices with no holidays, as foreman 010 on tab1. An InputProblem fails the test and
        // yields an empty batch.
        auto priced = priceCrewBatch(plan, loadSettings(db_), {}, "010", "tab1");
        if (auto* problem = std::get_if<InputProblem>(&priced)) {
            ADD_FAILURE() << problem->message.toStdString();
            return {};
        }
        return std::get<CrewBatch>(priced);
    }
    const CrewLine* line(const CrewPlan& plan, const QString& user)
    {
        for (const CrewLine& l : plan.lines) {
            if (l.user == user)
                return &l;
        }
        return nullptr;
    }
    // Every column but the id of a worker's newest row, each as the engine quotes it.
    static QStringList newestRow(const QString& file, const QString& user)
    {
        // Leaving dialy_id out lets rows stored in two different files be compared, since each
        // file numbers its rows itself.
        return test::plainQuery(file, QStringLiteral("select quote(user_id),quote(work_date),quote(starttime),quote(endtime),"
                                                     "quote(wdata1),quote(wdata2),quote(wdata3),quote(w_tanka),quote(rtime),"
                                                     "quote(atime),quote(ztime),quote(ntime),quote(mtime),quote(ktime),"
                                                     "quote(daykind),quote(r_tanka),quote(z_tanka),quote(n_tanka),"
                                                     "quote(m_tanka),quote(notes) from workdialy where user_id='%1' "
                                                     "order by dialy_id desc limit 1")
                                          .arg(user));
    }
};

TEST_F(CrewEntry, EachWorkerJudgedOnTheirOwnRows)
{
    // 001's 9:00 to 10:00 falls inside the crew's 8:00 to 12:00, so it overlaps. 002's 8:00 to
    // 8:30 both overlaps and starts at the same 8:00.
    officeRow("001", kDate, "9:00:00", "10:00:00");
    officeRow("002", kDate, "8:00:00", "8:30:00");
    // Approving 003's empty day leaves that line unticked, carrying the approval and the
    // approver's name.
    ASSERT_TRUE(approveDays(db_, {readDay(db_, {"003", kDate})}, "010", "tab1").stored);
    const SystemSettings settings = loadSettings(db_);
    CrewPlan plan = planCrewEntry(db_, settings, {}, kThursday, work(), crew({"004"}));
    ASSERT_EQ(plan.lines.size(), 4);  // 999 is in no user list
    struct Expect {
        const char* user;
        int rate;
        bool ticked, overlap, sameStart, approved;
    } expected[] = {{"001", 1800, true, true, false, false},
                    {"002", 2050, true, true, true, false},
                    {"003", 1650, false, false, false, true},
                    {"004", 1700, false, false, false, false}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.user);
        const CrewLine* l = line(plan, e.user);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->rate, Decimal::fromInt(e.rate));
        EXPECT_EQ(l->ticked, e.ticked);
        EXPECT_EQ(l->overlap, e.overlap);
        EXPECT_EQ(l->sameStart, e.sameStart);
        EXPECT_EQ(l->approval.has_value(), e.approved);
        EXPECT_FALSE(l->holiday);
    }
    EXPECT_EQ(line(plan, "003")->approval->approverName, "班長 田中");
    // 001 starts when their own row ends: touching is no overlap.
    CrewLine& sato = plan.lines[0];
    // The line for 001 comes first. Starting at 10 touches the end of their 10:00 row, and once
    // judgeCrewLine recomputes the flags this is no overlap.
    sato.startHour = "10";
    judgeCrewLine(db_, plan, sato);
    EXPECT_FALSE(sato.overlap);
    // The Sunday is a holiday without any list, while a weekday is one only when its holidayKey is
    // passed in.
    EXPECT_TRUE(planCrewEntry(db_, settings, {}, QDate(2015, 5, 10), work(), crew()).lines[0].holiday);
    EXPECT_TRUE(planCrewEntry(db_, settings, {holidayKey(QDate(2015, 5, 6))}, QDate(2015, 5, 6), work(), crew()).lines[0].holiday);
}

TEST_F(CrewEntry, PricedExactlyAsEachWorkersOwnRegistration)
{
    struct Case {
        const char* what;
        QDate date;
        const char* title;  // options after the usual ones
    } cases[] = {{"a weekday", kThursday, ""},
                 {"a Sunday", QDate(2015, 5, 10), ""},
                 {"a weekday, durations", kThursday, "[Admin_Opt5]=True\r\n"},
                 {"the base rate", kThursday, "[Admin_Opt3]=0\r\n"}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the usual options plus its own appended lines, so the variation is the
        // only difference between rounds.
        exec(QStringLiteral("update text_conf set notes='%1' where kind='Title'")
                 .arg(QString::fromUtf8(test::kForemanTitle) + QString::fromUtf8(c.title)));
        // Rows from earlier rounds stay. This one gives 002 a row on the case's date before either
        // path stores anything.
        officeRow("002", reportDateText(c.date), "1:00:00", "1:00:00");  // a day with a row already
        const SystemSettings settings = loadSettings(db_);
        // Both an end and a duration are filled in, so the same work serves whichever entry mode
        // the settings choose.
        CrewWork w = work("7", "11");
        w.durationMode = settings.durationEntry;
        w.startMinute = "30";
        w.durationHours = "3";
        w.durationMinutes = "45";
        const CrewPlan plan = planCrewEntry(db_, settings, {}, c.date, w, crew({"004"}));
        // Copying the file before the batch is stored gives the single-worker path the same
        // starting rows, and round keeps each copy's name apart.
        const QString own = path(QStringLiteral("own%1.db3").arg(++round));
        ASSERT_TRUE(QFile::copy(dbPath_, own));
        ASSERT_EQ(storeCrewBatch(db_, batchOf(plan)).outcome, CrewStored::Outcome::Stored);

        Database ownFile;
        ownFile.open(own);
        DatabaseSource source(ownFile);
        EntrySession session(source);
        session.setOfficeSettings(settings, {});
        session.setReportDate(c.date);
        // 004 was marked absent, so only 001 to 003 are compared.
        for (const char* user : {"001", "002", "003"}) {
            // The rate is read from the copy as text, just as user_list holds it, and converted
            // with userRateOf for the login.
            const QString rate = test::plainQuery(own, QStringLiteral("select w_gtanka from user_list where user_id='%1'")
                                                           .arg(QString::fromLatin1(user)))
                                     .value(0);
            session.logIn(Worker{QString::fromLatin1(user), QString(), QString(), userRateOf(rate)});
            EntryInput in{w.durationMode, "7", "30", "11", "00", "3", "45", "J1", "施工", "足場組立", "仕事番号",
                          "作業種別", "作業内容"};
            auto prepared = session.prepareEntry(in, "班で入力");
            ASSERT_TRUE(std::holds_alternative<PreparedEntry>(prepared));
            session.storeEntry(std::get<PreparedEntry>(prepared));
            // Each worker's own entry on the copy must match the batch's row for them, column by
            // quoted column.
            EXPECT_EQ(newestRow(dbPath_, QString::fromLatin1(user)), newestRow(own, QString::fromLatin1(user))) << user;
        }
    }
}

TEST_F(CrewEntry, AllRowsOrNoneOnceAndUndoneAsAWhole)
{
    // Nobody is absent, so the batch holds four rows: every listed worker, without 999.
    const CrewPlan plan = planCrewEntry(db_, loadSettings(db_), {}, kThursday, work(), crew());
    const CrewBatch batch = batchOf(plan);
    ASSERT_EQ(batch.rows.size(), 4);
    // The engine refuses the third worker's row: nothing of the batch stays.
    exec("create trigger refuse before insert on workdialy when new.user_id='003' begin select raise(abort, 'full'); end");
    EXPECT_THROW(storeCrewBatch(db_, batch), DbError);
    // Nothing remains, neither the rows inserted before 003's nor the daylo_crew tables.
    EXPECT_EQ(rows("select count(*) from workdialy"), QStringList({"0"}));
    EXPECT_EQ(rows("select count(*) from sqlite_master where name like 'daylo_crew%'"), QStringList({"0"}));
    exec("drop trigger refuse");

    // Stored after the trigger is gone: the earlier failure left no mark that would make this a
    // repeat.
    const CrewStored stored = storeCrewBatch(db_, batch);
    ASSERT_EQ(stored.outcome, CrewStored::Outcome::Stored);
    ASSERT_EQ(stored.ids.size(), 4);
    // Sent again (a tablet that did not hear the answer): stored once.
    const CrewStored again = storeCrewBatch(db_, batch, ApprovedDays::StoreAnyway);
    EXPECT_EQ(again.outcome, CrewStored::Outcome::AlreadyStored);
    EXPECT_EQ(again.ids, stored.ids);
    // Every row carries its own worker's rate from user_list, not one shared rate.
    EXPECT_EQ(rows("select user_id, starttime, w_tanka from workdialy order by dialy_id"),
              QStringList({"001|8:00:00|1800", "002|8:00:00|2050", "003|8:00:00|1650", "004|8:00:00|1700"}));
    EXPECT_EQ(rows("select count(distinct batch_id), min(entered_by), min(tablet) from daylo_crew_entry"),
              QStringList({"1|010|tab1"}));
    // Origins are keyed by row id, so 002's text is looked up with the id its row was stored
    // under.
    const auto origins = crewEntryOrigins(db_, {"002", kDate});
    ASSERT_EQ(origins.size(), 1);
    EXPECT_EQ(crewOriginText(origins.value(stored.ids[1])), QCoreApplication::translate("Foreman", "班長 %1が入力").arg("班長 田中"));

    // Meanwhile the office moves one row, and deletes another whose id then comes back with
    // a row of its own for the same worker, date and start.
    exec(QStringLiteral("update workdialy set starttime='8:30:00' where dialy_id=%1").arg(stored.ids[2]));
    // The moved row is 003's and the deleted one 004's; the batch's rows have ids in the order of
    // the workers.
    exec(QStringLiteral("delete from workdialy where dialy_id=%1").arg(stored.ids[3]));
    // 004's deleted row had the top id, so this office row takes that id back, as the assert
    // confirms. It must still not count as entered by the crew.
    officeRow("004", kDate, "8:00:00", "12:00:00", "片付け");
    ASSERT_EQ(topId(), stored.ids[3]);
    EXPECT_TRUE(crewEntryOrigins(db_, {"004", kDate}).isEmpty());
    EXPECT_EQ(crewEntryOrigins(db_, {"001", kDate}).size(), 1);
    // The undo takes the rows as they were stored and leaves the others.
    EXPECT_EQ(undoCrewBatch(db_, batch.id), 2);
    // Only 001's and 002's rows, still as they were stored, are removed, and the count of 2 says
    // so.
    EXPECT_EQ(rows("select user_id, starttime, wdata3 from workdialy order by dialy_id"),
              QStringList({"003|8:30:00|足場組立", "004|8:00:00|片付け"}));
    // Every entry is marked undone, including the two whose rows were no longer as stored.
    EXPECT_EQ(rows("select count(*), count(undone_at) from daylo_crew_entry"), QStringList({"4|4"}));
    EXPECT_EQ(undoCrewBatch(db_, batch.id), 0);
    EXPECT_TRUE(crewEntryOrigins(db_, {"001", kDate}).isEmpty());
    // Undone, the batch arriving again from an outbox is still not stored.
    EXPECT_EQ(storeCrewBatch(db_, batch, ApprovedDays::StoreAnyway).outcome, CrewStored::Outcome::AlreadyStored);
    // An undone batch stays known, so a resend from an outbox stores nothing and the two
    // office-kept rows remain.
    EXPECT_EQ(rows("select count(*) from workdialy"), QStringList({"2"}));
}

TEST_F(CrewEntry, ABatchIsOneOutboxActionThatComesBackWhole)
{
    exec(QStringLiteral("update text_conf set notes='%1' where kind='Title'")
             .arg(QString::fromUtf8(test::kForemanTitle) + "[Admin_Opt5]=True\r\n"));
    CrewWork w = work();
    w.durationMode = true;
    w.durationHours = "2";
    w.durationMinutes = "15";
    // A quote, a comma and a newline in the notes exercise the payload's escaping.
    w.notes = "引用\"と,改行\n";
    const CrewBatch batch = batchOf(planCrewEntry(db_, loadSettings(db_), {}, kThursday, w, crew({"004"})));
    ASSERT_EQ(batch.rows.size(), 3);
    // Makes the round trip a batch takes through a tablet's outbox.
    const auto back = crewBatchFromPayload(crewBatchPayload(batch));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, batch.id);
    EXPECT_EQ(back->foreman, "010");
    EXPECT_TRUE(back->atPseudoStart);
    ASSERT_EQ(back->rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const ReportRow &a = batch.rows[i], &b = back->rows[i];
        EXPECT_EQ(QStringList({a.user, a.date, a.job, a.notes, a.figures.w_tanka, a.figures.atime, a.figures.r_tanka, a.figures.m_tanka}),
                  QStringList({b.user, b.date, b.job, b.notes, b.figures.w_tanka, b.figures.atime, b.figures.r_tanka, b.figures.m_tanka}));
    }
    EXPECT_EQ(storeCrewBatch(db_, *back).outcome, CrewStored::Outcome::Stored);
    // In duration mode the batch is marked as stored at a pseudo start: 002's row starts at
    // 1:00:00 and carries the 2:15:00 duration in atime.
    EXPECT_EQ(rows("select starttime, atime from workdialy where user_id='002'"), QStringList({"1:00:00|2:15:00"}));
    // Empty text, an array, an empty batch id and a row with too few fields are each rejected.
    for (const char* bad : {"", "[]", "{\"batch\":\"\"}", "{\"batch\":\"x\",\"rows\":[[\"1\"]]}"})
        EXPECT_FALSE(crewBatchFromPayload(bad)) << bad;
}

TEST_F(CrewEntry, AnApprovedDayRefusesTheBatchAtTheTabletAndTakesItFromTheOutbox)
{
    CrewPlan plan = planCrewEntry(db_, loadSettings(db_), {}, kThursday, work(), crew());
    const CrewBatch batch = batchOf(plan);
    // Another tablet approves 002's day after the plan was made.
    ASSERT_TRUE(approveDays(db_, {readDay(db_, {"002", kDate})}, "010", "tab2").stored);
    // 002's empty day was approved by another tablet after the plan was made. Without StoreAnyway
    // the whole batch is refused, naming that day and its approver, and no row is stored.
    const CrewStored refused = storeCrewBatch(db_, batch);
    EXPECT_EQ(refused.outcome, CrewStored::Outcome::Refused);
    EXPECT_EQ(refused.approvedDays, QList<WorkerDay>({{"002", kDate}}));
    EXPECT_TRUE(refused.message.contains("班長 田中"));
    EXPECT_EQ(rows("select count(*) from workdialy"), QStringList({"0"}));

    // A resend from an outbox stores all four rows anyway, after which 002's day reads as changed
    // after approval.
    const CrewStored fromOutbox = storeCrewBatch(db_, batch, ApprovedDays::StoreAnyway);
    EXPECT_EQ(fromOutbox.outcome, CrewStored::Outcome::Stored);
    EXPECT_EQ(rows("select count(*) from workdialy"), QStringList({"4"}));
    EXPECT_EQ(approvalState(db_, {"002", kDate}).state, ApprovalState::ChangedAfterApproval);
    // The undo is refused with -1. Because one of the batch's days is approved, none of its rows
    // is removed, as the unchanged count shows.
    EXPECT_EQ(undoCrewBatch(db_, batch.id), -1);  // an approved day's row stays
    EXPECT_EQ(rows("select count(*) from workdialy"), QStringList({"4"}));

    // Nobody ticked, or a worker's times missing: told, nothing priced.
    for (CrewLine& l : plan.lines)
        l.ticked = false;
    // A plan with no ticked line yields an InputProblem instead of a batch.
    EXPECT_TRUE(std::holds_alternative<InputProblem>(priceCrewBatch(plan, loadSettings(db_), {}, "010", "tab1")));
    // The line at index 1 is 002's. With its end hour cleared, the problem message starts with
    // that worker's name.
    plan.lines[1].ticked = true;
    plan.lines[1].endHour.clear();
    const auto missing = priceCrewBatch(plan, loadSettings(db_), {}, "010", "tab1");
    ASSERT_TRUE(std::holds_alternative<InputProblem>(missing));
    EXPECT_TRUE(std::get<InputProblem>(missing).message.startsWith("Nguyễn Văn An"));
}

}  // namespace
