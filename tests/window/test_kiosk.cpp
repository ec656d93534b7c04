// A shared tablet that runs itself: kiosk mode covers the screen and every way of closing
// asks for the administrator's password; a worker's turn ends by ログアウト, soon after a
// registration, or after the idle time with a warning first; the next worker finds nothing.

#include "windowfixture.h"

#include "entry/entrydraft.h"
#include "core/idlewatch.h"
#include "core/paths.h"
#include "app/passwordpad.h"

#include <QItemSelectionModel>
#include <QScreen>

using namespace daylo;

namespace {

const QString kClosePrompt = QStringLiteral("masked:終了するには管理者のパスワードを入力してください");

class Kiosk : public daylo::test::WindowTest {
protected:
    // The window as the program shows it: by the command line, the tablet's option or neither.
    void showAsProgram(bool commandLine, bool option, const QByteArray& moreOptions = {})
    {
        writeConnectionFile(dbPath);
        daylo::test::writeFile(tabletOptionsPath(dataFolder),
                               QByteArray("[KIOSK]=") + (option ? "1" : "0") + "\r\n" + moreOptions);
        makeWindow();
        if (commandLine)
            window->kiosk().force();
        window->resize(1694, 1121);  // the designed window, where no kiosk takes the screen
        window->show();
        tablet->line().setLimit(std::chrono::seconds(10));
        ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
        ASSERT_TRUE(window->startUpCompleted());
    }
    // A tap in the middle of a choice (wider than its caption: anywhere on it counts).
    void tapChoice(const char* group, int item) { click(find<RadioGroup>(QString::fromLatin1(group))->item(item)); }
    IdleWatch* idleWatch() { return &window->turn().idleWatch(); }
    void pass(int seconds)
    {
        clock_.set(clock_.now().addSecs(seconds));
        idleWatch()->check();
    }
    // An hour from `hour` (clear of the sample rows) registered.
    void registerSomething(int hour)
    {
        fillWork(QStringLiteral("施工"), QStringLiteral("塗装"));
        startEnd(QString::number(hour), "00", QString::number(hour + 1), "00");
        click(find<GradientButton>("registerButton"));
        ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
        ASSERT_TRUE(find<QWidget>("storedBar")->isVisible());
    }
    // What the next worker must find after any logout.
    void expectNobody()
    {
        EXPECT_FALSE(window->session().loggedIn());
        for (const char* label : {"userIdLabel", "userNameLabel", "departmentLabel"})
            EXPECT_TRUE(find<QLabel>(label)->text().isEmpty()) << label;
        EXPECT_FALSE(find<GradientButton>("logoutButton")->isVisible());
        EXPECT_EQ(page(), find<QWidget>("userPage"));
        TextGrid* users = find<TextGrid>("userGrid");
        EXPECT_FALSE(users->selectionModel()->hasSelection()) << "the last worker still highlighted";
        EXPECT_EQ(window->session().reportDate(), clock_.today());
        EXPECT_TRUE(find<QPlainTextEdit>("notesEdit")->toPlainText().isEmpty());
        EXPECT_FALSE(QFile::exists(entryDraftPath(dataFolder))) << "the last worker's entry kept";
    }
};

TEST_F(Kiosk, CoversTheWholeScreenWithoutDecorationsByCommandLineOrOption)
{
    struct Case {
        bool commandLine, option, kiosk;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command line " << c.commandLine << ", option " << c.option);
        showAsProgram(c.commandLine, c.option);
        EXPECT_EQ(window->kiosk().isOn(), c.kiosk);
        if (c.kiosk) {
            ASSERT_TRUE(waitFor([this] { return window->isFullScreen(); }));
            EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
            EXPECT_EQ(window->geometry(), window->screen()->geometry());
        } else {
            EXPECT_FALSE(window->isFullScreen());
            EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        }
        closeWindow();
    }
}

// 閉じる at the top, the bar's close, the window manager's close (Alt+F4 and the title bar's
// button come as it) and QWidget::close: each asks; wrong or cancelled keeps the program.
TEST_F(Kiosk, EveryWayOfClosingAsksForTheAdministratorsPassword)
{
    daylo::test::plainExec(dbPath, "update user_list set computer_name='pass;word' where user_id='000'");
    showAsProgram(false, true);
    struct Way {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"閉じる", [this] { click(find<GradientButton>("closeButton")); }},
        {"the bar's 閉じる", [this] { find<GradientButton>("footerCloseButton")->click(); }},
        {"the window manager",
         [this] {
             QCloseEvent event;
             QApplication::sendEvent(window->windowHandle(), &event);
         }},
        {"close()", [this] { window->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (const auto& [accepted, text] : {std::pair{true, QStringLiteral("pass")}, std::pair{false, QString()},
                                             std::pair{true, QString()}}) {
            // An hour apart: the waits after five wrong passwords (tested on their own) are over.
            clock_.set(clock_.now().addSecs(3600));
            dialogs->clear();
            dialogs->queueText(accepted, text);
            way.close();
            EXPECT_EQ(dialogs->prompts(), QStringList({kClosePrompt}));
            EXPECT_EQ(messages(), accepted ? QStringList({"パスワードが正しくありません"}) : QStringList());
            EXPECT_TRUE(window->isVisible()) << "closed without the password";
        }
    }
    clock_.set(clock_.now().addSecs(3600));
    dialogs->clear();
    dialogs->queueText(true, QStringLiteral("pass;word"));
    click(find<GradientButton>("closeButton"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Kiosk, WithoutKioskModeClosingAsksNothing)
{
    showAsProgram(false, false);
    window->close();
    EXPECT_TRUE(dialogs->prompts().isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Kiosk, TheOptionsAreChosenOnTheSettingsPageAndKeptAtOnce)
{
    // Kiosk mode is turned on only where it can be closed: 000 has a password.
    daylo::test::plainExec(dbPath, "update user_list set computer_name='pw' where user_id='000'");
    showAsProgram(false, false);
    loginRow(1);
    click(find<GradientButton>("settingsButton"));
    click(find<GradientButton>("loginSettingsTab"));
    tapChoice("logoutAfterRegister", 2);
    tapChoice("kioskMode", 1);
    EXPECT_TRUE(daylo::test::readFile(tabletOptionsPath(dataFolder)).contains("[KIOSK]=1\r\n[LOGOUT_AFTER_REGISTER]=10\r\n"));
    EXPECT_TRUE(waitFor([this] { return window->isFullScreen(); }));
    tapChoice("kioskMode", 0);
    EXPECT_TRUE(waitFor([this] { return !window->isFullScreen(); }));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(tablet->settings().logoutAfterRegisterSeconds, 10);
}

TEST_F(Kiosk, LogoutEndsTheTurnAndTheNextWorkerFindsNothing)
{
    showAsProgram(false, true);
    EXPECT_FALSE(find<GradientButton>("logoutButton")->isVisible()) << "ログアウト with nobody logged in";
    loginRow(2);
    ASSERT_TRUE(find<GradientButton>("logoutButton")->isVisible());
    window->session().setReportDate(clock_.today().addDays(-1));
    typeText(find<QPlainTextEdit>("notesEdit"), QStringLiteral("途中"));
    ASSERT_TRUE(waitFor([this] { return QFile::exists(entryDraftPath(dataFolder)); }));
    // Apart from 閉じる: not its neighbour, a finger's width and more between them.
    const QRect logout = find<GradientButton>("logoutButton")->geometry();
    const QRect close = find<GradientButton>("closeButton")->geometry();
    EXPECT_GE(close.left() - logout.right(), touch::px(touch::kTarget));
    click(find<GradientButton>("logoutButton"));
    ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
    QApplication::processEvents();
    expectNobody();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs->prompts().isEmpty()) << "a logout asked for the password";
}

// After 「登録しました」 the turn ends soon, unless the worker touches the tablet again.
TEST_F(Kiosk, TheLogoutAfterRegisteringComesOnTheClockUnlessTheWorkerGoesOn)
{
    for (const bool goesOn : {false, true}) {
        SCOPED_TRACE(goesOn ? "the worker goes on" : "the worker leaves");
        showAsProgram(false, false, "[IDLELOGOUT]=120\r\n[LOGOUT_AFTER_REGISTER]=5\r\n");
        loginRow(2);
        registerSomething(goesOn ? 21 : 19);
        if (goesOn)
            click(find<QPlainTextEdit>("notesEdit"));
        pass(4);
        EXPECT_TRUE(window->session().loggedIn()) << "logged out before its time";
        pass(1);
        if (goesOn) {
            EXPECT_TRUE(window->session().loggedIn());
            pass(115);  // the usual idle time still holds
        }
        ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
        QApplication::processEvents();
        expectNobody();
        closeWindow();
    }
}

TEST_F(Kiosk, TheIdleLogoutIsAnnouncedWithACountdownAndContinueKeepsTheWorker)
{
    showAsProgram(false, false, "[IDLELOGOUT]=120\r\n");
    auto* warning = find<QWidget>("idleWarning");
    pass(110);
    EXPECT_FALSE(warning->isVisible()) << "a warning with nobody logged in";
    loginRow(2);
    pass(120 - IdleWatch::kWarningSeconds - 1);
    EXPECT_FALSE(warning->isVisible()) << "warned too early";
    pass(1);
    ASSERT_TRUE(warning->isVisible());
    EXPECT_EQ(find<QLabel>("idleWarningText")->text(), "操作がないため、15 秒後にログアウトします。");
    pass(5);
    EXPECT_EQ(find<QLabel>("idleWarningText")->text(), "操作がないため、10 秒後にログアウトします。");
    // The whole text and button are inside the window.
    EXPECT_TRUE(window->rect().contains(QRect(warning->mapTo(window.get(), QPoint(0, 0)), warning->size())));
    click(find<GradientButton>("continueButton"));
    EXPECT_FALSE(warning->isVisible());
    pass(100);
    EXPECT_TRUE(window->session().loggedIn()) << "「続ける」 did not start the time again";
    pass(20);
    ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
    EXPECT_FALSE(warning->isVisible()) << "the warning outlived the logout";
    QApplication::processEvents();
    expectNobody();
}

// The real question's keypad: keys a finger can hit, and they type what they say.
TEST(PasswordPadKeys, TypeEraseAndClearWithKeysAFingerHits)
{
    PasswordPad pad(QStringLiteral("title"), QStringLiteral("終了するには管理者のパスワードを入力してください"));
    pad.show();
    const auto key = [&pad](const QString& name) {
        auto* b = pad.findChild<GradientButton*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        EXPECT_GE(b->height(), touch::px(touch::kKey) - 1) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
    struct Step {
        const char* key;
        const char* text;
    } steps[] = {{"passwordKey1", "1"}, {"passwordKey2", "12"}, {"passwordErase", "1"}, {"passwordKey0", "10"},
                 {"passwordClear", ""}, {"passwordKey9", "9"}};
    for (const Step& s : steps) {
        key(QString::fromLatin1(s.key));
        EXPECT_EQ(pad.text(), QString::fromLatin1(s.text)) << s.key;
    }
    EXPECT_EQ(pad.findChild<QLineEdit*>(QStringLiteral("passwordField"))->echoMode(), QLineEdit::Password);
    key(QStringLiteral("passwordOk"));
    EXPECT_EQ(pad.result(), QDialog::Accepted);
}

}  // namespace
