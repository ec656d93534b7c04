// The worker's week and month on their page, against stored rows whose totals were worked
// out by hand, and a reader's scans on the user and report pages, told from a person's
// typing by the keys' times (a test clock gives them).

#include "windowfixture.h"

#include "entrypages/hourschart.h"
#include "entrypages/hourspage.h"

#include <QKeyEvent>

using namespace daylo;

namespace {

// Worker 001 around Thursday 2015-05-07, today; 4 May is a holiday, 5 and 10 May are empty.
const char* kRows[] = {
    "(101,'001','2015/05/04','08:00:00','12:00:00','4:00:00','NA140617A',0)",
    "(102,'001','2015/05/06','22:00:00','02:00:00','4:00:00','NA140618A',0)",
    "(103,'001','2015/05/07','09:00:00','12:00:00','2:30:00','NA140618A',0)",
    "(104,'001','2015/05/07','13:00:00','17:15:00','4:15:00','NA140617A',0)",
    "(105,'001','2015/05/08','09:00:00','10:00:00','1:00:00','NA140617A',0)",
    "(106,'001','2015/05/09','10:00:00','11:45:00','1:45:00','XX999',0)",
    "(107,'001','2015/05/12','09:00:00','10:00:00','1:00:00','NA140618A',0)",
    "(108,'002','2015/05/07','09:00:00','18:00:00','9:00:00','NA140618A',0)",
};

struct WeekCase {
    bool duration;
    int week[7];  // Monday to Sunday, minutes
    const char* weekTotal;
    QStringList weekJobs;  // the two largest, in order
    const char* monthTotal;
};

const WeekCase kWeekCases[] = {
    {false,
     {240, 0, 240, 435, 60, 105, 0},
     "週の合計 18時間00分",
     {"NA140617A 五重塔補修工事 9:15 51%", "NA140618A 金堂初層内部塗装工事 7:00 39%"},
     "月の合計 19時間00分"},
    {true,
     {240, 0, 240, 405, 60, 105, 0},
     "週の合計 17時間30分",
     {"NA140617A 五重塔補修工事 9:15 53%", "NA140618A 金堂初層内部塗装工事 6:30 37%"},
     "月の合計 18時間30分"},
};

class WeekPage : public daylo::test::WindowTest, public ::testing::WithParamInterface<WeekCase> {
protected:
    void startWith(bool duration)
    {
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) +
                 (duration ? QStringLiteral("[Admin_Opt5]=True\r\n") : QString()));
        daylo::test::plainExec(dbPath, "delete from workdialy");
        for (const char* row : kRows) {
            daylo::test::plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,"
                                                          "endtime,atime,wdata1,daykind) values") +
                                               QString::fromLatin1(row));
        }
        daylo::test::plainExec(dbPath, "insert into holiday(holiday_date,holiday_id) values('2015/05/04',1)");
        writeConnectionFile(dbPath);
        start();
        ASSERT_TRUE(window->startUpCompleted());
        loginRow(2);  // 001
        ASSERT_EQ(window->session().worker().id, "001");
        click(find<GradientButton>("hoursButton"));
        ASSERT_EQ(page(), find<QWidget>("hoursPage"));
    }
    HoursChart* chart() { return find<HoursChart>("hoursChart"); }
    QColor pixel(const QPoint& at) { return chart()->grab().toImage().pixelColor(at); }
    // How many pixels of `area` are drawn in `colour`.
    int pixelsOf(const QRect& area, const QColor& colour)
    {
        const QImage image = chart()->grab().toImage();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == colour;
        }
        return n;
    }
};

TEST_P(WeekPage, TheWeeksBarsAreTheDaysTotalsAndTheJobsAddUp)
{
    const WeekCase& c = GetParam();
    startWith(c.duration);
    HoursChart* bars = chart();
    EXPECT_EQ(bars->period(), HoursChart::Period::Week);
    const PeriodHours& week = bars->shown();
    ASSERT_EQ(week.days.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QDate date(2015, 5, 4 + i);
        EXPECT_EQ(week.days[i].minutes, c.week[i]) << i;
        // Each bar is as long as its day; an empty day has none.
        if (c.week[i] == 0) {
            EXPECT_TRUE(bars->barRect(date).isNull()) << i;
        }
        else
            EXPECT_FALSE(bars->barRect(date).isNull()) << i;
    }
    const QRect thursday = bars->barRect(QDate(2015, 5, 7)), monday = bars->barRect(QDate(2015, 5, 4));
    EXPECT_NEAR(double(monday.height()) / thursday.height(), 240.0 / c.week[3], 0.03);
    EXPECT_EQ(thursday.bottom(), monday.bottom());
    EXPECT_EQ(bars->totalText(), QString::fromUtf8(c.weekTotal));
    // Largest first: NA140617A, NA140618A, then the job the list does not know.
    const QStringList jobs = bars->jobTexts();
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0], c.weekJobs[0]);
    EXPECT_EQ(jobs[1], c.weekJobs[1]);
    EXPECT_TRUE(jobs[2].startsWith("XX999  1:45 ")) << jobs[2].toStdString();

    // The holiday and the Sunday as the calendar marks them.
    EXPECT_EQ(week.days[0].kind, DayKind::SundayOrHoliday);
    EXPECT_EQ(week.days[6].kind, DayKind::SundayOrHoliday);
    EXPECT_EQ(week.days[5].kind, DayKind::Weekday);
    // Drawn: the bar in the day strip's teal, an empty day white where its bar would be,
    // today's day outlined.
    EXPECT_EQ(pixel(thursday.center()), DaySummaryView::kBarColour);
    EXPECT_GT(pixelsOf(bars->dayRect(QDate(2015, 5, 4)), DaySummaryView::kBarColour), 0);
    EXPECT_EQ(pixelsOf(bars->dayRect(QDate(2015, 5, 5)), DaySummaryView::kBarColour), 0);
    const QRect today = bars->dayRect(QDate(2015, 5, 7)), friday = bars->dayRect(QDate(2015, 5, 8));
    EXPECT_EQ(pixel(QPoint(today.left() + 1, today.center().y())), kDateBoxColour);
    EXPECT_NE(pixel(QPoint(friday.left() + 1, friday.center().y())), kDateBoxColour);

    click(find<GradientButton>("monthTab"));
    EXPECT_EQ(bars->period(), HoursChart::Period::Month);
    EXPECT_EQ(bars->shown().days.size(), 31);
    EXPECT_EQ(bars->totalText(), QString::fromUtf8(c.monthTotal));
    EXPECT_FALSE(bars->barRect(QDate(2015, 5, 12)).isNull());
    EXPECT_TRUE(bars->barRect(QDate(2015, 5, 13)).isNull());
}

INSTANTIATE_TEST_SUITE_P(BothEntryModes, WeekPage, ::testing::ValuesIn(kWeekCases),
                         [](const auto& info) { return info.param.duration ? "Duration" : "StartEnd"; });

TEST_F(WeekPage, ATapOnADayMakesItTheReportDate)
{
    startWith(false);
    HoursChart* bars = chart();
    QTest::mouseClick(bars, Qt::LeftButton, {}, bars->barRect(QDate(2015, 5, 9)).center());
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 5, 9));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<TextGrid>("dialygrid")->cell(1, 1), "10:00:00");
    EXPECT_EQ(window->session().dayEntryCount(), 1);

    // The month's days too, an empty one as well; the week then is the new date's.
    click(find<GradientButton>("hoursButton"));
    EXPECT_EQ(bars->shown().range.first, QDate(2015, 5, 4));
    click(find<GradientButton>("monthTab"));
    QTest::mouseClick(bars, Qt::LeftButton, {}, bars->dayRect(QDate(2015, 5, 20)).center());
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 5, 20));
    EXPECT_EQ(window->session().dayEntryCount(), 0);
    click(find<GradientButton>("hoursButton"));
    EXPECT_EQ(bars->period(), HoursChart::Period::Week);
    EXPECT_EQ(bars->shown().range.first, QDate(2015, 5, 18));
    EXPECT_EQ(bars->totalText(), "週の合計 0時間00分");
    // 「戻る」 changes nothing.
    click(find<GradientButton>("hoursBackButton"));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 5, 20));
}

TEST_F(WeekPage, IsOnlyOpenedForALoggedInWorker)
{
    writeConnectionFile(dbPath);
    start();
    auto* button = find<GradientButton>("hoursButton");
    EXPECT_FALSE(button->isEnabled());
    loginRow(2);
    EXPECT_TRUE(button->isEnabled());
}

class Scanner : public daylo::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeConnectionFile(dbPath);
    }
    // Keys as a reader or a hand types them into `w`: each `gapMs` after the one before by
    // the test clock, the last one Enter when `enter`.
    void keys(QWidget* w, const QString& text, int gapMs, bool enter = true)
    {
        for (const QChar ch : text)
            key(w, Qt::Key(ch.toUpper().unicode()), QString(ch), gapMs);
        if (enter)
            key(w, Qt::Key_Return, QStringLiteral("\r"), gapMs);
    }
    void key(QWidget* w, Qt::Key code, const QString& text, int gapMs)
    {
        clock_.set(clock_.now().addMSecs(gapMs));
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        press.setTimestamp(quint64(clock_.now().toMSecsSinceEpoch()));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        release.setTimestamp(quint64(clock_.now().toMSecsSinceEpoch()));
        QApplication::sendEvent(w, &release);
    }
};

TEST_F(Scanner, ABadgeOnTheUserPageLogsItsWorkerIn)
{
    start();
    click(find<GradientButton>("loginButton"));
    ASSERT_EQ(page(), find<QWidget>("userPage"));
    auto* users = find<TextGrid>("userGrid");
    users->setCurrentRow(1);  // the administrator's line chosen: the badge decides
    keys(users, "002", 8);
    EXPECT_EQ(window->session().worker().id, "002");
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // An unknown badge says so and logs nobody else in.
    click(find<GradientButton>("loginButton"));
    keys(users, "999", 8);
    EXPECT_EQ(messages(), QStringList({"利用者ID 999 が見つかりません。"}));
    EXPECT_EQ(window->session().worker().id, "002");
}

TEST_F(Scanner, TheAdministratorsBadgeStillAsksForThePassword)
{
    setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + "[Tablet_Opt1]=True\r\n");
    daylo::test::plainExec(dbPath, "update user_list set computer_name='secret' where user_id='000'");
    start();
    click(find<GradientButton>("loginButton"));
    dialogs->queueText(true, "wrong");
    keys(find<TextGrid>("userGrid"), "000", 5);
    EXPECT_EQ(dialogs->prompts(), QStringList({"masked:パスワードを入力してください"}));
    EXPECT_FALSE(window->session().loggedIn());
    dialogs->queueText(true, "secret");
    keys(find<TextGrid>("userGrid"), "000", 5);
    EXPECT_TRUE(window->session().worker().isAdministrator());
}

TEST_F(Scanner, AJobSheetFillsTheJobAndItsDetailsWhereverTheFocusIs)
{
    start();
    loginRow(2);
    auto* notes = find<QPlainTextEdit>("notesEdit");
    typeText(notes, QStringLiteral("足場"));
    keys(notes, "NA140618A", 6);
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140618A");
    EXPECT_EQ(find<QLabel>("jobCustomer")->text(), "テスト2株式会社");
    EXPECT_EQ(find<QLabel>("jobName")->text(), "金堂初層内部塗装工事");
    EXPECT_EQ(window->session().source().jobDetails("NA140618A")->customerId, "2");
    // The notes hold what the worker typed, nothing of the scan, no line break.
    EXPECT_EQ(notes->toPlainText(), "足場");
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // Into the job field itself: the number once, as a pick fills it.
    auto* job = find<QLineEdit>("jobEdit");
    keys(job, "NA140617A", 6);
    EXPECT_EQ(job->text(), "NA140617A");
    EXPECT_EQ(find<QLabel>("jobName")->text(), "五重塔補修工事");
}

TEST_F(Scanner, AnUnknownJobNumberSaysSoAndChangesNothing)
{
    start();
    loginRow(2);
    auto* job = find<QLineEdit>("jobEdit");
    keys(job, "NA140618A", 6);
    auto* kind = find<QLineEdit>("kindEdit");
    kind->setText(QStringLiteral("施工"));
    keys(kind, "ZZ0001", 6);
    EXPECT_EQ(messages(), QStringList({"仕事番号 ZZ0001 が見つかりません。"}));
    EXPECT_EQ(kind->text(), "施工");
    EXPECT_EQ(job->text(), "NA140618A");
    EXPECT_EQ(find<QLabel>("jobName")->text(), "金堂初層内部塗装工事");
}

TEST_F(Scanner, TypingAtAPersonsSpeedIsNeverAScan)
{
    start();
    loginRow(2);
    auto* notes = find<QPlainTextEdit>("notesEdit");
    // A quick hand: 120 ms between keys, a quick pair at 20 ms, then Enter; a second line
    // at 60 ms a key.
    keys(notes, "NA1", 120, false);
    keys(notes, "4", 20, false);
    keys(notes, "0617A", 120);
    keys(notes, "OK", 60);
    EXPECT_EQ(notes->toPlainText(), "NA140617A\nOK\n");
    EXPECT_TRUE(find<QLineEdit>("jobEdit")->text().isEmpty());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // A user id typed by hand on the user page logs nobody in.
    click(find<GradientButton>("loginButton"));
    keys(find<TextGrid>("userGrid"), "002", 90);
    EXPECT_EQ(window->session().worker().id, "001");
}

TEST_F(Scanner, IsHeardWhileTheFocusIsOnAButtonBesideThePage)
{
    start();
    // The tap on ログイン leaves the focus on it: a badge read then logs its worker in.
    auto* login = find<GradientButton>("loginButton");
    click(login);
    ASSERT_EQ(page(), find<QWidget>("userPage"));
    keys(login, "002", 8);
    EXPECT_EQ(window->session().worker().id, "002");
    EXPECT_EQ(page(), find<QWidget>("reportPage"));

    // On the report page with a step button holding the focus, a job sheet fills the job
    // and presses no step.
    keys(step(3), "NA140618A", 6);
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "NA140618A");
    EXPECT_EQ(find<QLabel>("jobName")->text(), "金堂初層内部塗装工事");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

}  // namespace
