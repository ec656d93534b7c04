// Who has not entered: the scope's workers by the last seven dates, hours or none, the
// approval marks, and today's column with the workers without a row first.

#include "foremanfixture.h"
#include "foreman/missinggrid.h"
#include "foreman/officelists.h"
#include "foreman/roles.h"

using namespace daylo;

namespace {

class MissingEntries : public test::ForemanFile {};

TEST_F(MissingEntries, TheScopesWorkersByTheLastSevenDates)
{
    officeRow("001", "2015/05/07", "8:00:00", "12:00:00");
    officeRow("001", "2015/05/07", "13:00:00", "16:30:00");
    officeRow("001", "2015/05/06", "8:00:00", "9:15:00");
    officeRow("002", "2015/05/05", "8:00:00", "17:00:00");
    officeRow("002", "2015/04/30", "8:00:00", "17:00:00");  // before the seven dates
    officeRow("004", "2015/05/07", "8:00:00", "17:00:00");  // another department
    ASSERT_TRUE(approveDays(db_, {readDay(db_, {"001", "2015/05/06"})}, "010", "tab").stored);
    ASSERT_TRUE(approveDays(db_, {readDay(db_, {"002", "2015/05/05"}), readDay(db_, {"003", "2015/05/07"})}, "010", "tab")
                    .stored);
    officeRow("001", "2015/05/06", "10:00:00", "11:00:00");  // after the approval

    const MissingGrid grid = readMissingGrid(db_, workersOf(db_, ForemanScope::department(1)), QDate(2015, 5, 7), false);
    ASSERT_EQ(grid.dates.size(), 7);
    EXPECT_EQ(grid.dates.front(), QDate(2015, 5, 1));
    EXPECT_EQ(grid.dates.back(), QDate(2015, 5, 7));
    // Without a row today first (in the list's order), then the others.
    QStringList order;
    for (const GridRow& row : grid.rows)
        order << row.user;
    EXPECT_EQ(order, QStringList({"002", "003", "010", "001"}));
    const GridRow& sato = grid.rows[3];
    EXPECT_EQ(sato.name, "佐藤");
    // Hours worked out by hand: 4:00 + 3:30 today; 1:15 + 1:00 the day before.
    EXPECT_EQ(sato.cells[6].minutes, 450);
    EXPECT_EQ(sato.cells[6].entries, 2);
    EXPECT_EQ(gridHoursText(sato.cells[6]), "7:30");
    EXPECT_EQ(gridHoursText(sato.cells[5]), "2:15");
    EXPECT_EQ(sato.cells[5].approval, ApprovalState::ChangedAfterApproval);
    EXPECT_EQ(gridHoursText(sato.cells[0]), "×");
    EXPECT_EQ(grid.rows[0].cells[4].approval, ApprovalState::Approved);
    EXPECT_EQ(gridHoursText(grid.rows[0].cells[4]), "9:00");
    // An empty day approved: "no work".
    EXPECT_EQ(grid.rows[1].cells[6].approval, ApprovalState::Approved);
    EXPECT_EQ(gridHoursText(grid.rows[1].cells[6]), "×");
    EXPECT_EQ(approvalStateText(ApprovalState::ChangedAfterApproval),
              QCoreApplication::translate("Foreman", "承認後に変更あり"));

    // Another week by a tap: the seven dates before.
    const MissingGrid before = readMissingGrid(db_, {"002"}, QDate(2015, 4, 30), false);
    EXPECT_EQ(before.rows[0].cells[6].minutes, 540);
}

TEST_F(MissingEntries, ACrewsWorkersAndTheOfficesListOfADate)
{
    const qint64 crew = addCrew(db_, "A班");
    setCrewMembers(db_, crew, {"004", "001", "999"});  // 999 is in no user list
    EXPECT_EQ(workersOf(db_, ForemanScope::crew(crew)), QStringList({"001", "004"}));
    EXPECT_EQ(crews(db_).size(), 1);
    officeRow("004", "2015/05/07", "8:00:00", "17:00:00");
    const MissingGrid all = readMissingList(db_, QDate(2015, 5, 7), std::nullopt, false);
    ASSERT_EQ(all.dates.size(), 1);
    QStringList order;
    for (const GridRow& row : all.rows)
        order << row.user + u'=' + gridHoursText(row.cells[0]);
    EXPECT_EQ(order, QStringList({"001=×", "002=×", "003=×", "010=×", "004=9:00"}));
    EXPECT_EQ(readMissingList(db_, QDate(2015, 5, 7), 2, false).rows.size(), 1);
}

}  // namespace
