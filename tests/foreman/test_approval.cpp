// A day approved as it was seen: stored only when the day read again under the lock is what
// was seen, every later change seen (the office's edits included), reopenings and history.

#include "foremanfixture.h"
#include "foreman/approval.h"
#include "foreman/crewentry.h"
#include "foreman/foremantables.h"

#include <functional>

using namespace daylo;

namespace {

const QString kDate = QStringLiteral("2015/05/07");
const QString kForeman = QStringLiteral("010");

class Approvals : public test::ForemanFile {
protected:
    void SetUp() override
    {
        test::ForemanFile::SetUp();
        // Every test starts from the three rows startAgain makes, with no daylo_ tables or views.
        startAgain();
    }
    // The same office rows and none of the program's objects.
    void startAgain()
    {
        // The escape makes the underscore literal, since '_' in LIKE matches any one character.
        // Dropping every daylo_ table and view removes the approvals the program added, while the
        // office's own tables stay.
        for (const QString& row : rows("select type, name from sqlite_master where name like 'daylo\\_%' escape '\\' "
                                       "and type in ('table','view')"))
            exec(QStringLiteral("drop %1 %2").arg(row.section(u'|', 0, 0), row.section(u'|', 1, 1)));
        // Emptying workdialy first restarts officeRow's ids, so 001's day holds ids 1 and 2 and
        // worker 002 holds id 3, which the id-reuse case relies on.
        exec("delete from workdialy");
        officeRow("001", kDate, "8:00:00", "12:00:00");
        officeRow("001", kDate, "13:00:00", "17:00:00", "片付け");
        officeRow("002", kDate, "8:00:00", "17:00:00");
    }
public:
    // Reads each day's snapshot first and then approves them all in one call as foreman 010.
    // Nothing changes between the look and the approval unless a test makes it change.
    ApprovalResult approve(const QList<WorkerDay>& days, const QString& tablet = QStringLiteral("tab1"))
    {
        QList<DaySnapshot> seen;
        for (const WorkerDay& d : days)
            seen << readDay(db_, d);
        return approveDays(db_, seen, kForeman, tablet);
    }
    // The view's word, as the office reads it.
    QStringList viewed(const WorkerDay& d)
    {
        // Each result row reads state|changed_after_approval, e.g. "approved|1" once the day
        // changed after it was approved.
        return rows(QStringLiteral("select state, changed_after_approval from daylo_v_day_status where user_id='%1' "
                                   "and work_date='%2'")
                        .arg(d.user, d.date));
    }
    const WorkerDay day{QStringLiteral("001"), kDate};
};

TEST_F(Approvals, EveryChangeAfterApprovalIsSeenAndNothingElse)
{
    // Each case approves the day, then something happens to the file.
    struct Case {
        const char* what;
        std::function<void(Approvals&)> change;
        // Whether approvalState must then report ChangedAfterApproval. Rewriting a value
        // unchanged, rows of another worker or date, and daykind 10 rows must not count as
        // changes.
        bool changed;
    } cases[] = {
        {"nothing", [](Approvals&) {}, false},
        {"the office updates a value", [](Approvals& t) { t.exec("update workdialy set wdata3='別作業' where dialy_id=1"); }, true},
        {"the office writes the same value again", [](Approvals& t) { t.exec("update workdialy set wdata3=wdata3"); }, false},
        {"the office deletes a row", [](Approvals& t) { t.exec("delete from workdialy where dialy_id=1"); }, true},
        {"the office inserts a row", [](Approvals& t) { t.officeRow("001", kDate, "17:00:00", "18:00:00"); }, true},
        {"a value's type changes, not its text",
         [](Approvals& t) { t.exec("update workdialy set notes=cast(notes as blob) where dialy_id=2"); }, true},
        {"a time stored as a number", [](Approvals& t) { t.exec("update workdialy set atime=0 where dialy_id=2"); }, true},
        {"a deleted top id reused by another row of the day",
         [](Approvals& t) {
             // Deleting id 3 first leaves 1 as the largest id once 2 is gone, so the new row gets
             // id 2 back with a later end. The change must be seen even though the set of ids is
             // the same.
             t.exec("delete from workdialy where dialy_id=3");  // another worker's top row
             t.exec("delete from workdialy where dialy_id=2");
             t.officeRow("001", kDate, "13:00:00", "17:30:00", "片付け");
         }, true},
        {"a row of another worker or date", [](Approvals& t) { t.officeRow("001", "2015/05/08", "8:00:00", "9:00:00"); t.officeRow("002", kDate, "17:00:00", "18:00:00"); }, false},
        {"a row that is no report row (daykind 10)",
         [](Approvals& t) { t.exec("insert into workdialy(dialy_id,user_id,work_date,starttime,daykind) values(99,'001','2015/05/07','7:00:00',10)"); }, false},
        {"an entry from a tablet's outbox reaching the approved day",
         [](Approvals& t) {
             ReportRow row{QStringLiteral("001"), kDate, QStringLiteral("17:00:00"), QStringLiteral("18:00:00"),
                           QStringLiteral("J1"), QStringLiteral("施工"), QStringLiteral("養生"), QString(), {}};
             // Goes through the program's own insert rather than the office's connection, and
             // still has to mark the approved day changed.
             insertReportRow(t.db(), row);  // stored, never dropped
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarting for each case keeps one case's approval or change from leaking into the next.
        startAgain();
        const ApprovalResult result = approve({day});
        ASSERT_TRUE(result.stored);
        ASSERT_EQ(approvalState(db_, day).state, ApprovalState::Approved);
        const int before = int(rows("select count(*) from workdialy").value(0).toInt());
        c.change(*this);
        EXPECT_EQ(approvalState(db_, day).state,
                  c.changed ? ApprovalState::ChangedAfterApproval : ApprovalState::Approved);
        EXPECT_EQ(viewed(day), QStringList({c.changed ? "approved|1" : "approved|0"}));
        // The most any case removes is two rows, in the id-reuse case, so a larger drop would mean
        // rows vanished beyond what the case did.
        EXPECT_GE(rows("select count(*) from workdialy").value(0).toInt(), before - 2);
        // The approval stands until it is reopened: a write from a tablet is still refused.
        EXPECT_TRUE(db_.inWriteTransaction([&] { return approvalOfUnlocked(db_, day).has_value(); }));
        // Approved again as it is now, it reads as approved.
        ASSERT_TRUE(approve({day}).stored);
        // Approving the day afresh as it now stands clears the changed flag in the view.
        EXPECT_EQ(viewed(day), QStringList({"approved|0"}));
    }
}

TEST_F(Approvals, StoredOnlyWhenTheDayIsWhatWasSeen)
{
    // A second connection to the same file plays the other tablet.
    Database otherTablet;
    otherTablet.open(dbPath_);
    const DaySnapshot seen = readDay(db_, day);
    ASSERT_EQ(seen.rowTexts.size(), 2);
    // Another tablet stores an entry of the worker between the look and the approval.
    insertReportRow(otherTablet, ReportRow{day.user, kDate, QStringLiteral("18:00:00"), QStringLiteral("19:00:00"),
                                           QStringLiteral("J1"), QStringLiteral("施工"), QStringLiteral("x"), QString(), {}});
    // 001's look is stale while 002's is fresh. The approval is still refused as a whole, and only
    // 001's day is reported as changed.
    const ApprovalResult result = approveDays(db_, {seen, readDay(db_, {QStringLiteral("002"), kDate})}, kForeman,
                                              QStringLiteral("tab1"));
    EXPECT_FALSE(result.stored);
    ASSERT_EQ(result.changed.size(), 1);
    EXPECT_EQ(result.changed[0].day, day);
    EXPECT_EQ(result.changed[0].rowTexts.size(), 3);  // the day as it is now, to be shown
    // When nothing is stored, not even the approval tables are created.
    EXPECT_EQ(rows("select count(*) from sqlite_master where name like 'daylo_day%'"), QStringList({"0"}));
    EXPECT_EQ(approvalState(db_, {QStringLiteral("002"), kDate}).state, ApprovalState::None);

    // Two tablets approving the same day together keep one approval, the first.
    const DaySnapshot again = readDay(db_, day);
    // otherTablet approves first as 004 on tab2. db_'s later approval of the same snapshot still
    // reports stored, but it approves nothing new and names the earlier approver, whose name comes
    // from user_list.
    ASSERT_TRUE(approveDays(otherTablet, {again}, QStringLiteral("004"), QStringLiteral("tab2")).stored);
    const ApprovalResult second = approveDays(db_, {again}, kForeman, QStringLiteral("tab1"));
    EXPECT_TRUE(second.stored);
    EXPECT_TRUE(second.approved.isEmpty());
    ASSERT_EQ(second.alreadyApproved.size(), 1);
    EXPECT_EQ(second.alreadyApproved[0].second.approvedBy, "004");
    EXPECT_EQ(second.alreadyApproved[0].second.approverName, "鈴木");
    // Exactly one approval row remains: the first one.
    EXPECT_EQ(rows("select approved_by, tablet from daylo_day_approval"), QStringList({"004|tab2"}));
}

TEST_F(Approvals, AWeekOrACrewsDayInOneGoAllOrNone)
{
    QList<WorkerDay> week;
    // Runs for days 4 to 10, padded to two digits so each text matches the stored date form; only
    // day 7 has rows.
    for (int d = 4; d <= 10; ++d)  // an empty day means "no work" and is approved too
        week << WorkerDay{day.user, QStringLiteral("2015/05/%1").arg(d, 2, 10, QChar(u'0'))};
    QList<DaySnapshot> seen;
    for (const WorkerDay& d : week)
        seen << readDay(db_, d);
    // This row lands on a day already read, so the seven-day approval is refused whole and leaves
    // no approval tables behind.
    officeRow("001", "2015/05/09", "8:00:00", "9:00:00");  // changed after it was shown
    EXPECT_FALSE(approveDays(db_, seen, kForeman, QStringLiteral("tab1")).stored);
    EXPECT_EQ(rows("select count(*) from sqlite_master where name like 'daylo_day%'"), QStringList({"0"}));

    const ApprovalResult result = approve(week);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.approved, week);
    EXPECT_EQ(rows("select count(*), count(distinct work_date) from daylo_day_approval"), QStringList({"7|7"}));
    // Three row texts are kept: 001's two rows on day 7 plus the one just added on day 9. The
    // empty days keep none.
    EXPECT_EQ(rows("select count(*) from daylo_day_approval_rows"), QStringList({"3"}));
    EXPECT_EQ(approvalState(db_, {day.user, QStringLiteral("2015/05/04")}).state, ApprovalState::Approved);
    // Adding a row to a day that was approved empty still counts as a change.
    officeRow("001", "2015/05/04", "8:00:00", "9:00:00");
    EXPECT_EQ(approvalState(db_, {day.user, QStringLiteral("2015/05/04")}).state,
              ApprovalState::ChangedAfterApproval);

    // A crew's day: three workers on one date, with 003 having no rows at all. Both 002 and 003
    // then report a state.
    EXPECT_TRUE(approve({day, {QStringLiteral("002"), kDate}, {QStringLiteral("003"), kDate}}).stored);
    EXPECT_EQ(approvalStates(db_, {QStringLiteral("002"), QStringLiteral("003")}, kDate, kDate).size(), 2);
}

TEST_F(Approvals, TheTextsKeptAreTheEnginesQuoteOfEveryColumn)
{
    ASSERT_TRUE(approve({day}).stored);
    // Read independently: every column's quote() through a plain connection.
    const QStringList columns = rows("select name from pragma_table_info('workdialy')");
    // The count pins the workdialy layout, since every column appears in the expected texts.
    ASSERT_EQ(columns.size(), 21);
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QStringLiteral("quote(%1)").arg(c);
    // Each expected row is the id, then every column's quote() joined by commas; that is the form
    // row_text must match.
    const QStringList expected = rows(QStringLiteral("select dialy_id, %1 from workdialy where user_id='001' order by dialy_id")
                                          .arg(quoted.join(QStringLiteral("||','||"))));
    EXPECT_EQ(rows("select dialy_id, row_text from daylo_day_approval_rows order by dialy_id"), expected);
    EXPECT_TRUE(expected.value(0).startsWith("1|1,'001','2015/05/07','8:00:00'")) << expected.value(0).toStdString();
}

TEST_F(Approvals, ReopenedWithAReasonAndEverythingKept)
{
    // reopenDay hands back a message when it refuses and nothing when it reopens, and a day with
    // no approval is refused.
    EXPECT_EQ(reopenDay(db_, day, kForeman, QStringLiteral("tab1"), QStringLiteral("時間違い")),
              QCoreApplication::translate("Foreman", "この日は承認されていません。"));
    // Each 60-second clock step shows up as the next minute in the stamps checked below.
    clock_.set(test::testNow().addSecs(60));
    ASSERT_TRUE(approve({day}).stored);
    // A reason that is only a blank is refused.
    EXPECT_TRUE(reopenDay(db_, day, kForeman, QStringLiteral("tab1"), QStringLiteral(" ")));
    clock_.set(test::testNow().addSecs(120));
    // A different foreman on a different tablet may reopen the day, and that reopening is the one
    // recorded.
    EXPECT_FALSE(reopenDay(db_, day, QStringLiteral("004"), QStringLiteral("tab2"), QStringLiteral("時間違い")));
    EXPECT_EQ(approvalState(db_, day).state, ApprovalState::Reopened);
    EXPECT_EQ(approvalState(db_, day).reopenReason, "時間違い");
    // Once the day is reopened, a write no longer finds an approval inside its transaction.
    EXPECT_FALSE(db_.inWriteTransaction([&] { return approvalOfUnlocked(db_, day).has_value(); }));
    // A second reopening of a day already reopened is refused.
    EXPECT_TRUE(reopenDay(db_, day, kForeman, QStringLiteral("tab1"), QStringLiteral("時間違い")));  // not twice
    clock_.set(test::testNow().addSecs(180));
    // The new approval gets a row of its own, and approval 1 and its reopening stay as they were.
    ASSERT_TRUE(approve({day}, QStringLiteral("tab3")).stored);
    // Never overwritten: who, when, on which tablet.
    EXPECT_EQ(rows("select approval_id, approved_by, approved_at, tablet from daylo_day_approval order by approval_id"),
              QStringList({"1|010|2015-05-07 10:01:00|tab1", "2|010|2015-05-07 10:03:00|tab3"}));
    EXPECT_EQ(rows("select approval_id, reopened_by, reopened_at, tablet, reason from daylo_day_reopen"),
              QStringList({"1|004|2015-05-07 10:02:00|tab2|時間違い"}));
    EXPECT_EQ(viewed(day), QStringList({"approved|0"}));
}

TEST_F(Approvals, AWriteLearnsInItsOwnTransactionWhoApproved)
{
    ASSERT_TRUE(approve({day}).stored);
    // Called inside a write transaction, the place where a tablet's write would check it.
    const auto approval = db_.inWriteTransaction([&] { return approvalOfUnlocked(db_, day); });
    ASSERT_TRUE(approval);
    EXPECT_EQ(approval->approvedBy, "010");
    EXPECT_EQ(approval->approverName, "班長 田中");
    EXPECT_EQ(approvedDayMessage(*approval),
              QCoreApplication::translate("Foreman", "この日は%1さんが承認済みです。変更するには%1さんに差戻しを頼んでください。")
                  .arg("班長 田中"));
    // A day that was never approved yields nothing.
    EXPECT_FALSE(approvalOfUnlocked(db_, {day.user, QStringLiteral("2015/05/08")}));
}

}  // namespace
