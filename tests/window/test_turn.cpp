// The worker's turn as the window shows it: the idle warning that names the worker and goes
// for good, the short logout after registering on a bar of its own, the administrator's
// password with its waits, a kiosk without a password, and a newcomer's language.

#include "windowfixture.h"

#include "core/idlewatch.h"
#include "core/language.h"
#include "core/paths.h"
#include "app/passwordpad.h"

using namespace daylo;

namespace {

const QString kClosePrompt = QStringLiteral("masked:終了するには管理者のパスワードを入力してください");

class TurnWindow : public daylo::test::WindowTest {
protected:
    void showWith(const QByteArray& options, bool commandLineKiosk = false)
    {
        writeConnectionFile(dbPath);
        daylo::test::writeFile(tabletOptionsPath(dataFolder), options);
        makeWindow();
        if (commandLineKiosk)
            window->kiosk().force();
        window->resize(1694, 1121);
        window->show();
        ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
        ASSERT_TRUE(window->startUpCompleted());
    }
    void setAdministratorPassword(const char* password)
    {
        daylo::test::plainExec(dbPath, QStringLiteral("update user_list set computer_name='%1' where user_id='000'")
                                           .arg(QString::fromUtf8(password)));
    }
    void pass(int seconds)
    {
        clock_.set(clock_.now().addSecs(seconds));
        window->turn().idleWatch().check();
    }
    void registerAt(int hour)
    {
        fillWork(QStringLiteral("施工"), QStringLiteral("塗装"));
        startEnd(QString::number(hour), "00", QString::number(hour + 1), "00");
        click(find<GradientButton>("registerButton"));
        ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    }
};

// The countdown names whose turn ends, offers ログアウト beside 続ける, and while it shows a
// tap anywhere else is stopped over the form.
TEST_F(TurnWindow, TheIdleWarningNamesTheWorkerAndOffersLogout)
{
    showWith("[IDLELOGOUT]=120\r\n");
    loginRow(2);
    pass(105);
    auto* warning = find<QWidget>("idleWarning");
    ASSERT_TRUE(warning->isVisible());
    EXPECT_EQ(find<QLabel>("idleWarningWorker")->text(), "作業員1 さん");
    auto* shield = find<QWidget>("idleWarningShield");
    ASSERT_TRUE(shield->isVisible());
    const QWidget* form = find<QWidget>("registerButton");
    const QRect formOnShield(form->mapTo(shield->parentWidget(), QPoint(0, 0)), form->size());
    EXPECT_TRUE(shield->geometry().contains(formOnShield)) << "a tap may reach 登録 under the warning";
    EXPECT_TRUE(warning->geometry().top() >= shield->geometry().top());
    // A tap on the shield is a touch: the warning goes, nothing under it is done.
    click(shield);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_FALSE(shield->isVisible());
    EXPECT_TRUE(window->session().loggedIn());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    pass(105);
    ASSERT_TRUE(warning->isVisible());
    click(find<GradientButton>("idleLogoutButton"));
    ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(page(), find<QWidget>("userPage"));
}

// After an idle logout the warning is over for good: a login in another language never
// brings back its last count.
TEST_F(TurnWindow, TheIdleWarningNeverOutlivesItsLogout)
{
    showWith("[IDLELOGOUT]=120\r\n");
    tablet->setWorkerLanguage(QStringLiteral("001"), QStringLiteral("en"));
    loginRow(3);
    pass(119);
    ASSERT_TRUE(find<QWidget>("idleWarning")->isVisible());
    pass(1);
    ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
    loginRow(2);
    ASSERT_EQ(Language::instance().code(), "en");
    QApplication::processEvents();
    EXPECT_FALSE(find<QWidget>("idleWarning")->isVisible());
    EXPECT_FALSE(find<QWidget>("idleWarningShield")->isVisible());
    Language::instance().setCode(QStringLiteral("vi"));
    EXPECT_FALSE(find<QWidget>("idleWarning")->isVisible());
}

// The logout a few seconds after 登録 counts on its own bar with 修正, never with the idle
// warning; 修正 opens the stored line (a touch: the worker stays); a correction counts again.
TEST_F(TurnWindow, TheLogoutAfterRegisteringHasItsOwnBarWithCorrect)
{
    showWith("[IDLELOGOUT]=120\r\n[LOGOUT_AFTER_REGISTER]=10\r\n");
    loginRow(2);
    registerAt(19);
    auto* bar = find<QWidget>("logoutSoonBar");
    pass(1);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(find<QLabel>("logoutSoonLabel")->text(), "9秒後にログアウトします");
    EXPECT_FALSE(find<QWidget>("idleWarning")->isVisible()) << "操作がないため… a second after 登録";
    click(find<GradientButton>("logoutSoonCorrectButton"));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(find<QWidget>("editBar")->isVisible()) << "修正 did not open the stored line";
    pass(10);
    EXPECT_TRUE(window->session().loggedIn());
    // The correction stored: the short logout comes again.
    startEnd("19", "00", "19", "30");
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    pass(1);
    EXPECT_TRUE(bar->isVisible());
    pass(9);
    ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
    EXPECT_FALSE(bar->isVisible());
}

// Kiosk mode is never turned on where nobody could close it with a password; a command line
// that forces it is told on the bar and the settings page, which shows it held there.
TEST_F(TurnWindow, AKioskWithoutAPasswordIsRefusedOrToldOpen)
{
    setAdministratorPassword("");
    showWith("[KIOSK]=0\r\n");
    EXPECT_FALSE(find<QWidget>("openKioskNotice")->isVisible());
    loginRow(1);
    click(find<GradientButton>("settingsButton"));
    click(find<GradientButton>("loginSettingsTab"));
    click(find<RadioGroup>("kioskMode")->item(1));
    EXPECT_EQ(messages(), QStringList({"管理者(000)のパスワードが設定されていないため、キオスクモードにできません。"
                                       "事務所の利用者設定でパスワードを設定してください。"}));
    EXPECT_EQ(find<RadioGroup>("kioskMode")->itemIndex(), 0);
    EXPECT_FALSE(window->kiosk().isOn());
    EXPECT_TRUE(daylo::test::readFile(tabletOptionsPath(dataFolder)).contains("[KIOSK]=0"));
    closeWindow();

    dialogs->clear();
    showWith("[KIOSK]=0\r\n", true);
    ASSERT_TRUE(window->kiosk().isOn());
    ASSERT_TRUE(find<QWidget>("openKioskNotice")->isVisible());
    EXPECT_TRUE(find<QLabel>("openKioskNotice")->text().startsWith("管理者のパスワードが設定されていないため"));
    loginRow(1);
    click(find<GradientButton>("settingsButton"));
    click(find<GradientButton>("loginSettingsTab"));
    auto* kiosk = find<RadioGroup>("kioskMode");
    EXPECT_EQ(kiosk->itemIndex(), 1) << "しない shown while --kiosk holds it";
    EXPECT_FALSE(kiosk->isEnabled());
    EXPECT_TRUE(find<QLabel>("kioskNote")->isVisible());
    EXPECT_TRUE(find<QLabel>("kioskNote")->text().contains("--kiosk"));
}

// Without a user 000 nothing in the program closes the kiosk: it says how it is stopped.
TEST_F(TurnWindow, AKioskWithoutAnAdministratorIsClosedOnlyByTheServiceManager)
{
    daylo::test::plainExec(dbPath, "delete from user_list where user_id='000'");
    showWith("[KIOSK]=1\r\n");
    dialogs->clear();
    dialogs->queueText(true, QString());
    window->close();
    EXPECT_TRUE(window->isVisible()) << "closed with nobody to give the password";
    EXPECT_TRUE(dialogs->prompts().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("サービスマネージャー"));
}

// Five wrong passwords, then each close waits (on the test clock) without asking.
TEST_F(TurnWindow, AfterFiveWrongPasswordsTheCloseWaits)
{
    setAdministratorPassword("4711");
    showWith("[KIOSK]=1\r\n");
    for (int i = 0; i < 5; ++i) {
        dialogs->clear();
        dialogs->queueText(true, QStringLiteral("1234"));
        window->close();
        EXPECT_EQ(messages(), QStringList({"パスワードが正しくありません"}));
    }
    dialogs->clear();
    dialogs->queueText(true, QStringLiteral("4711"));
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs->prompts().isEmpty()) << "asked while it waits";
    EXPECT_EQ(messages(), QStringList({"パスワードを続けて間違えたため、30秒後まで入力できません。"}));
    clock_.set(clock_.now().addSecs(30));
    dialogs->clear();
    dialogs->queueText(true, QStringLiteral("4711"));
    window->close();
    EXPECT_EQ(dialogs->prompts(), QStringList({kClosePrompt}));
    EXPECT_FALSE(window->isVisible());
}

// A newcomer who picked a language before logging in keeps it, and it is theirs from now on.
TEST_F(TurnWindow, ANewcomersLanguageIsKeptAtTheLoginAndStored)
{
    showWith("[LANGUAGE]=ja\r\n");
    click(find<GradientButton>("loginButton"));
    click(find<GradientButton>("languageButton"));
    click(find<GradientButton>(QStringLiteral("language_vi")));
    ASSERT_EQ(Language::instance().code(), "vi");
    loginRow(3);
    EXPECT_EQ(Language::instance().code(), "vi");
    EXPECT_EQ(tablet->languageOf(QStringLiteral("002")), "vi");
    click(find<GradientButton>("logoutButton"));
    ASSERT_TRUE(waitFor([this] { return !window->session().loggedIn(); }));
    EXPECT_EQ(Language::instance().code(), "ja");
}

// The pad's answers: OK takes what was typed, キャンセル never does.
TEST(PasswordPadAnswers, CancelRejectsAndOkAccepts)
{
    for (const auto& [key, result] : {std::pair{"passwordCancel", QDialog::Rejected},
                                      std::pair{"passwordOk", QDialog::Accepted}}) {
        SCOPED_TRACE(key);
        PasswordPad pad(QStringLiteral("title"), QStringLiteral("prompt"));
        pad.show();
        auto* b = pad.findChild<GradientButton*>(QString::fromLatin1(key));
        ASSERT_NE(b, nullptr);
        pad.setResult(-1);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        EXPECT_EQ(pad.result(), result);
    }
}

}  // namespace
