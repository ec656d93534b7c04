// The pickers in the real window: calendar, jobs, work kinds and contents, in both styles.

#include "windowfixture.h"

#include "entrypages/recentworkpanel.h"

#include <QHeaderView>
#include <QTextDocument>

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;

namespace {

// Each test starts the real window on the fixture's database with a chosen input style and list
// source. It drives the pickers with mouse clicks and reads the grids back through their cells.
class Pickers : public daylo::test::WindowTest {
protected:
    // Sets the title options, the two fixed item lists and the connection file, then starts the
    // window. When duration is set, [Admin_Opt5]=True is added, which these tests pair with the
    // keypad page after the content pick; extra comes after it.
    void startWith(int inputStyle, int listSource, bool duration = false, const QString& extra = {})
    {
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) +
                 (duration ? QStringLiteral("[Admin_Opt5]=True\r\n") : QString()) + extra);
        // The kind list and the content list each get two CRLF-ended items. With list source 0,
        // rows 1 and 2 of the kinds grid then read 打合 and 施工, and those of the contents grid 現場視察
        // and 本堂補修.
        plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
        plainExec(dbPath, "update text_conf set notes='現場視察\r\n本堂補修\r\n' where kind='Dialy_List2'");
        // Written after the table edits and just before start(). It carries the input style (0 the
        // wizard, 1 the buttons) and the list source.
        writeConnectionFile(dbPath, inputStyle, listSource);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    // The grids are looked up by object name at every call rather than kept in fields.
    TextGrid* calendar() { return find<TextGrid>("calendarGrid"); }
    TextGrid* jobs() { return find<TextGrid>("projectGrid"); }
    TextGrid* kinds() { return find<TextGrid>("StringGrid3"); }
    TextGrid* contents() { return find<TextGrid>("StringGrid4"); }
    // Double-clicks the calendar cell (column, row).
    void doubleClickDay(int col, int row)
    {
        // Grid rows count from 1 with row 0 as the header, while model rows count from 0, so day
        // row 2 is model row 1.
        const QModelIndex index = calendar()->model()->index(row - 1, col);
        // The cell's centre in viewport coordinates, where the mouse events are sent.
        const QPoint at = calendar()->visualRect(index).center();
        QTest::mouseClick(calendar()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(calendar()->viewport(), Qt::LeftButton, {}, at);
    }
    // A single click only, used to check which cells change the report date.
    void clickDay(int col, int row)
    {
        const QModelIndex index = calendar()->model()->index(row - 1, col);
        QTest::mouseClick(calendar()->viewport(), Qt::LeftButton, {},
                          calendar()->visualRect(index).center());
    }
    // Scans the data rows from 1 and returns the first row whose cell in col equals text, or -1
    // when none does. Callers assert a row above 0 before using it.
    int rowOf(TextGrid* grid, int col, const QString& text)
    {
        for (int r = 1; r < grid->rowCount(); ++r) {
            if (grid->cell(col, r) == text)
                return r;
        }
        return -1;
    }
    // Every data row's text in one column, blank cells included, so an empty first item shows up
    // as "".
    QStringList column(TextGrid* grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->rowCount(); ++r)
            out << grid->cell(col, r);
        return out;
    }
};

// Wizard style with duration entry: each pick moves to the next page on its own, from calendar to
// job, kind, content and keypad. The registration is then read back from workdialy.
TEST_F(Pickers, TheWholeWizardRoadRegistersAnEntry)
{
    startWith(0, 0, true);
    loginRow(2);
    click(step(1));
    EXPECT_EQ(page(), find<QWidget>("calendarPage"));
    // 2015-05-07 is today; 8 May (Friday) lies in row 2, column 6.
    doubleClickDay(6, 2);
    // The double click both sets the session's date and moves the wizard on to the job page.
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 5, 8));
    EXPECT_EQ(find<DateBox>("dayBox")->text(), "08");
    EXPECT_EQ(page(), find<QWidget>("jobPage"));
    EXPECT_EQ(window->currentStep(), Step::Job);

    // The job is found by its number, so the check does not depend on the grid's row order.
    doubleClickRow(jobs(), rowOf(jobs(), 1, "NA140618A"));
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140618A");
    EXPECT_EQ(find<QLabel>("jobCustomer")->text(), "テスト2株式会社");
    EXPECT_EQ(find<QLabel>("jobName")->text(), "金堂初層内部塗装工事");
    // The customer id comes from the chosen job's own record.
    EXPECT_EQ(find<ReportPage>("reportPage")->customerId(), "2");
    EXPECT_EQ(page(), find<QWidget>("kindPage"));

    // Row 2 of the kinds is the second item of the fixed kind list.
    doubleClickRow(kinds(), 2);
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "施工");
    EXPECT_EQ(page(), find<QWidget>("contentPage"));
    doubleClickRow(contents(), 2);
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "本堂補修");
    EXPECT_EQ(page(), find<QWidget>("keypadPage"));  // duration entry: the keypad next
    // Keys 2, 0 and 0 key two hours and zero minutes, which the stored row carries as atime
    // 2:00:00.
    click(find<GradientButton>(QStringLiteral("hourKey%1").arg(2)));
    click(find<GradientButton>(QStringLiteral("minuteTensKey%1").arg(0)));
    click(find<GradientButton>(QStringLiteral("minuteOnesKey%1").arg(0)));
    click(find<GradientButton>("confirmButton"));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    click(find<GradientButton>("registerButton"));
    // Any dialog text fails the test and is printed, joined with '|'.
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // Only the new row is read, by its dialy_id of 5.
    EXPECT_EQ(dbRows("select work_date, starttime, wdata1, wdata2, wdata3, atime from workdialy "
                     "where dialy_id=5"),
              QStringList({"2015/05/08|1:00:00|NA140618A|施工|本堂補修|2:00:00"}));
}

// Button style, still with duration entry: each pick goes back to the report page, and each picker
// is reached again by its step button.
TEST_F(Pickers, ButtonStyleReturnsToTheReportPageAfterEachPick)
{
    startWith(1, 0, true);
    loginRow(2);
    click(step(1));
    doubleClickDay(6, 2);
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(window->currentStep(), Step::Report);
    // Step 3 opens the jobs, step 4 the kinds and step 5 the contents.
    click(step(3));
    doubleClickRow(jobs(), 1);
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    click(step(4));
    doubleClickRow(kinds(), 1);
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "打合");
    click(step(5));
    doubleClickRow(contents(), 1);
    EXPECT_EQ(page(), find<QWidget>("keypadPage"));  // the keypad all the same in duration entry
}

// Start/end entry without the duration option: the content pick leads to the report page, not to
// the keypad.
TEST_F(Pickers, StartEndEntryGoesFromTheContentToTheReportPage)
{
    startWith(0, 0, false);
    loginRow(2);
    click(step(5));
    doubleClickRow(contents(), 1);
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
}

// List source 1 fills the kinds and contents from past reports. The listSource radio at index 2
// narrows them to the logged-in worker's own reports.
TEST_F(Pickers, PastReportsOfEveryoneOrOfTheUser)
{
    startWith(0, 1);
    loginRow(3);  // 002: its reports carry only 施工費
    click(step(4));
    // Everyone's kinds, in ascending order.
    EXPECT_EQ(column(kinds(), 1), QStringList({"打合", "施工", "施工費"}));
    // A kind in the edit narrows the contents to reports of that kind.
    find<QLineEdit>("kindEdit")->setText("打合");
    click(step(5));
    EXPECT_EQ(column(contents(), 1), QStringList({"現在は管理者モードです。", "現場視察"}));
    find<RadioGroup>("listSource")->setItemIndex(2);  // read at the moment of each load
    click(step(4));
    EXPECT_EQ(column(kinds(), 1), QStringList({"施工費"}));
    // With the kind cleared, the contents of all of this worker's kinds are listed.
    find<QLineEdit>("kindEdit")->clear();
    click(step(5));
    // Ascending by the characters themselves, whatever the file's text encoding.
    EXPECT_EQ(column(contents(), 1), QStringList({"ブルーシート付け替え", "塗り壁補修作業"}));
    // A login reloads the kinds at once.
    loginRow(2);
    // Worker 001's reports carry 打合 and 施工.
    EXPECT_EQ(column(kinds(), 1), QStringList({"打合", "施工"}));
}

// List source 3: the kinds and contents are the items registered for the customer of the job just
// chosen.
TEST_F(Pickers, ItemsRegisteredForTheCustomerOfTheChosenJob)
{
    startWith(0, 3);
    loginRow(2);
    click(step(3));
    doubleClickRow(jobs(), rowOf(jobs(), 1, "NA140617A"));
    // The list opens with a blank item before the customer's kinds.
    EXPECT_EQ(column(kinds(), 1), QStringList({"", "打合", "施工"}));
    doubleClickRow(kinds(), 2);
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "打合");
    EXPECT_EQ(column(contents(), 1),
              QStringList({"得意先別に作業費を登録できます。", "現場視察"}));  // in id order
}

// [Tablet_Opt2]=True lists only jobs in progress, and none of the sample jobs qualifies.
TEST_F(Pickers, JobsInProgressOnlyGiveAnEmptyListWithTheSampleData)
{
    startWith(0, 0, false, "[Tablet_Opt2]=True\r\n");
    // The grid keeps 13 rows, header included, with no job number in any of them.
    EXPECT_EQ(jobs()->rowCount(), 13);
    EXPECT_TRUE(column(jobs(), 1).join("").isEmpty());
    loginRow(2);
    // A stale value in the job edit, to see whether picking a blank row clears it.
    find<QLineEdit>("jobEdit")->setText("old");
    click(step(3));
    // A blank row still counts as a pick: the job and the customer id are emptied, and the wizard
    // moves on to the kinds.
    doubleClickRow(jobs(), 1);
    EXPECT_TRUE(find<QLineEdit>("jobEdit")->text().isEmpty());
    EXPECT_TRUE(find<ReportPage>("reportPage")->customerId().isEmpty());
    EXPECT_EQ(page(), find<QWidget>("kindPage"));
}

// Two extra jobs in mixed case with different order_ids test the header sort. The list must stay
// ascending on a repeated click, and each row must keep its own customer id.
TEST_F(Pickers, SortingByAHeaderStaysAscending)
{
    plainExec(dbPath, "insert into project(project_number, status, order_id, works_title1) "
                      "values('AB001', 1, 2, 'あいう'), ('zz9', 1, 1, 'かき')");
    startWith(0, 0);
    QHeaderView* header = jobs()->horizontalHeader();
    // Clicks 5 pixels inside the section's left edge, halfway down the header.
    const auto clickHeader = [&](int col) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };
    clickHeader(1);
    EXPECT_EQ(column(jobs(), 1), QStringList({"AB001", "NA140617A", "NA140618A", "zz9"}));
    // A second click on the same header does not reverse the order.
    clickHeader(1);
    EXPECT_EQ(column(jobs(), 1), QStringList({"AB001", "NA140617A", "NA140618A", "zz9"}));
    clickHeader(2);
    const QStringList customers = column(jobs(), 2);
    EXPECT_EQ(customers, QStringList({"テスト1株式会社", "テスト1株式会社", "テスト2株式会社",
                                      "テスト2株式会社"}));
    // The choice still takes the sorted row's own customer id.
    loginRow(2);
    click(step(3));
    // AB001 was inserted with order_id 2, so its customer id must be 2 whatever row it was sorted
    // into.
    doubleClickRow(jobs(), rowOf(jobs(), 1, "AB001"));
    EXPECT_EQ(find<ReportPage>("reportPage")->customerId(), "2");
}

// The job's number, date and title contain semicolons. Column 0 keeps the record row as one
// ';'-joined string, yet the other columns and the pick must still read the right fields.
TEST_F(Pickers, ASemicolonInsideAJobShiftsNothing)
{
    plainExec(dbPath, "insert into project(project_number, status, project_date, order_id, "
                      "works_title1) values('X;1', 1, '2015;05', 1, 'a;b')");
    startWith(0, 0);
    const int r = rowOf(jobs(), 1, "X;1");
    ASSERT_GT(r, 0);
    // order_id 1 leads to this customer name; a split that shifted at the extra semicolons would
    // put another field here.
    EXPECT_EQ(jobs()->cell(2, r), "テスト1株式会社");
    EXPECT_EQ(jobs()->cell(3, r), "a;b");
    EXPECT_TRUE(jobs()->cell(0, r).startsWith("X;1;1;2015;05;"));  // the record row as it is
    loginRow(2);
    click(step(3));
    doubleClickRow(jobs(), r);
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "X;1");
    EXPECT_EQ(find<QLabel>("jobName")->text(), "a;b");
    // The customer id follows the order_id of 1 inserted above.
    EXPECT_EQ(find<ReportPage>("reportPage")->customerId(), "1");
}

// Column 0 holds week numbers, and columns 1 to 7 run Sunday to Saturday. With today 2015-05-07,
// the May view starts on Sunday 26 April.
TEST_F(Pickers, CalendarClicksAndMonthButtons)
{
    startWith(0, 0);
    loginRow(2);
    click(step(1));
    // 2015-05-07: row 1 holds 26 to 30 April in grey.
    clickDay(2, 1);
    // Column 2 of row 1 is Monday 27 April. A single click sets that date, and the calendar turns
    // to its month.
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 4, 27));
    EXPECT_EQ(find<QLabel>("monthLabel")->text(), "2015年04月27日");
    // In the April view, 27 April falls in row 5, column 2.
    EXPECT_EQ(calendar()->cell(2, 5), "27");  // the calendar turned to April
    // April's days fill rows 1 (from 29 March) to 5 (to 2 May), so the date stays on 27 April.
    clickDay(4, 6);  // no day in row 6 of April 2015
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 4, 27));
    clickDay(0, 3);  // a week number changes nothing
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 4, 27));
    window->session().setReportDate(QDate(2015, 1, 31));
    // 31 January plus one month clamps to 28 February, 2015 not being a leap year.
    click(find<GradientButton>("nextMonthButton"));
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 2, 28));
    window->session().setReportDate(QDate(2015, 3, 31));
    // One month back from 31 March also clamps to 28 February.
    click(find<GradientButton>("previousMonthButton"));
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 2, 28));
    EXPECT_EQ(find<DateBox>("monthBox")->text(), "02");
    // A double click on a grey day moves there and on to the job page.
    window->session().setReportDate(QDate(2015, 4, 10));
    doubleClickDay(1, 1);  // 29 March 2015, a Sunday
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 3, 29));
    EXPECT_EQ(find<DateBox>("dayBox")->text(), "29");
    EXPECT_EQ(find<QLabel>("StatusPanel2")->text(), "日曜日");
    EXPECT_EQ(page(), find<QWidget>("jobPage"));
}

}  // namespace

namespace {

// Button style with list source 1: choosing a kind returns to the report page, yet the contents
// grid has already been reloaded for that kind.
TEST_F(Pickers, ButtonStyleRefreshesTheContentsForTheChosenKind)
{
    startWith(1, 1);
    loginRow(2);
    click(step(4));
    doubleClickRow(kinds(), rowOf(kinds(), 1, "打合"));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(column(contents(), 1), QStringList({"現在は管理者モードです。", "現場視察"}));
}

}  // namespace

namespace {

// Markup in office texts (job titles, work rows and a user name) must show as typed, in labels,
// grid cells and tooltips.
TEST_F(Pickers, OfficeTextsShowAsTypedNotAsMarkup)
{
    plainExec(dbPath, "insert into project(project_number, status, project_date, order_id, "
                      "works_title1) values('M1', 1, '2015/05', 1, 'A<B>C')");
    // 60 extra characters make the title long enough to be elided in the grid, so its cell needs a
    // tooltip.
    const QString longTitle = "<b>太字</b>" + QString(60, u'長');
    plainExec(dbPath, "insert into project(project_number, status, project_date, order_id, "
                      "works_title1) values('M2', 1, '2015/05', 1, '" + longTitle + "')");
    // A work row dated 2099, with markup in its kind and the long title as its content, for the
    // recent-work panel.
    plainExec(dbPath, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,"
                      "daykind) values(90,'001','2099/01/01','8:00:00','9:00:00','M2','<i>種別</i>','" +
                      longTitle + "',0)");
    plainExec(dbPath, "update user_list set user_name='<font size=40>大</font>' where user_id='001'");
    startWith(0, 0);
    loginRow(2);
    EXPECT_EQ(find<QLabel>("userNameLabel")->text(), "<font size=40>大</font>");
    EXPECT_EQ(find<QLabel>("userNameLabel")->textFormat(), Qt::PlainText);
    click(step(3));
    doubleClickRow(jobs(), rowOf(jobs(), 1, "M1"));
    QLabel* name = find<QLabel>("jobName");
    EXPECT_EQ(name->text(), "A<B>C");
    // Every label of the window shows its text as it is.
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->text().isEmpty()) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
        }
    }
    // So do tooltips: a tooltip that looks like markup is rendered as rich text.
    const auto readAs = [](const QString& tip) {
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        return shown.toPlainText();
    };
    click(step(3));
    const int r = rowOf(jobs(), 1, "M2");
    ASSERT_GT(r, 0);
    // Counts the elided cells, so the test fails if no cell was cut and the loop checked nothing.
    int cut = 0;
    for (int col = 1; col < jobs()->columnCount(); ++col) {
        if (!jobs()->isCellElided(col, r))
            continue;
        ++cut;
        // The model row is the grid row less one.
        const QString tip = jobs()->model()->index(r - 1, col).data(Qt::ToolTipRole).toString();
        EXPECT_EQ(readAs(tip), jobs()->cell(col, r)) << col;
    }
    EXPECT_GT(cut, 0);
    click(step(6));
    click(find<GradientButton>("recentButton"));
    const QList<GradientButton*> choices = find<RecentWorkPanel>("recentPanel")->choiceButtons();
    ASSERT_FALSE(choices.isEmpty());
    ASSERT_FALSE(choices.front()->toolTip().isEmpty());
    // The choice's tooltip joins job, kind and content with ' ／ ' and must read back exactly as
    // typed.
    EXPECT_EQ(readAs(choices.front()->toolTip()), "M2 ／ <i>種別</i> ／ " + longTitle);
}

// The job list loads after the first frame. When the database is locked at that moment, the
// failure is reported and the list loads when the jobs page is next opened.
TEST_F(Pickers, AJobListThatFailedToLoadLoadsAtTheNextVisit)
{
    setTitle(QString::fromUtf8(daylo::test::kTitleOptions));
    writeConnectionFile(dbPath);
    // makeWindow and show are called directly rather than through start(), so the lock below is
    // taken before the first frame's events run.
    makeWindow();
    window->resize(1694, 1121);
    window->show();  // the start-up has run; the job list waits for the first frame
    ASSERT_TRUE(window->startUpCompleted());
    shortBusyWait();  // the office's lock outlasts the wait at once
    sqlite3* office = nullptr;
    // A second connection to the same file. begin exclusive holds a lock that blocks the window's
    // reads until the rollback.
    ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &office), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(office, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    // The first frame, then what waits for it meets the lock.
    EXPECT_TRUE(waitFor([&] { return messages().size() >= 2; }));
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(office);
    ASSERT_FALSE(messages().isEmpty());  // the lock was reported (day list and job list)
    for (const QString& m : messages())
        EXPECT_TRUE(m.contains("他のプログラムが使用中")) << m.toStdString();
    // No job was loaded while the lock was held.
    EXPECT_EQ(rowOf(jobs(), 1, "NA140617A"), -1);
    loginRow(2);
    click(step(3));
    // The next visit to the jobs page reloads the list.
    EXPECT_GT(rowOf(jobs(), 1, "NA140617A"), 0);
}

}  // namespace
