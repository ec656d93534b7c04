// Steps, the login guard, the login itself and the settings page.

#include "productinfodialog.h"
#include "windowfixture.h"

#include <QTimer>

using namespace daylo;
using daylo::test::plainExec;

namespace {

class Navigation : public daylo::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeConnectionFile(dbPath);
    }
};

TEST_F(Navigation, StepButtonsNeedALogin)
{
    start();
    for (int n = 1; n <= 6; ++n) {
        dialogs->clear();
        click(step(n));
        EXPECT_EQ(messages(), QStringList({"ログインしてください。"})) << n;
        EXPECT_EQ(page(), window->userPage);
        EXPECT_EQ(step(n)->beginColor(), kBarEnd);
    }
    EXPECT_EQ(window->currentStep(), 0);
}

TEST_F(Navigation, EveryStepShowsItsPageAndMarksItsButton)
{
    start();
    loginRow(2);
    QWidget* pages[] = {window->calendarPage, window->keypadPage, window->jobPage,
                        window->kindPage, window->contentPage, window->reportPage};
    for (int n = 1; n <= 6; ++n) {
        click(step(n));
        EXPECT_EQ(page(), pages[n - 1]) << n;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(step(i)->beginColor(), i == n ? kTeal : kBarEnd) << n << " " << i;
            EXPECT_EQ(step(i)->buttonShadowColor(), i == n ? kTeal : kStepShadow);
        }
    }
    // The top bar buttons switch pages without touching the mark.
    click(window->loginButton);
    EXPECT_EQ(page(), window->userPage);
    EXPECT_EQ(step(6)->beginColor(), kTeal);
}

TEST_F(Navigation, TheAdministratorSeesTheSettingsButtonAndOthersDoNot)
{
    start();
    loginRow(1);
    EXPECT_EQ(window->userIdLabel->text(), "000");
    EXPECT_EQ(window->adminMode, 1);
    EXPECT_TRUE(window->settingsButton->isVisible());
    click(window->settingsButton);
    EXPECT_EQ(page(), window->settingsPage);
    loginRow(2);
    EXPECT_FALSE(window->settingsButton->isVisible());
    EXPECT_EQ(window->adminMode, 0);
}

TEST_F(Navigation, AdministratorPasswordRightWrongAndCancelled)
{
    setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Tablet_Opt1]=True\r\n");
    plainExec(dbPath, "update user_list set computer_name='pass;word' where user_id='000'");
    start();
    loginRow(2);  // a worker is never asked
    EXPECT_TRUE(dialogs->prompts().isEmpty());
    EXPECT_EQ(window->userIdLabel->text(), "001");

    dialogs->queueText(false, QString());
    loginRow(1);
    EXPECT_EQ(dialogs->prompts(), QStringList({"masked:パスワードを入力してください"}));
    EXPECT_EQ(window->userIdLabel->text(), "001");  // cancelled: nothing changes
    EXPECT_EQ(page(), window->userPage);

    dialogs->queueText(true, "pass");  // only the text before the ";" is not the password
    loginRow(1);
    EXPECT_EQ(messages(), QStringList({"パスワードが正しくありません"}));
    EXPECT_EQ(window->userIdLabel->text(), "001");
    EXPECT_FALSE(window->settingsButton->isVisible());

    dialogs->queueText(true, "pass;word");
    loginRow(1);
    EXPECT_EQ(window->userIdLabel->text(), "000");
    EXPECT_TRUE(window->settingsButton->isVisible());
    EXPECT_EQ(page(), window->reportPage);
}

TEST_F(Navigation, PerUserRatesFollowTheLogin)
{
    setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Admin_Opt3]=1\r\n");
    plainExec(dbPath, "update user_list set w_gtanka=2200 where user_id='002'");
    start();
    EXPECT_EQ(window->work.rate.toText(), "0");  // nobody logged in yet
    loginRow(3);
    EXPECT_EQ(window->work.rate.toText(), "2200");
    EXPECT_EQ(window->ratePage->rateBox->value(), 2200);
    loginRow(2);
    EXPECT_EQ(window->work.rate.toText(), "0");
}

TEST_F(Navigation, KeypadWritesTheDurationSelectors)
{
    start();
    loginRow(2);
    click(step(2));
    KeypadPage* pad = window->keypadPage;
    ReportPage* report = window->reportPage;
    struct Case {
        int hour, tens, ones;
        const char *nhour, *ntime, *minuteReadout;
    } cases[] = {
        {0, 4, 5, "", "45", "45"},
        {5, 0, 7, "5", "7", "07"},
        {9, 5, 0, "9", "50", "50"},
    };
    for (const Case& c : cases) {
        click(pad->hourKeys[c.hour]);
        click(pad->tensKeys[c.tens]);
        click(pad->onesKeys[c.ones]);
        EXPECT_EQ(report->durationHours->choice(), c.nhour);
        EXPECT_EQ(report->durationMinutes->choice(), c.ntime);
        EXPECT_EQ(pad->minuteReadout->text(), c.minuteReadout);
        EXPECT_EQ(pad->onesKeys[c.ones]->beginColor(), kTeal);
    }
    // Only an hour, then confirm: the minutes are the plain "0".
    window->resetEntryFields();
    click(pad->hourKeys[3]);
    click(pad->confirmButton);
    EXPECT_EQ(report->durationHours->choice(), "3");
    EXPECT_EQ(report->durationMinutes->choice(), "0");
    EXPECT_EQ(page(), window->reportPage);
    EXPECT_EQ(window->currentStep(), 6);
}

TEST_F(Navigation, SettingsPageFolderButtonAndTheChoicesReachTheConnectionFile)
{
    start();
    dialogs->queueFile(path("other.db3"));
    click(window->settingsPage->chooseDatabaseButton);
    EXPECT_EQ(dialogs->fileFolders(), QStringList({root()}));
    EXPECT_EQ(window->settingsPage->databaseEdit->text(), path("other.db3"));
    window->settingsPage->inputStyle->setItemIndex(1);
    window->settingsPage->listSource->setItemIndex(3);
    window->close();
    EXPECT_EQ(daylo::test::readFile(dataFolder + "/conf/connect_tablet.conf"),
              ("[DATABASE]=" + path("other.db3") + "\r\n[INPUTMODE]=1\r\n[LISTOPTION]=3\r\n").toUtf8());
}

TEST_F(Navigation, TheReportDateShowsItsEraAndDayKind)
{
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
    for (const Case& c : cases) {
        window->setReportDate(c.date);
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(window->reportPage->eraLabel->text(), c.era);
        EXPECT_EQ(window->reportPage->yearBox->text(), c.year);
        EXPECT_EQ(window->reportPage->weekdayLabel->text(), c.week);
        EXPECT_EQ(window->statusPanels[2]->text(), c.status);
        EXPECT_EQ(window->work.dayFactor, c.holidayFactors ? "1.35" : "1");
        EXPECT_EQ(window->reportPage->dayBox->digitColour(),
                  c.holidayFactors ? QColor(255, 0, 128) : QColor(0, 255, 255));
        EXPECT_EQ(window->reportDateText(), c.date.toString("yyyy/MM/dd"));
    }
}

}  // namespace

namespace {

TEST_F(Navigation, ATapOnTheProductPictureShowsTheProductDialog)
{
    start();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = window->productInfoDialog_->isVisible();
        window->productInfoDialog_->reject();
    });
    QTest::mouseClick(window->pictureLabel, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->productInfoDialog_->isVisible());
}

}  // namespace
