// What the window stores, column by column: registrations on every kind of day, and rows of
// the office's own making deleted and brought back byte for byte.

#include "windowfixture.h"

#include <QTest>

using namespace daylo;
using daylo::test::plainExec;

namespace {

class StoredRows : public daylo::test::WindowTest {
protected:
    // Button style, so a day picked on the calendar returns to the report page.
    void startWith(bool duration, bool ownRates)
    {
        // Closes any running window first, since the twelve cases restart it with other options
        // inside one test.
        closeWindow();
        QString options = QString::fromUtf8(daylo::test::kTitleOptions);
        // Admin_Opt5 switches registration to a duration: the duration cases store start and end
        // as 1:00:00 and put the keyed 2:30:00 in atime.
        if (duration)
            options += "[Admin_Opt5]=True\r\n";
        // Admin_Opt3 makes the worker's own rate the base: those cases store 002's 2200 as w_tanka
        // instead of 1500.
        if (ownRates)
            options += "[Admin_Opt3]=1\r\n";
        setTitle(options);
        writeConnectionFile(dbPath, 1, 0);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    ReportPage* report() { return find<ReportPage>("reportPage"); }
    // Double-clicks the calendar cell (column, row) of the month shown.
    void pickDay(int col, int row)
    {
        // Step 1 shows the calendar; the double click picks the day and, in button style, returns
        // to the report page.
        click(step(1));
        TextGrid* calendar = find<TextGrid>("calendarGrid");
        // Rows are passed counted from 1 but the model counts from 0; the column is used as given.
        const QModelIndex index = calendar->model()->index(row - 1, col);
        const QPoint at = calendar->visualRect(index).center();
        QTest::mouseClick(calendar->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(calendar->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(StoredRows, EveryDayKindAndRateStoresItsLiteralRow)
{
    // The holiday makes Tuesday the 5th priced like a Sunday: its expected rows equal the Sunday
    // ones.
    plainExec(dbPath, "insert into holiday values('2015/05/05', 1, 'こどもの日')");
    // Gives 002 the own rate that the Admin_Opt3 cases expect in w_tanka.
    plainExec(dbPath, "update user_list set w_gtanka=2200 where user_id='002'");
    // May 2015 on the calendar: Sunday is column 1; the 7th (Thursday) lies in row 2.
    struct Day {
        const char* name;
        int col, row;
        const char* date;
    } days[] = {{"weekday", 5, 2, "2015/05/07"}, {"Sunday", 1, 3, "2015/05/10"}, {"holiday", 3, 2, "2015/05/05"}};
    struct Case {
        bool duration, ownRates;
        const char* day;
        // The last four rates are the base times 1, 1.25, 1.5 and 1.2 on a weekday, and 1.35, 1.6,
        // 1.6, 1.35 on a Sunday or holiday: 1500 gives 1500|1875|2250|1800 and
        // 2025|2400|2400|2025.
        const char* row;  // every column after dialy_id and work_date
    } cases[] = {
        {false, false, "weekday", "002|8:00:00|17:30:00|J|K|C|1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|1500|1875|2250|1800|N"},
        {false, false, "Sunday", "002|8:00:00|17:30:00|J|K|C|1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2025|2400|2400|2025|N"},
        {false, false, "holiday", "002|8:00:00|17:30:00|J|K|C|1500|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2025|2400|2400|2025|N"},
        {false, true, "weekday", "002|8:00:00|17:30:00|J|K|C|2200|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2200|2750|3300|2640|N"},
        {false, true, "Sunday", "002|8:00:00|17:30:00|J|K|C|2200|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2970|3520|3520|2970|N"},
        {false, true, "holiday", "002|8:00:00|17:30:00|J|K|C|2200|0|0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2970|3520|3520|2970|N"},
        {true, false, "weekday", "002|1:00:00|1:00:00|J|K|C|1500|180750|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|1500|1875|2250|1800|N"},
        {true, false, "Sunday", "002|1:00:00|1:00:00|J|K|C|1500|180750|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2025|2400|2400|2025|N"},
        {true, false, "holiday", "002|1:00:00|1:00:00|J|K|C|1500|180750|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2025|2400|2400|2025|N"},
        {true, true, "weekday", "002|1:00:00|1:00:00|J|K|C|2200|265100|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2200|2750|3300|2640|N"},
        {true, true, "Sunday", "002|1:00:00|1:00:00|J|K|C|2200|265100|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2970|3520|3520|2970|N"},
        {true, true, "holiday", "002|1:00:00|1:00:00|J|K|C|2200|265100|2:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|2970|3520|3520|2970|N"},
    };
    // Remembers the option pair the window runs with, so it restarts only when the pair changes:
    // the cases come in four runs of three, hence four starts.
    std::optional<std::pair<bool, bool>> started;
    for (const Case& c : cases) {
        const Day& day = *std::find_if(std::begin(days), std::end(days),
                                       [&](const Day& d) { return QLatin1String(d.name) == QLatin1String(c.day); });
        SCOPED_TRACE(std::string(c.duration ? "duration " : "start/end ") + (c.ownRates ? "own rate " : "base rate ") +
                     c.day);
        // Emptying the table each time makes the new registration the only row, which the dialy_id
        // check relies on.
        plainExec(dbPath, "delete from workdialy");
        if (started != std::pair{c.duration, c.ownRates}) {
            startWith(c.duration, c.ownRates);
            started = std::pair{c.duration, c.ownRates};
        }
        loginRow(3);  // 002
        pickDay(day.col, day.row);
        // Fails here on a wrong calendar cell, before a mismatched row would hide the cause.
        ASSERT_EQ(window->session().reportDateText(), day.date);
        find<QLineEdit>("jobEdit")->setText("J");
        find<QLineEdit>("kindEdit")->setText("K");
        find<QLineEdit>("contentEdit")->setText("C");
        find<QPlainTextEdit>("notesEdit")->setPlainText("N");
        if (c.duration) {
            find<TimeSelector>("durationHours")->selectText("2");
            find<TimeSelector>("durationMinutes")->selectText("30");
        } else {
            startEnd("8", "00", "17", "30");
        }
        click(find<GradientButton>("registerButton"));
        // Any dialog raised by the registration shows up in the failure text.
        ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        EXPECT_EQ(dbRows("select user_id, starttime, endtime, wdata1, wdata2, wdata3, w_tanka, rtime, atime, ztime, "
                         "ntime, mtime, ktime, daykind, r_tanka, z_tanka, n_tanka, m_tanka, notes from workdialy "
                         "where user_id='002' and work_date='" +
                         QString::fromLatin1(day.date) + "'"),
                  QStringList({QString::fromUtf8(c.row)}));
        // Each case expects the first id, 0, for a table emptied just before.
        EXPECT_EQ(dbRows("select dialy_id from workdialy"), QStringList({"0"}));  // the first row
    }
}

// The office's own table: no key, so two rows may share every value a line shows, and
// columns that hold whatever the office put there.
class OfficeRows : public StoredRows {
protected:
    void SetUp() override
    {
        StoredRows::SetUp();
        // The office's table has no key and types only user_id and daykind, so its other columns
        // keep whatever storage class an insert gives them.
        plainExec(dbPath, "drop table workdialy");
        plainExec(dbPath, "create table workdialy(dialy_id,user_id varchar(10),work_date,starttime,endtime,"
                          "wdata1,wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind integer,"
                          "r_tanka,z_tanka,n_tanka,m_tanka,notes)");
    }
    void store(const QString& values)
    {
        plainExec(dbPath, "insert into workdialy values(" + values + ")");
    }
    // Deletes line `line` of the day list after its question, then undoes it.
    void deleteAndUndo(int line, const QStringList& before)
    {
        // Answers the deletion question with OK before the double click raises it.
        dialogs->queueAnswer(mrOK);
        doubleClickRow(find<TextGrid>("dialygrid"), line);
        ASSERT_TRUE(window->session().undoOffered()) << messages().join('|').toStdString();
        // Exactly one row goes, so the undo check below compares against the full earlier table.
        ASSERT_EQ(wholeTable().size(), before.size() - 1);
        click(find<GradientButton>("undoButton"));
        EXPECT_EQ(wholeTable(), before);
    }
};

TEST_F(OfficeRows, OfTwinRowsOnlyTheOneShownIsDeletedAndUndoBringsItBack)
{
    store("7,'002','2015/05/07','9:00:00','10:00:00','J','K','first',1500,0,'0:00:00','0:00:00','0:00:00',"
          "'0:00:00','0:00:00',0,1500,1875,2250,1800,''");
    store("7,'002','2015/05/07','9:00:00','10:00:00','J','K','second',1500,0,'0:00:00','0:00:00','0:00:00',"
          "'0:00:00','0:00:00',0,1500,1875,2250,1800,''");
    startWith(false, false);
    loginRow(3);
    const QStringList before = wholeTable();
    ASSERT_EQ(before.size(), 2);
    // Column 4 shows wdata3; the test deletes whichever line shows "second", so it holds whatever
    // order the two lines are listed in.
    const int line = find<TextGrid>("dialygrid")->cell(4, 1) == "second" ? 1 : 2;
    dialogs->queueAnswer(mrOK);
    doubleClickRow(find<TextGrid>("dialygrid"), line);
    // Only "first" is left: the shown line went, not its twin, although both carry id 7 and the
    // same date and times.
    EXPECT_EQ(dbRows("select wdata3 from workdialy"), QStringList({"first"}));
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(wholeTable(), before);  // the same id again: its twin was there before
}

TEST_F(OfficeRows, EveryStorageClassIsMatchedAndRestoredAsItWas)
{
    // One row per case; the rest of its columns hold a null, a real in an untyped column, a
    // blob and a text that is not valid UTF-8.
    const QString rest = "'10:00:00','J','K',cast(X'43FF' as text),1500.5,0,X'00FF10',NULL,'0:00:00','0:00:00',"
                         "'0:00:00',0,1500,1875,2250,1800,cast(X'E3818280' as text)";
    struct Case {
        const char* name;
        const char* idAndStart;
    } cases[] = {
        {"a text start", "7,'002','2015/05/07','9:00:00'"},
        {"no start", "7,'002','2015/05/07',NULL"},
        {"an integer start", "7,'002','2015/05/07',900"},
        {"a real start", "7,'002','2015/05/07',9.5"},
        {"a blob start", "7,'002','2015/05/07',X'393A3030'"},
        {"a start that is not UTF-8", "7,'002','2015/05/07',cast(X'393AFF' as text)"},
        {"a text id", "'7','002','2015/05/07','9:00:00'"},
        {"a real id", "7.0,'002','2015/05/07','9:00:00'"},
    };
    // One start serves all cases; each case empties the table and logs in again so the list shows
    // only its row.
    startWith(false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plainExec(dbPath, "delete from workdialy");
        store(QString::fromLatin1(c.idAndStart) + "," + rest);
        loginRow(3);
        const QStringList before = wholeTable();
        ASSERT_EQ(before.size(), 1);
        deleteAndUndo(1, before);
        // typeof and hex check that notes come back as text with the same bytes, not converted or
        // turned into a blob.
        EXPECT_EQ(dbRows("select typeof(notes), hex(notes) from workdialy"), QStringList({"text|E3818280"}));
    }
}

TEST_F(OfficeRows, TheOfferOutlastsAShortRealWaitAndEndsWithTheRealTimer)
{
    store("7,'002','2015/05/07','9:00:00','10:00:00','J','K','C',1500,0,'0:00:00','0:00:00','0:00:00',"
          "'0:00:00','0:00:00',0,1500,1875,2250,1800,''");
    startWith(false, false);
    loginRow(3);
    dialogs->queueAnswer(mrOK);
    doubleClickRow(find<TextGrid>("dialygrid"), 1);
    ASSERT_TRUE(find<QWidget>("undoBar")->isVisible());
    // One real second must not end the undo offer.
    QTest::qWait(1000);
    EXPECT_TRUE(find<QWidget>("undoBar")->isVisible());
    EXPECT_TRUE(window->session().undoOffered());
    // The offer ends by its own timer within 15 s, and the bar hides with it.
    QTRY_VERIFY_WITH_TIMEOUT(!find<QWidget>("undoBar")->isVisible(), 15000);
    EXPECT_FALSE(window->session().undoOffered());
    // Once the offer lapses the deletion stays: the row is not restored.
    EXPECT_EQ(dbRows("select count(*) from workdialy"), QStringList({"0"}));
}

}  // namespace
