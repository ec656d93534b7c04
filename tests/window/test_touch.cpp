// What a gloved hand at a shared tablet meets: one tap chooses, a registration says it was
// stored, start and end are keyed on large keys, and a tablet left alone returns to nobody.

#include "windowfixture.h"

#include "core/idlewatch.h"
#include "core/paths.h"
#include "entrypages/startendpage.h"

#include <QDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTimer>

using namespace daylo;

namespace {

class Touch : public daylo::test::WindowTest {
protected:
    void startWith(bool duration, int inputStyle = 0)
    {
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) +
                 (duration ? QStringLiteral("[Admin_Opt5]=True\r\n") : QString()));
        plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
        plainExec(dbPath, "update text_conf set notes='現場視察\r\n本堂補修\r\n' where kind='Dialy_List2'");
        writeConnectionFile(dbPath, inputStyle);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    static void plainExec(const QString& db, const char* sql) { daylo::test::plainExec(db, QString::fromUtf8(sql)); }
    QPoint rowCentre(TextGrid* grid, int row, int col = 1)
    {
        const QModelIndex index = grid->model()->index(row - 1, col);
        grid->scrollTo(index);
        return grid->visualRect(index).center();
    }
    // One tap, as a finger makes it: a press and a release.
    void tapRow(TextGrid* grid, int row, int col = 1)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row, col));
    }
    // The second tap of a double tap: the platform sends it as a double click to whatever
    // is under the finger by then.
    static void secondTapOf(QWidget* target, QPoint at)
    {
        const QPointF global = target->mapToGlobal(QPointF(at));
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dbl);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(target, &release);
    }
    TextGrid* grid(const char* name) { return find<TextGrid>(QString::fromLatin1(name)); }
    IdleWatch* idleWatch() { return &window->turn().idleWatch(); }
};

TEST_F(Touch, OneTapChoosesEachPickAndASecondTapChoosesNothingMore)
{
    startWith(true);
    click(find<GradientButton>("loginButton"));
    tapRow(grid("userGrid"), 2);
    EXPECT_EQ(window->session().worker().id, "001");
    EXPECT_EQ(page(), find<QWidget>("reportPage"));

    click(step(1));
    // 2015-05-07 is today; 8 May (Friday) lies in row 2, column 6.
    tapRow(grid("calendarGrid"), 2, 6);
    EXPECT_EQ(window->session().reportDate(), QDate(2015, 5, 8));
    EXPECT_EQ(page(), find<QWidget>("jobPage"));
    tapRow(grid("projectGrid"), 1);
    EXPECT_FALSE(find<QLineEdit>("jobEdit")->text().isEmpty());
    EXPECT_EQ(page(), find<QWidget>("kindPage"));

    // A double tap on a kind: the first tap chooses it and shows the contents, whose list
    // lies under the finger; the second tap there chooses nothing.
    const QPoint at = rowCentre(grid("StringGrid3"), 2);
    QTest::mouseClick(grid("StringGrid3")->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), "施工");
    ASSERT_EQ(page(), find<QWidget>("contentPage"));
    secondTapOf(grid("StringGrid4")->viewport(), at);
    EXPECT_TRUE(find<QLineEdit>("contentEdit")->text().isEmpty());
    EXPECT_EQ(page(), find<QWidget>("contentPage"));

    // A double tap on one list chooses once.
    doubleClickRow(grid("StringGrid4"), 1);
    EXPECT_EQ(find<QLineEdit>("contentEdit")->text(), "現場視察");
    EXPECT_EQ(page(), find<QWidget>("keypadPage"));
}

TEST_F(Touch, DeletingALineStaysADeliberateAct)
{
    startWith(false, 1);
    loginRow(2);  // 001: two rows on 2015-05-07
    auto* list = grid("dialygrid");
    ASSERT_FALSE(list->cell(1, 1).isEmpty());
    // A tap selects the line and asks nothing; a double tap begun elsewhere is no double tap.
    tapRow(list, 1);
    secondTapOf(list->viewport(), rowCentre(list, 2));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // Back on the page after another: the first tap of a double tap was not on this list.
    find<QStackedWidget>("pages")->setCurrentWidget(find<QWidget>("calendarPage"));
    find<QStackedWidget>("pages")->setCurrentWidget(find<QWidget>("reportPage"));
    secondTapOf(list->viewport(), rowCentre(list, 1));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // A double tap on the line asks first.
    dialogs->queueAnswer(mrCancel);
    doubleClickRow(list, 1);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("削除していいですか？"));
    EXPECT_EQ(dbRows("select count(*) from workdialy where user_id='001'"), QStringList({"2"}));
}

struct StoredCase {
    bool duration;
    const char* shown;  // the stored bar's text
    const char* time;   // the new line's time
};

class StoredBar : public Touch, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBar, ARegistrationSaysItWasStoredAndMarksItsLine)
{
    const StoredCase& c = GetParam();
    startWith(c.duration, 1);
    loginRow(2);
    fillWork(QStringLiteral("施工"), QStringLiteral("本堂補修"));
    auto* report = find<ReportPage>("reportPage");
    if (c.duration)
        report->setDuration(2, 30);
    else
        report->setStartEnd(19, 0, 20, 30);
    EXPECT_FALSE(find<QWidget>("storedBar")->isVisible());
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(find<QWidget>("storedBar")->isVisible());
    EXPECT_EQ(find<QLabel>("storedLabel")->accessibleName(), QString::fromUtf8(c.shown));
    // The new line is the one marked in the list.
    auto* list = grid("dialygrid");
    const int line = list->currentRow();
    ASSERT_GT(line, 0);
    EXPECT_EQ(list->cell(1, line), QString::fromUtf8(c.time));
    EXPECT_EQ(list->cell(3, line), "施工");
    // A deletion speaks next: the undo bar replaces the stored one.
    dialogs->queueAnswer(mrOK);
    doubleClickRow(list, line);
    EXPECT_FALSE(find<QWidget>("storedBar")->isVisible());
    EXPECT_TRUE(find<QWidget>("undoBar")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    BothEntryModes, StoredBar,
    ::testing::Values(StoredCase{false, "登録しました　19:00:00　NA140618A テスト2株式会社 金堂初層内部塗装工事", "19:00:00"},
                      StoredCase{true, "登録しました　2時間30分　NA140618A テスト2株式会社 金堂初層内部塗装工事",
                                 "2時間30分"}));

TEST_F(Touch, TheWizardsTimeStepKeysStartAndEndAndTheyAreStored)
{
    startWith(false, 0);
    loginRow(2);
    fillWork(QStringLiteral("施工"), QStringLiteral("本堂補修"));
    auto* report = find<ReportPage>("reportPage");
    click(step(2));  // the time step (作業時間)
    ASSERT_EQ(page(), find<QWidget>("startEndPage"));
    EXPECT_EQ(window->currentStep(), Step::Duration);
    auto* pad = find<StartEndPage>("startEndPage");
    EXPECT_EQ(pad->keyedSide(), 0);
    // Four taps: the start's hour and minute, then the end's, which is chosen by itself;
    // the end's minute goes back to the report page.
    for (const char* key : {"startEndHourKey19", "startEndMinuteKey30", "startEndHourKey21", "startEndMinuteKey05"})
        click(find<GradientButton>(QString::fromLatin1(key)));
    EXPECT_EQ(pad->start(), (KeyedTime{19, 30}));
    EXPECT_EQ(pad->end(), (KeyedTime{21, 5}));
    EXPECT_EQ(find<GradientButton>("startSideButton")->caption(), "開始  19:30");
    EXPECT_EQ(find<GradientButton>("endSideButton")->caption(), "終了  21:05");
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    // The start can be keyed again after a tap on its side; 確認 goes back then.
    click(step(2));
    ASSERT_EQ(page(), find<QWidget>("startEndPage"));
    click(find<GradientButton>("startSideButton"));
    click(find<GradientButton>("startEndMinuteKey45"));
    EXPECT_EQ(pad->start(), (KeyedTime{19, 45}));
    click(find<GradientButton>("startEndConfirmButton"));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<TimeSelector>("startHour")->choice(), "19");
    EXPECT_EQ(find<TimeSelector>("startMinute")->choice(), "45");
    EXPECT_EQ(find<TimeSelector>("endHour")->choice(), "21");
    EXPECT_EQ(find<TimeSelector>("endMinute")->choice(), "05");
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(dbRows("select starttime, endtime, wdata1 from workdialy where dialy_id >= 5"),
              QStringList({"19:45:00|21:05:00|NA140618A"}));
    // Registered: the page starts empty again, and shows what the report page holds.
    EXPECT_EQ(pad->start(), KeyedTime{});
    report->setStartEnd(8, 0, -1, -1);
    click(step(2));
    EXPECT_EQ(pad->start(), (KeyedTime{8, 0}));
    EXPECT_EQ(pad->end(), KeyedTime{});
}

// An ordinary entry, every tap counted from the report page after the login: the job step,
// the job, the kind and the content (the wizard leads), the time step, four time keys and
// 「登　録」. The end's minute goes back to the report page: 確認 is not among them.
TEST_F(Touch, AnOrdinaryEntryNeedsNoConfirmationOfItsTimes)
{
    startWith(false, 0);
    loginRow(2);
    ASSERT_EQ(page(), find<QWidget>("reportPage"));
    int taps = 0;
    const auto tap = [&](QWidget* w) {
        ++taps;
        click(w);
    };
    const auto tapLine = [&](const char* list, int row) {
        ++taps;
        tapRow(grid(list), row);
    };
    tap(step(3));  // the job step
    ASSERT_EQ(page(), find<QWidget>("jobPage"));
    tapLine("projectGrid", 1);
    const QString job = find<QLineEdit>("jobEdit")->text();
    ASSERT_FALSE(job.isEmpty());
    ASSERT_EQ(page(), find<QWidget>("kindPage"));
    tapLine("StringGrid3", 2);  // 施工
    ASSERT_EQ(page(), find<QWidget>("contentPage"));
    tapLine("StringGrid4", 1);  // 現場視察
    ASSERT_EQ(page(), find<QWidget>("reportPage"));
    tap(step(2));  // the time step
    ASSERT_EQ(page(), find<QWidget>("startEndPage"));
    for (const char* key : {"startEndHourKey19", "startEndMinuteKey30", "startEndHourKey21"}) {
        tap(find<GradientButton>(QString::fromLatin1(key)));
        ASSERT_EQ(page(), find<QWidget>("startEndPage")) << key;
    }
    tap(find<GradientButton>("startEndMinuteKey05"));
    ASSERT_EQ(page(), find<QWidget>("reportPage")) << "the end's minute goes back by itself";
    tap(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(dbRows("select starttime, endtime, wdata1, wdata2, wdata3 from workdialy where dialy_id >= 5"),
              QStringList({"19:30:00|21:05:00|" + job + "|施工|現場視察"}));
    EXPECT_EQ(taps, 10);
}

TEST_F(Touch, ATabletLeftAloneReturnsToNobodyAndKeepsNothingHalfEntered)
{
    startWith(true, 1);
    loginRow(2);
    click(step(1));
    tapRow(grid("calendarGrid"), 2, 6);  // 8 May
    auto* report = find<ReportPage>("reportPage");
    report->setWorkKind(QStringLiteral("施工"));
    report->setDuration(1, 15);
    typeText(find<QPlainTextEdit>("notesEdit"), QStringLiteral("途中"));
    ASSERT_NE(idleWatch(), nullptr);
    EXPECT_EQ(idleWatch()->limit(), 120);  // two minutes unless the tablet says otherwise

    // Two minutes counted from the last touch.
    clock_.set(clock_.now().addSecs(100));
    idleWatch()->check();
    QTest::mouseClick(find<QLineEdit>("jobEdit"), Qt::LeftButton);
    clock_.set(clock_.now().addSecs(100));
    // The logout follows only the idle signal: none said, none comes.
    QSignalSpy idled(idleWatch(), &IdleWatch::idle);
    idleWatch()->check();
    EXPECT_EQ(idled.count(), 0) << "idle after a touch";
    QApplication::processEvents();
    EXPECT_TRUE(window->session().loggedIn()) << "logged out after a touch";

    clock_.set(clock_.now().addSecs(21));
    idleWatch()->check();
    ASSERT_TRUE(waitFor([&] { return !window->session().loggedIn(); }));
    EXPECT_EQ(page(), find<QWidget>("userPage"));
    EXPECT_TRUE(find<QLabel>("userNameLabel")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("kindEdit")->text().isEmpty());
    EXPECT_TRUE(find<TimeSelector>("durationHours")->choice().isEmpty());
    EXPECT_TRUE(find<QPlainTextEdit>("notesEdit")->toPlainText().isEmpty());
    EXPECT_EQ(window->session().reportDate(), clock_.today());
    EXPECT_EQ(dbRows("select count(*) from workdialy where dialy_id >= 5"), QStringList({"0"}));
}

TEST_F(Touch, ATapAKeyOrAWheelTurnKeepsTheWorkerLoggedIn)
{
    struct Activity {
        const char* what;
        std::function<void()> act;
    } activities[] = {
        {"a tap", [this] { QTest::mouseClick(find<QLineEdit>("jobEdit"), Qt::LeftButton); }},
        {"a key",
         [this] {
             // Typed on the report page (the tap before may have opened a list).
             find<QStackedWidget>("pages")->setCurrentWidget(find<QWidget>("reportPage"));
             QTest::keyClick(find<QPlainTextEdit>("notesEdit"), Qt::Key_A);
         }},
        {"a wheel turn",
         [this] {
             QWidget* list = find<TextGrid>("dialygrid")->viewport();
             const QPointF at(list->width() / 2.0, list->height() / 2.0);
             QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(list, &wheel);
         }},
    };
    startWith(false, 1);
    loginRow(2);
    QSignalSpy idled(idleWatch(), &IdleWatch::idle);
    // Each activity comes 110 s after the one before and is checked 70 s after itself: 180 s
    // after the one before, past the 120 s limit, unless it counted.
    clock_.set(clock_.now().addSecs(70));
    for (const Activity& a : activities) {
        SCOPED_TRACE(a.what);
        clock_.set(clock_.now().addSecs(40));
        idleWatch()->check();
        a.act();
        clock_.set(clock_.now().addSecs(70));
        idleWatch()->check();
        EXPECT_EQ(idled.count(), 0) << "the activity did not count";
        if (idled.count() > 0)
            return;
    }
    clock_.set(clock_.now().addSecs(51));
    idleWatch()->check();
    EXPECT_EQ(idled.count(), 1);
}

TEST_F(Touch, AQuestionLeftOpenIsClosedUnansweredWhenTheTabletReturnsToNobody)
{
    startWith(false, 1);
    loginRow(2);
    // A question the worker walked away from: the idle time passes while it is open.
    QDialog question(window.get());
    QTimer::singleShot(0, [this] {
        clock_.set(clock_.now().addSecs(121));
        idleWatch()->check();
    });
    EXPECT_EQ(question.exec(), QDialog::Rejected);
    ASSERT_TRUE(waitFor([&] { return !window->session().loggedIn(); }));
    EXPECT_EQ(page(), find<QWidget>("userPage"));
}

struct IdleCase {
    const char* file;  // the options file before the start, or none
    int limit;
    bool loggedOutAfterAnHour;
};

class IdleSetting : public Touch, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleSetting, TheIdleTimeIsTheTabletsOwnAndZeroNeverLogsOut)
{
    const IdleCase& c = GetParam();
    if (c.file)
        daylo::test::writeFile(tabletOptionsPath(dataFolder), c.file);
    startWith(false, 1);
    EXPECT_EQ(idleWatch()->limit(), c.limit);
    loginRow(2);
    clock_.set(clock_.now().addSecs(3600));
    QSignalSpy idled(idleWatch(), &IdleWatch::idle);
    idleWatch()->check();
    if (c.loggedOutAfterAnHour) {
        EXPECT_TRUE(waitFor([&] { return !window->session().loggedIn(); }));
    } else {
        EXPECT_EQ(idled.count(), 0);  // the logout follows only the idle signal
        QApplication::processEvents();
        EXPECT_TRUE(window->session().loggedIn());
    }
    // The settings page changes it, and closing keeps it for the next start.
    find<RadioGroup>("idleLogout")->item(3)->click();  // 5 minutes
    EXPECT_EQ(idleWatch()->limit(), 300);
    window->close();
    EXPECT_EQ(daylo::test::readFile(tabletOptionsPath(dataFolder)), QByteArray("[IDLELOGOUT]=300\r\n[LANGUAGE]=ja\r\n[SHARE_WAIT_MS]=1000\r\n[KIOSK]=0\r\n[LOGOUT_AFTER_REGISTER]=0\r\n[PAY_LINE]=1\r\n"));
}

INSTANTIATE_TEST_SUITE_P(OptionsFiles, IdleSetting,
                         ::testing::Values(IdleCase{nullptr, 120, true}, IdleCase{"[IDLELOGOUT]=0\r\n", 0, false},
                                           IdleCase{"[IDLELOGOUT]=300\r\n", 300, true},
                                           IdleCase{"[IDLELOGOUT]=-5\r\n", 0, false},
                                           IdleCase{"[IDLELOGOUT]=abc\r\n", 120, true}));

}  // namespace
