// The road of one entry through the real window, in both input styles and both entry
// modes, and what registration and deletion check.

#include "windowfixture.h"

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;

namespace {

const QString kAllColumns = QStringLiteral(
    "select dialy_id, user_id, work_date, starttime, endtime, wdata1, wdata2, wdata3, w_tanka, "
    "rtime, atime, ztime, ntime, mtime, ktime, daykind, r_tanka, z_tanka, n_tanka, m_tanka, notes "
    "from workdialy where dialy_id >= 5 order by dialy_id");

class Registration : public daylo::test::WindowTest {
protected:
    // Sets up the window for one test. With duration set, it appends [Admin_Opt5]=True after the
    // usual title options. The connection file carries the input style, with 0 by default and 1
    // for buttons. Both are written before start(). A failing ASSERT_TRUE here returns only from
    // this helper, so the calling test still goes on.
    void startIn(bool duration, int inputStyle = 0)
    {
        if (duration)
            setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Admin_Opt5]=True\r\n");
        writeConnectionFile(dbPath, inputStyle);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    ReportPage* report() { return find<ReportPage>("reportPage"); }
    // Each field is cleared before typing, so the field ends up holding exactly the given text and
    // nothing is appended to what a previous entry left behind.
    void fillTexts(const QString& job, const QString& kind, const QString& content)
    {
        for (auto [edit, text] : {std::pair{find<QLineEdit>("jobEdit"), job}, std::pair{find<QLineEdit>("kindEdit"), kind},
                                  std::pair{find<QLineEdit>("contentEdit"), content}}) {
            edit->clear();
            typeText(edit, text);
        }
    }
    // Presses one hour key, then a tens key and a ones key for the minutes, each found by a name
    // built from its digit; keypad(8, 3, 0) leaves the readouts at "8" and "30".
    void keypad(int hour, int tens, int ones)
    {
        click(find<GradientButton>(QStringLiteral("hourKey%1").arg(hour)));
        click(find<GradientButton>(QStringLiteral("minuteTensKey%1").arg(tens)));
        click(find<GradientButton>(QStringLiteral("minuteOnesKey%1").arg(ones)));
    }
};

// Logs in as 001 in duration mode, registers one entry through the job page and the keypad, then
// deletes it through the list.
TEST_F(Registration, WizardRoadInDurationMode)
{
    startIn(true);
    loginRow(2);  // 001 作業員1
    EXPECT_EQ(find<QLabel>("userIdLabel")->text(), "001");
    EXPECT_EQ(find<QLabel>("userNameLabel")->text(), "作業員1");
    EXPECT_EQ(find<QLabel>("departmentLabel")->text(), "工事部");
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    // Grid cells are addressed as (column, row); rows 1 and 2 are the day's two stored entries,
    // column 1 holds their duration text and column 2 the job line.
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(1, 1), "2時間30分");  // the sample rows of today
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(1, 2), "4時間30分");
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(2, 1), "NA140617A テスト1株式会社 五重塔補修工事");
    EXPECT_EQ(window->session().dayEntryCount(), 2);

    // Clicking step 3 switches to the job page and marks that step teal while step 1 returns to
    // kBarEnd; cancelling brings back the report page and step.
    click(step(3));
    EXPECT_EQ(page(), find<QWidget>("jobPage"));
    EXPECT_EQ(window->currentStep(), Step::Job);
    EXPECT_EQ(step(3)->beginColor(), kTeal);
    EXPECT_EQ(step(1)->beginColor(), kBarEnd);
    click(find<GradientButton>("jobCancelButton"));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(window->currentStep(), Step::Report);
    fillTexts("NA140618A", "施工費", "塗り壁補修作業");
    // The Return between the two typed lines is stored as "\r\n", and the semicolon and quotes are
    // kept, as the stored notes column below shows.
    typeText(find<QPlainTextEdit>("notesEdit"), "1行目");
    QTest::keyClick(find<QPlainTextEdit>("notesEdit"), Qt::Key_Return);
    typeText(find<QPlainTextEdit>("notesEdit"), "2行目; 'quoted'");

    click(step(2));
    EXPECT_EQ(page(), find<QWidget>("keypadPage"));
    keypad(8, 3, 0);
    EXPECT_EQ(find<QLabel>("hourReadout")->text(), "8");
    EXPECT_EQ(find<QLabel>("minuteReadout")->text(), "30");
    EXPECT_EQ(find<GradientButton>(QStringLiteral("hourKey%1").arg(8))->beginColor(), kTeal);
    click(find<GradientButton>("confirmButton"));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<TimeSelector>("durationHours")->choice(), "8");
    EXPECT_EQ(find<TimeSelector>("durationMinutes")->choice(), "30");

    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // 8 h 30 min at 1500: (480 + 0.5) * 1500 = 720750; the third entry of the day starts at 3.
    EXPECT_EQ(dbRows(kAllColumns),
              QStringList({"5|001|2015/05/07|3:00:00|3:00:00|NA140618A|施工費|塗り壁補修作業|1500|"
                           "720750|8:30:00|0:00:00|0:00:00|0:00:00|0:00:00|0|1500|1875|2250|1800|"
                           "1行目\r\n2行目; 'quoted'"}));
    // The new entry becomes the third line of the day, after the two sample rows.
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(1, 3), "8時間30分");
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(2, 3), "NA140618A テスト2株式会社 金堂初層内部塗装工事");
    // The fields are cleared, the notes kept, the keypad reset.
    EXPECT_TRUE(find<QLineEdit>("jobEdit")->text().isEmpty());
    EXPECT_TRUE(find<TimeSelector>("durationHours")->choice().isEmpty());
    EXPECT_FALSE(find<QPlainTextEdit>("notesEdit")->toPlainText().isEmpty());
    EXPECT_TRUE(find<QLabel>("hourReadout")->text().isEmpty());
    // After registering, the hour key goes back from kTeal to its idle colour.
    EXPECT_EQ(find<GradientButton>(QStringLiteral("hourKey%1").arg(8))->beginColor(), 7099731u);

    // Deleting asks first; Cancel keeps the row, OK deletes it.
    dialogs->queueAnswer(mrCancel);
    // The answer is queued before the double click because the question is answered as soon as it
    // is shown; Cancel leaves the row in place.
    doubleClickRow(find<TextGrid>("dialygrid"), 3);
    ASSERT_EQ(dialogs->messages().size(), 1);
    // The question names the whole line: time, job, kind and content.
    EXPECT_EQ(messages().front(), "削除していいですか？\r\n8時間30分　NA140618A テスト2株式会社 金堂初層内部塗装工事　"
                                  "施工費　塗り壁補修作業");
    EXPECT_EQ(dbRows("select count(*) from workdialy where dialy_id=5"), QStringList({"1"}));
    dialogs->queueAnswer(mrOK);
    doubleClickRow(find<TextGrid>("dialygrid"), 3);
    EXPECT_EQ(dbRows("select count(*) from workdialy where dialy_id=5"), QStringList({"0"}));
    // Deleting the new row brings the day's entry count back to the two sample rows.
    EXPECT_EQ(window->session().dayEntryCount(), 2);
}

// Duration entries have no real times, so each one gets a pseudo start one hour past the previous
// entry of the day, with the end equal to the start.
TEST_F(Registration, PseudoStartTimesOfDurationEntries)
{
    startIn(true);
    loginRow(4);  // 003: no rows today
    for (int i = 0; i < 2; ++i) {
        fillTexts("J1", "K", "C");
        find<TimeSelector>("durationMinutes")->selectText("15");
        click(find<GradientButton>("registerButton"));
    }
    // Worker 003 starts with no rows, so the two entries get 1:00 and 2:00; both last 15 minutes
    // and so carry the same pay of 375.
    EXPECT_EQ(dbRows("select starttime, endtime, atime, rtime from workdialy where user_id='003' "
                     "order by dialy_id"),
              QStringList({"1:00:00|1:00:00|0:15:00|375", "2:00:00|2:00:00|0:15:00|375"}));
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(1, 1), "0時間15分");
}

// Uses input style 1 in start-end mode and checks the overlap question and the same-start
// question.
TEST_F(Registration, ButtonStyleRoadInStartEndModeAndTheDuplicateQuestion)
{
    startIn(false, 1);
    loginRow(3);  // 002
    fillTexts("NA140617A", "打合", "現場視察");
    startEnd("9", "30", "17", "45");
    // 9:30-17:45 crosses the worker's 9:00-12:00 and 13:00-18:00: asked once, Yes stores it.
    dialogs->queueAnswer(mrYes);
    click(find<GradientButton>("registerButton"));
    ASSERT_EQ(messages(), QStringList({"ほかの日報と時間が重なっています。登録しますか？"}));
    dialogs->clear();
    // In start-end mode the pay and duration columns stay at 0 and 0:00:00, while the rate columns
    // are still filled.
    EXPECT_EQ(dbRows(kAllColumns),
              QStringList({"5|002|2015/05/07|9:30:00|17:45:00|NA140617A|打合|現場視察|1500|0|"
                           "0:00:00|0:00:00|0:00:00|0:00:00|0:00:00|0|1500|1875|2250|1800|"}));
    // Listed by the start text: "09:00:00" < "13:00:00" < "9:30:00".
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(1, 3), "9:30:00");

    // A second entry at the same start asks; No stores nothing, Yes stores a second row.
    fillTexts("NA140617A", "打合", "現場視察");
    // Starts at the same 9:30 as the entry just stored, which triggers the same-start check
    // instead of the overlap check.
    startEnd("9", "30", "10", "00");
    dialogs->queueAnswer(mrNo);
    click(find<GradientButton>("registerButton"));
    // The same start is asked about alone, never also the overlap.
    ASSERT_EQ(messages(), QStringList({"更新先の同日時＆時刻に既に業務が存在します。"}));
    // The same-start question offers Yes and No.
    EXPECT_EQ(dialogs->messages().front().buttons, mbYes + mbNo);
    // The count of 3 is the worker's two earlier entries plus the first new one; No added nothing.
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='002'"), QStringList({"3"}));
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140617A");  // kept for another try
    dialogs->queueAnswer(mrYes);
    click(find<GradientButton>("registerButton"));
    // Answering Yes stores a second row with the same start time.
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='002' and starttime='9:30:00'"),
              QStringList({"2"}));
}

// Registering is refused with a message when a time part is missing, or when the kind or content
// field holds only whitespace.
TEST_F(Registration, MissingTimeAndMissingTextsAreRefusedWithTheirMessages)
{
    startIn(false);
    loginRow(2);
    fillTexts("J", "K", "C");
    startEnd("9", "30", "17", "");
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"時間が選択されていません。"}));
    // A missing time is reported without a beep, while a missing text beeps once.
    EXPECT_EQ(dialogs->beeps(), 0);
    dialogs->clear();
    startEnd("9", "30", "17", "00");
    fillTexts("J", "  \t", "C");
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"作業種別が入力されていません"}));
    EXPECT_EQ(dialogs->beeps(), 1);
    dialogs->clear();
    fillTexts("J", "　", "");  // an ideographic space is text; the content is missing
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"作業内容が入力されていません"}));
    // None of the refused presses stored a row, so the table still holds its five seeded rows.
    EXPECT_EQ(dbRows("select count(*) from workdialy"), QStringList({"5"}));
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "　");
}

// Without a login, registering shows the login message, switches to the user page and keeps the
// typed fields.
TEST_F(Registration, NothingIsWrittenWithoutALogin)
{
    startIn(false);
    fillTexts("J", "K", "C");
    startEnd("9", "30", "17", "00");
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"ログインしてください。"}));
    EXPECT_EQ(page(), find<QWidget>("userPage"));
    EXPECT_EQ(dbRows("select count(*) from workdialy"), QStringList({"5"}));
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J");
}

// Semicolons, quotes, SQL-like text and an emoji are stored byte for byte, so the values reach the
// database as data rather than as statement text.
TEST_F(Registration, UnusualTextsAreStoredAndListedAsTyped)
{
    startIn(false);
    loginRow(2);
    const QString job = QStringLiteral("A;B");
    const QString kind = QStringLiteral("x'); drop table workdialy; --");
    const QString content = QStringLiteral("絵文字🙂と\"引用\"");
    fillTexts(job, kind, content);
    startEnd("7", "05", "8", "00");
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(dbRows("select wdata1, wdata2, wdata3 from workdialy where dialy_id=5"),
              QStringList({job + "|" + kind + "|" + content}));
    // The day list shows the column values, not fields shifted by the ";".
    TextGrid* list = find<TextGrid>("dialygrid");
    const int row = list->rowCount() - 1;
    // The job line joins the job with two name parts. No name matches "A;B", so it ends in two
    // spaces, as in "A;B" + "  ".
    EXPECT_EQ(list->cell(2, row), job + "  ");
    EXPECT_EQ(list->cell(3, row), kind);
    EXPECT_EQ(list->cell(4, row), content);
}

TEST_F(Registration, ALockedDatabaseShowsTheEnginesMessageAndKeepsTheFields)
{
    startIn(false);
    loginRow(2);
    fillTexts("J", "K", "C");
    startEnd("19", "00", "20", "00");  // after the worker's other entries
    sqlite3* office = nullptr;
    // A second connection takes an exclusive transaction, so the window's write has to wait and
    // then fails as locked.
    ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &office), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(office, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    click(find<GradientButton>("registerButton"));  // waits for the lock, then fails
    // The lock is released and the connection closed so that the retry below can succeed.
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(office);
    ASSERT_EQ(dialogs->messages().size(), 1);
    // The message joins the program's own text with SQLite's error text.
    EXPECT_TRUE(messages().front().contains("他のプログラムが使用中")) << messages().front().toStdString();
    EXPECT_TRUE(messages().front().contains("database is locked"));
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J");
    EXPECT_EQ(find<TimeSelector>("startHour")->choice(), "19");
    // Once the lock is gone the same press registers.
    dialogs->clear();
    click(find<GradientButton>("registerButton"));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // The retry adds the sixth row.
    EXPECT_EQ(dbRows("select count(*) from workdialy"), QStringList({"6"}));
}

}  // namespace

namespace {

// Checks that very long content and notes reach the database without losing their ends.
TEST_F(Registration, VeryLongTextsAreStoredWhole)
{
    startIn(false);
    loginRow(2);
    const QString notes = QString(100000, u'記') + QStringLiteral("\n終わり🙂");
    fillTexts("J", "K", "C");
    find<QLineEdit>("contentEdit")->setText(QString(100000, u'x'));  // a line box takes at most 32767
    find<QPlainTextEdit>("notesEdit")->setPlainText(notes);
    startEnd("7", "05", "8", "00");
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // The notes are 100000 characters, the newline stored as "\r\n" (2), 終わり (3) and the emoji
    // (1), which gives 100006. substr(notes, -6) is the last six characters.
    EXPECT_EQ(dbRows("select length(wdata3), length(notes), substr(notes, -6) from workdialy "
                     "where dialy_id=5"),
              QStringList({QStringLiteral("32767|100006|\r\n終わり🙂")}));
}

}  // namespace

namespace {

TEST_F(Registration, AStaleLineNeverDeletesAnotherWorkersRowUnderAReusedId)
{
    startIn(false);
    loginRow(2);  // 001
    fillTexts("J", "K", "C");
    startEnd("6", "00", "7", "00");
    click(find<GradientButton>("registerButton"));
    ASSERT_EQ(dbRows("select dialy_id from workdialy where user_id='001' and starttime='6:00:00'"),
              QStringList({"5"}));
    TextGrid* list = find<TextGrid>("dialygrid");
    int line = 0;
    // Row 0 is skipped; the loop finds the list line whose start column reads 6:00:00.
    for (int r = 1; r < list->rowCount(); ++r) {
        if (list->cell(1, r) == "6:00:00")
            line = r;
    }
    ASSERT_GT(line, 0);
    // Meanwhile the office deletes that row and another tablet stores 003's entry under the
    // same id (ids are max + 1).
    plainExec(dbPath, "delete from workdialy where dialy_id=5");
    plainExec(dbPath, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,daykind) "
                      "values(5,'003','2015/05/07','8:00:00','9:00:00',0)");
    const int linesBefore = list->rowCount();
    dialogs->queueAnswer(mrOK);
    doubleClickRow(list, line);
    // The row belonging to 003 survives the confirmed delete.
    EXPECT_EQ(dbRows("select user_id from workdialy where dialy_id=5"), QStringList({"003"}));
    // Two messages appear: the delete question, then the notice that the line was changed
    // elsewhere.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], "この日報は他の端末で変更されています。一覧を更新します。");
    // The list is reloaded from the database and loses the stale line.
    EXPECT_EQ(list->rowCount(), linesBefore - 1);  // the list shows what is stored now
}

// A row at 9223372036854775807, the largest SQLite integer, leaves no higher id for max + 1.
TEST_F(Registration, NoNextIdPastTheLargestNumberStoresNothing)
{
    plainExec(dbPath, "insert into workdialy(dialy_id,user_id,work_date,starttime,daykind) "
                      "values(9223372036854775807,'900','2000/01/01','1:00:00',0)");
    startIn(false);
    loginRow(2);
    fillTexts("J", "K", "C");
    startEnd("6", "00", "7", "00");
    // The count and the lowest id are compared before and after, so a row written under any id,
    // even a wrapped negative one, would show up as a difference.
    const QStringList before = dbRows("select count(*), min(dialy_id) from workdialy");
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"番号の上限に達しました。管理者に連絡してください。"}));
    EXPECT_EQ(dbRows("select count(*), min(dialy_id) from workdialy"), before);
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J");  // kept for the administrator's fix
}

}  // namespace
