// Steps, the login guard, the login itself and the settings page.

#include "about/productinfodialog.h"
#include "windowfixture.h"

#include <QTimer>

using namespace daylo;
using daylo::test::plainExec;

namespace {

// Each test in this fixture starts with a connection file naming dbPath already written, so
// start() reaches the database without asking where it is.
class Navigation : public daylo::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeConnectionFile(dbPath);
    }
};

// Before anyone logs in, every one of the six step buttons is refused the same way: one login
// message, the user page stays, and the button keeps the unmarked kBarEnd colour.
TEST_F(Navigation, StepButtonsNeedALogin)
{
    start();
    for (int n = 1; n <= 6; ++n) {
        dialogs->clear();
        click(step(n));
        EXPECT_EQ(messages(), QStringList({"ログインしてください。"})) << n;
        EXPECT_EQ(page(), find<QWidget>("userPage"));
        EXPECT_EQ(step(n)->beginColor(), kBarEnd);
    }
    // The six refused clicks leave no current step at all.
    EXPECT_EQ(window->currentStep(), std::nullopt);
}

// After logging in as row 2, step n shows pages[n - 1], and only that step's button is marked:
// kTeal for both its begin colour and its shadow, kBarEnd and kStepShadow for the other five.
TEST_F(Navigation, EveryStepShowsItsPageAndMarksItsButton)
{
    start();
    loginRow(2);
    // Start and end entries: the time step gives a start and an end.
    QWidget* pages[] = {find<QWidget>("calendarPage"), find<QWidget>("startEndPage"), find<QWidget>("jobPage"),
                        find<QWidget>("kindPage"), find<QWidget>("contentPage"), find<QWidget>("reportPage")};
    for (int n = 1; n <= 6; ++n) {
        click(step(n));
        EXPECT_EQ(page(), pages[n - 1]) << n;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(step(i)->beginColor(), i == n ? kTeal : kBarEnd) << n << " " << i;
            EXPECT_EQ(step(i)->look().buttonShadowColor, i == n ? kTeal : kStepShadow);
        }
    }
    // The top bar buttons switch pages without touching the mark.
    click(find<GradientButton>("loginButton"));
    // The last step clicked in the loop was 6, so its mark is still there while the user page
    // shows.
    EXPECT_EQ(page(), find<QWidget>("userPage"));
    EXPECT_EQ(step(6)->beginColor(), kTeal);
}

TEST_F(Navigation, TheAdministratorSeesTheSettingsButtonAndOthersDoNot)
{
    start();
    // Row 1 is the administrator, user id 000; row 2 is the worker 001.
    loginRow(1);
    EXPECT_EQ(find<QLabel>("userIdLabel")->text(), "000");
    EXPECT_TRUE(window->session().worker().isAdministrator());
    EXPECT_TRUE(find<GradientButton>("settingsButton")->isVisible());
    click(find<GradientButton>("settingsButton"));
    EXPECT_EQ(page(), find<QWidget>("settingsPage"));
    loginRow(2);
    EXPECT_FALSE(find<GradientButton>("settingsButton")->isVisible());
    EXPECT_FALSE(window->session().worker().isAdministrator());
}

TEST_F(Navigation, AdministratorPasswordRightWrongAndCancelled)
{
    setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Tablet_Opt1]=True\r\n");
    // The stored password contains a ";" so the test can show that the whole value, not the part
    // before it, has to be typed.
    plainExec(dbPath, "update user_list set computer_name='pass;word' where user_id='000'");
    start();
    // With [Tablet_Opt1]=True, only logging in as the administrator (row 1) brings up the password
    // prompt.
    loginRow(2);  // a worker is never asked
    EXPECT_TRUE(dialogs->prompts().isEmpty());
    EXPECT_EQ(find<QLabel>("userIdLabel")->text(), "001");

    // A false answer stands for a cancelled prompt; the prompt is recorded with a "masked:" prefix
    // because the password is hidden while typed.
    dialogs->queueText(false, QString());
    loginRow(1);
    EXPECT_EQ(dialogs->prompts(), QStringList({"masked:パスワードを入力してください"}));
    EXPECT_EQ(find<QLabel>("userIdLabel")->text(), "001");  // cancelled: nothing changes
    EXPECT_EQ(page(), find<QWidget>("userPage"));

    dialogs->queueText(true, "pass");  // only the text before the ";" is not the password
    loginRow(1);
    EXPECT_EQ(messages(), QStringList({"パスワードが正しくありません"}));
    EXPECT_EQ(find<QLabel>("userIdLabel")->text(), "001");
    EXPECT_FALSE(find<GradientButton>("settingsButton")->isVisible());

    // The full value is accepted, and an administrator's login goes on to the report page.
    dialogs->queueText(true, "pass;word");
    loginRow(1);
    EXPECT_EQ(find<QLabel>("userIdLabel")->text(), "000");
    EXPECT_TRUE(find<GradientButton>("settingsButton")->isVisible());
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
}

TEST_F(Navigation, PerUserRatesFollowTheLogin)
{
    setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Admin_Opt3]=1\r\n");
    // Only user 002 (row 3) gets a per-user rate, so logging in as them should give 2200 and
    // switching back to row 2 should give 0 again.
    plainExec(dbPath, "update user_list set w_gtanka=2200 where user_id='002'");
    start();
    EXPECT_EQ(window->session().work().rate.toText(), "0");  // nobody logged in yet
    loginRow(3);
    EXPECT_EQ(window->session().work().rate.toText(), "2200");
    EXPECT_EQ(find<NumberEdit>("rateBox")->value(), 2200);
    loginRow(2);
    EXPECT_EQ(window->session().work().rate.toText(), "0");
}

TEST_F(Navigation, KeypadWritesTheDurationSelectors)
{
    start();
    loginRow(2);
    click(step(2));
    // The hour key 0 leaves the hours choice empty (first case). The tens and ones keys together
    // make a two-digit minute, so tens 0 and ones 7 give "07".
    struct Case {
        int hour, tens, ones;
        const char *nhour, *ntime, *minuteReadout;
    } cases[] = {
        {0, 4, 5, "", "45", "45"},
        {5, 0, 7, "5", "07", "07"},
        {9, 5, 0, "9", "50", "50"},
    };
    for (const Case& c : cases) {
        click(find<GradientButton>(QStringLiteral("hourKey%1").arg(c.hour)));
        click(find<GradientButton>(QStringLiteral("minuteTensKey%1").arg(c.tens)));
        click(find<GradientButton>(QStringLiteral("minuteOnesKey%1").arg(c.ones)));
        EXPECT_EQ(find<TimeSelector>("durationHours")->choice(), c.nhour);
        EXPECT_EQ(find<TimeSelector>("durationMinutes")->choice(), c.ntime);
        EXPECT_EQ(find<QLabel>("minuteReadout")->text(), c.minuteReadout);
        // The ones key just pressed is the one shown as marked.
        EXPECT_EQ(find<GradientButton>(QStringLiteral("minuteOnesKey%1").arg(c.ones))->beginColor(), kTeal);
    }
    // Only an hour, then confirm: the minutes are "00".
    find<ReportPage>("reportPage")->resetEntryFields();
    click(find<GradientButton>(QStringLiteral("hourKey%1").arg(3)));
    // When only an hour has been chosen, confirming fills the minutes with "00" and returns to the
    // report page.
    click(find<GradientButton>("confirmButton"));
    EXPECT_EQ(find<TimeSelector>("durationHours")->choice(), "3");
    EXPECT_EQ(find<TimeSelector>("durationMinutes")->choice(), "00");
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(window->currentStep(), Step::Report);
}

TEST_F(Navigation, SettingsPageFolderButtonAndTheChoicesReachTheConnectionFile)
{
    start();
    // The file dialog is answered with other.db3; the test also checks that it opened in root().
    dialogs->queueFile(path("other.db3"));
    click(find<GradientButton>("chooseDatabaseButton"));
    EXPECT_EQ(dialogs->fileFolders(), QStringList({root()}));
    EXPECT_EQ(find<QLineEdit>("databaseEdit")->text(), path("other.db3"));
    find<RadioGroup>("inputStyle")->setItemIndex(1);
    find<RadioGroup>("listSource")->setItemIndex(3);
    // Closing the window writes the connection file as CRLF lines; INPUTMODE and LISTOPTION are
    // the radio group indices chosen above.
    window->close();
    EXPECT_EQ(daylo::test::readFile(dataFolder + "/conf/connect_tablet.conf"),
              ("[DATABASE]=" + path("other.db3") + "\r\n[INPUTMODE]=1\r\n[LISTOPTION]=3\r\n").toUtf8());
}

TEST_F(Navigation, TheReportDateShowsItsEraAndDayKind)
{
    // Because of this holiday row, Tuesday 2015/05/05 counts as 日曜日, with factor 1.35 and pink day
    // digits, just like the real Sunday 2015/05/10. 2016/01/01 is not in the table, so it stays a
    // weekday.
    plainExec(dbPath, "insert into holiday values('2015/05/05', 1, 'こどもの日')");
    start();
    struct Case {
        QDate date;
        const char *era, *year, *week, *status;
        bool holidayFactors;
    } cases[] = {
        {QDate(2015, 5, 5), "平成", "27", "火", "日曜日", true},
        {QDate(2015, 5, 9), "平成", "27", "土", "平日", false},
        {QDate(2015, 5, 10), "平成", "27", "日", "日曜日", true},
        {QDate(2019, 5, 1), "令和", "01", "水", "平日", false},
        {QDate(2019, 4, 30), "平成", "31", "火", "平日", false},
        {QDate(1989, 1, 7), "昭和", "64", "土", "平日", false},
        {QDate(2016, 1, 1), "平成", "28", "金", "平日", false},  // a holiday of another year
    };
    // The era changes within these cases: 2019/04/30 is 平成31, 2019/05/01 is 令和 with the year
    // padded to "01", and 1989/01/07 is still 昭和64.
    for (const Case& c : cases) {
        window->session().setReportDate(c.date);
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(find<QLabel>("eraLabel")->text(), c.era);
        EXPECT_EQ(find<DateBox>("yearBox")->text(), c.year);
        EXPECT_EQ(find<QLabel>("weekdayLabel")->text(), c.week);
        EXPECT_EQ(find<QLabel>("StatusPanel2")->text(), c.status);
        EXPECT_EQ(window->session().work().dayFactor, c.holidayFactors ? "1.35" : "1");
        EXPECT_EQ(find<DateBox>("dayBox")->digitColour(),
                  c.holidayFactors ? QColor(255, 64, 160) : QColor(0, 255, 255));
        EXPECT_EQ(window->session().reportDateText(), c.date.toString("yyyy/MM/dd"));
    }
}

}  // namespace

namespace {

TEST_F(Navigation, ATapOnTheProductPictureShowsTheProductDialog)
{
    start();
    bool shown = false;
    // The zero timer runs inside the dialog's modal loop. It records that the dialog is visible
    // and then rejects it, so the mouse click below can return.
    QTimer::singleShot(0, [&] {
        shown = window->findChild<ProductInfoDialog*>()->isVisible();
        window->findChild<ProductInfoDialog*>()->reject();
    });
    QTest::mouseClick(find<QLabel>("productPicture"), Qt::LeftButton);
    EXPECT_TRUE(shown);
    // After it is rejected, the dialog is still a child of the window but is hidden.
    EXPECT_FALSE(window->findChild<ProductInfoDialog*>()->isVisible());
}

}  // namespace
