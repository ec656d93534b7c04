// The worker's turn without a window: who may log in and how, every way a turn ends, the
// administrator's password and its waits, and the life of the draft kept against a crash.

#include "tablet/workerturn.h"

#include "core/language.h"
#include "core/paths.h"
#include "entry/entrydraft.h"
#include "store/connectionfile.h"
#include "tablet/tablet.h"

#include "testutil.h"

#include <QDir>
#include <QSignalSpy>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::writeFile;

namespace {

// The semicolon and the case below that gives only "pass" show that the comparison takes the whole
// password; a leading part of it is refused.
const QString kPassword = QStringLiteral("pass;word");

// Each test gets a share file with the sample users and a connection file that points at it.
// start() builds a new tablet and turn each time it is called, so every case in a loop begins from
// nothing.
class Turn : public daylo::test::TempEnvironment {
public:  // the cases' steps reach the turn, its clock and its session
    void SetUp() override
    {
        TempEnvironment::SetUp();
        QDir(root()).mkpath(QStringLiteral("share"));
        dataFolder_ = path(QStringLiteral("data"));
        createDataFolders(dataFolder_);
        sharedPath_ = path(QStringLiteral("share/site.db3"));
        Database maker;
        maker.open(sharedPath_);  // the sample users 000 .. 003
        writeConnectionFile(connectionFilePath(dataFolder_), sharedPath_, 0, 0);
        // The language instance is one object shared by all tests, so it is set back to the source
        // language here and in TearDown. Otherwise a language chosen in one test would carry into
        // the next.
        Language::instance().setCode(Language::kSource);
    }
    void TearDown() override
    {
        // The turn was made from the tablet, so it is destroyed first.
        turn_.reset();
        tablet_.reset();
        Language::instance().setCode(Language::kSource);
        TempEnvironment::TearDown();
    }
    // The tablet started and its turn made; `askPassword` is the office's option for 000.
    WorkerTurn& start(bool askPassword = false, const QString& password = kPassword, int idleSeconds = 120)
    {
        // The password is spliced into an SQL literal, so each single quote is doubled: it's
        // becomes 'it''s'. Row 000's computer_name column holds the administrator's password.
        plainExec(sharedPath_, QStringLiteral("update user_list set computer_name='%1' where user_id='000'")
                                   .arg(QString(password).replace(u'\'', QStringLiteral("''"))));
        // This replaces the whole notes of the Title row. With askPassword false they become
        // empty, so no option is left over from an earlier case in the same loop.
        plainExec(sharedPath_, QStringLiteral("update text_conf set notes='%1' where kind='Title'")
                                   .arg(askPassword ? QStringLiteral("[Tablet_Opt1]=True") : QString()));
        // The logout after registering is fixed at 5 seconds. The AfterRegistering case below
        // counts 1 + 3 + 1 seconds against it.
        writeFile(tabletOptionsPath(dataFolder_), QStringLiteral("[IDLELOGOUT]=%1\r\n[LOGOUT_AFTER_REGISTER]=5\r\n")
                                                      .arg(idleSeconds)
                                                      .toUtf8());
        // The old turn goes before its tablet is replaced, because start() is called again for
        // each case.
        turn_.reset();
        tablet_ = std::make_unique<Tablet>(dataFolder_);
        // EXPECT rather than ASSERT, because this function returns a reference and cannot leave
        // early.
        EXPECT_EQ(tablet_->start().phase, StartPhase::Ready);
        tablet_->reloadUsers();
        turn_ = std::make_unique<WorkerTurn>(*tablet_);
        turn_->useSettings();
        // Whenever the turn keeps a draft, it builds it from the session's current worker and
        // report date and from notes_. This lets a test decide the draft's content by setting
        // notes_.
        turn_->setDraftSource([this] {
            EntryDraft d;
            d.workerId = tablet_->session().worker().id;
            d.reportDate = tablet_->session().reportDate();
            d.notes = notes_;
            return d;
        });
        return *turn_;
    }
    EntrySession& session() { return tablet_->session(); }
    // Time moves only through clock_. Without the check() after each step, no idle timeout or
    // warning would fire.
    void pass(int seconds)
    {
        clock_.set(clock_.now().addSecs(seconds));
        turn_->idleWatch().check();
    }
    QString draftPath() const { return entryDraftPath(dataFolder_); }
    // savedAt is now minus ageSeconds, so a negative age puts the draft in the future. For
    // example, age 121 against an idle limit of 120 makes the draft too old.
    void keepDraft(const QString& worker, int ageSeconds, const QDate& date, const QString& correcting = {})
    {
        EntryDraft d;
        d.workerId = worker;
        d.reportDate = date;
        d.notes = QStringLiteral("途中");
        d.correcting = correcting;
        d.savedAt = clock_.now().addSecs(-ageSeconds);
        ASSERT_TRUE(writeDraft(draftPath(), d));
    }

    QString dataFolder_, sharedPath_;
    QString notes_;
    std::unique_ptr<Tablet> tablet_;
    std::unique_ptr<WorkerTurn> turn_;
};

TEST_F(Turn, WhoMayLogInAndHow)
{
    struct Case {
        const char* name;
        bool askPassword;
        const char* stored;  // 000's password
        const char* id;
        // nullopt means no password was offered, which gives NeedsPassword. An empty QString is an
        // offered password and gives WrongPassword.
        std::optional<QString> given;
        LoginAnswer answer;
        TurnRole role;
    } cases[] = {
        {"a worker", false, "pass;word", "001", std::nullopt, LoginAnswer::LoggedIn, TurnRole::Worker},
        {"a worker where 000 is asked", true, "pass;word", "001", std::nullopt, LoginAnswer::LoggedIn, TurnRole::Worker},
        {"000 not asked", false, "pass;word", "000", std::nullopt, LoginAnswer::LoggedIn, TurnRole::Administrator},
        {"000 asked, nothing given", true, "pass;word", "000", std::nullopt, LoginAnswer::NeedsPassword,
         TurnRole::Nobody},
        {"000 asked, a part of it", true, "pass;word", "000", QStringLiteral("pass"), LoginAnswer::WrongPassword,
         TurnRole::Nobody},
        {"000 asked, empty", true, "pass;word", "000", QString(), LoginAnswer::WrongPassword, TurnRole::Nobody},
        {"000 asked, right", true, "pass;word", "000", QStringLiteral("pass;word"), LoginAnswer::LoggedIn,
         TurnRole::Administrator},
        {"000 asked, none stored, none given", true, "", "000", QString(), LoginAnswer::LoggedIn,
         TurnRole::Administrator},
        {"nobody of that id", false, "pass;word", "999", std::nullopt, LoginAnswer::NoSuchUser, TurnRole::Nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerTurn& turn = start(c.askPassword, QString::fromUtf8(c.stored));
        QSignalSpy loggedIn(&turn, &WorkerTurn::loggedIn);
        // A worker's login never asks for a password, even where 000 is asked for one.
        EXPECT_EQ(turn.logIn(QString::fromLatin1(c.id), c.given), c.answer);
        EXPECT_EQ(turn.role(), c.role);
        EXPECT_EQ(session().loggedIn(), c.answer == LoginAnswer::LoggedIn);
        // loggedIn is announced exactly once on success and never on a refusal.
        EXPECT_EQ(loggedIn.size(), c.answer == LoginAnswer::LoggedIn ? 1 : 0);
        if (c.answer == LoginAnswer::LoggedIn) {
            EXPECT_EQ(session().worker().id, QString::fromLatin1(c.id));
        }
    }
}

// Five wrong tries in a row, then each try waits: 30 s, then twice as long after each
// further wrong one, by the program's clock. The right password counts from nothing again.
TEST_F(Turn, WrongPasswordsMakeEachNextTryWaitLonger)
{
    WorkerTurn& turn = start(true);
    // The first kMaxWrongPasswords wrong tries carry no wait. Only after the last of them does the
    // wait become 30 s.
    for (int i = 1; i <= WorkerTurn::kMaxWrongPasswords; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(turn.passwordWaitSeconds(), 0);
        EXPECT_EQ(turn.checkAdministratorPassword(QStringLiteral("0000")), LoginAnswer::WrongPassword);
    }
    EXPECT_EQ(turn.passwordWaitSeconds(), 30);
    // Waiting: even the right one is not compared, by the login or the kiosk's close.
    EXPECT_EQ(turn.logIn(QStringLiteral("000"), kPassword), LoginAnswer::PasswordWait);
    EXPECT_EQ(turn.logIn(QStringLiteral("000")), LoginAnswer::PasswordWait);
    EXPECT_EQ(turn.checkAdministratorPassword(kPassword), LoginAnswer::PasswordWait);
    EXPECT_FALSE(session().loggedIn());
    // After 29 of the 30 seconds, 1 second remains. One more second brings the wait to 0, so a try
    // is allowed again.
    clock_.set(clock_.now().addSecs(29));
    EXPECT_EQ(turn.passwordWaitSeconds(), 1);
    clock_.set(clock_.now().addSecs(1));
    EXPECT_EQ(turn.passwordWaitSeconds(), 0);
    // Each further wrong try doubles the wait: 30 → 60 → 120 → 240. The clock is moved forward by
    // the whole wait so that the next try is compared.
    const int waits[] = {60, 120, 240};
    for (const int wait : waits) {
        SCOPED_TRACE(wait);
        EXPECT_EQ(turn.checkAdministratorPassword(QStringLiteral("1234")), LoginAnswer::WrongPassword);
        EXPECT_EQ(turn.passwordWaitSeconds(), wait);
        clock_.set(clock_.now().addSecs(wait));
    }
    // The right password, given after the wait, logs in and resets the count of wrong tries.
    EXPECT_EQ(turn.logIn(QStringLiteral("000"), kPassword), LoginAnswer::LoggedIn);
    // A right one: five free tries again.
    for (int i = 1; i < WorkerTurn::kMaxWrongPasswords; ++i)
        EXPECT_EQ(turn.checkAdministratorPassword(QStringLiteral("x")), LoginAnswer::WrongPassword);
    // Only kMaxWrongPasswords − 1 wrong tries were made since the reset, so there is still no
    // wait. One more would start the 30 s wait.
    EXPECT_EQ(turn.passwordWaitSeconds(), 0);
}

// Without an administrator row nothing matches, not even an empty password; without a
// password set the tablet is open to anyone (and says so).
TEST_F(Turn, TheAdministratorsPasswordWithoutAnAdministratorOrWithoutAPassword)
{
    struct Case {
        const char* name;
        bool row;
        const char* stored;
        bool found, hasPassword, emptyMatches;
    } cases[] = {
        {"a password", true, "pass;word", true, true, false},
        {"none set", true, "", true, false, true},
        {"no row 000", false, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deletion is never undone, so "no row 000" must stay the last case. start()'s update
        // of row 000 then changes nothing.
        if (!c.row)
            plainExec(sharedPath_, QStringLiteral("delete from user_list where user_id='000'"));
        WorkerTurn& turn = start(false, QString::fromUtf8(c.stored));
        EXPECT_EQ(turn.administratorFound(), c.found);
        EXPECT_EQ(turn.administratorHasPassword(), c.hasPassword);
        // An empty password is accepted only when row 000 exists and has no password stored.
        EXPECT_EQ(turn.checkAdministratorPassword(QString()) == LoginAnswer::LoggedIn, c.emptyMatches);
    }
}

TEST_F(Turn, EveryWayATurnEnds)
{
    struct Case {
        const char* name;
        TurnEnd why;
        // The idle cases end through the clock rather than through end(), so they return Done
        // themselves.
        std::function<EndAnswer(Turn&)> end;
    } cases[] = {
        {"ログアウト", TurnEnd::Logout, [](Turn& t) { return t.turn_->end(TurnEnd::Logout); }},
        {"ちがう", TurnEnd::WrongWorker, [](Turn& t) { return t.turn_->end(TurnEnd::WrongWorker); }},
        {"the idle time", TurnEnd::Idle,
         [](Turn& t) {
             // The idle limit is start()'s 120 s. At 119 s the worker is still logged in, and the
             // 120th second ends the turn.
             t.pass(119);
             EXPECT_TRUE(t.session().loggedIn()) << "before its time";
             t.pass(1);
             return EndAnswer::Done;
         }},
        {"soon after registering", TurnEnd::AfterRegistering,
         [](Turn& t) {
             QSignalSpy warned(&t.turn_->idleWatch(), &IdleWatch::warning);
             QSignalSpy soon(&t.turn_->idleWatch(), &IdleWatch::logoutSoon);
             // This starts the 5-second logout from start()'s options file.
             t.turn_->noteRegistered();
             t.pass(1);
             t.pass(3);
             // After 1 s and 3 s (4 s in all), logoutSoon has come twice. The last one carries the
             // 1 second that remains of 5.
             EXPECT_EQ(soon.size(), 2);
             EXPECT_EQ(soon.last().at(0).toInt(), 1);
             t.pass(1);
             // The last second ends the turn without the idle warning.
             EXPECT_TRUE(warned.isEmpty()) << "the idle warning for a logout of a few seconds";
             return EndAnswer::Done;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerTurn& turn = start();
        ASSERT_EQ(turn.logIn(QStringLiteral("002")), LoginAnswer::LoggedIn);
        turn.restoreDraft();  // from now on every change is kept
        session().setReportDate(clock_.today().addDays(-3));
        // The draft is written some time after the change, not during the call, so the test waits
        // for the file.
        ASSERT_TRUE(daylo::test::waitUntil([this] { return QFile::exists(draftPath()); }));
        QSignalSpy ending(&turn, &WorkerTurn::ending), ended(&turn, &WorkerTurn::ended);
        QSignalSpy cleared(&turn, &WorkerTurn::entryClearing);
        EXPECT_EQ(c.end(*this), EndAnswer::Done);
        ASSERT_EQ(ending.size(), 1);
        EXPECT_EQ(ending.first().at(0).value<TurnEnd>(), c.why);
        // ending is checked at once, but ended may come later, so the test waits for it.
        ASSERT_TRUE(daylo::test::waitUntil([&] { return ended.size() == 1; }));
        EXPECT_EQ(ended.first().at(0).value<TurnEnd>(), c.why);
        EXPECT_EQ(cleared.size(), 1);
        EXPECT_FALSE(session().loggedIn());
        EXPECT_EQ(turn.role(), TurnRole::Nobody);
        EXPECT_EQ(session().reportDate(), clock_.today());
        EXPECT_FALSE(QFile::exists(draftPath())) << "the last worker's entry kept";
        // A second end with nobody logged in changes nothing and says so.
        EXPECT_EQ(turn.end(c.why), EndAnswer::NobodyLoggedIn);
    }
}

// While indexes are built the file is held: the end waits for the build, then comes.
TEST_F(Turn, AnEndWhileIndexesAreBuiltIsDeferredUntilTheyAreDone)
{
    WorkerTurn& turn = start();
    ASSERT_EQ(turn.logIn(QStringLiteral("001")), LoginAnswer::LoggedIn);
    std::optional<EndAnswer> during;
    // The callback runs once for each index built. Only its first call tries to end the turn,
    // while the build still holds the file.
    tablet_->createIndexes([&](int, int) {
        if (!during)
            during = turn.end(TurnEnd::Logout);
    });
    ASSERT_TRUE(during.has_value()) << "no index was built";
    EXPECT_EQ(*during, EndAnswer::Deferred);
    // Straight after the deferred end the worker is still in. The logout comes later, once the
    // build is done.
    EXPECT_TRUE(session().loggedIn());
    EXPECT_TRUE(daylo::test::waitUntil([this] { return !session().loggedIn(); }));
}

// A newcomer's language chosen before logging in is kept, and stored as theirs; a worker
// with a language of their own gets it; nobody else is given one.
TEST_F(Turn, TheLanguageAtALogin)
{
    WorkerTurn& turn = start();
    tablet_->setWorkerLanguage(QStringLiteral("001"), QStringLiteral("en"));
    QSignalSpy spoken(&turn, &WorkerTurn::languageChosen);
    turn.chooseLanguage(QStringLiteral("vi"));  // nobody logged in
    ASSERT_EQ(turn.logIn(QStringLiteral("002")), LoginAnswer::LoggedIn);
    // 002 had no language of their own, so the pick is used and stored as theirs.
    EXPECT_EQ(spoken.last().at(0).toString(), "vi");
    EXPECT_TRUE(tablet_->hasLanguageOf(QStringLiteral("002")));
    EXPECT_EQ(tablet_->languageOf(QStringLiteral("002")), "vi");
    // Straight to another worker: the language in force was 002's, not a pick.
    ASSERT_EQ(turn.logIn(QStringLiteral("003")), LoginAnswer::LoggedIn);
    // 003 has no language of their own, and the language in force was 002's rather than a pick. So
    // 003 gets the tablet's language, "ja", and nothing is stored for them.
    EXPECT_EQ(spoken.last().at(0).toString(), "ja");
    EXPECT_FALSE(tablet_->hasLanguageOf(QStringLiteral("003")));
    turn.end(TurnEnd::Logout);
    ASSERT_TRUE(daylo::test::waitUntil([this] { return !session().loggedIn(); }));
    // This pick is made while nobody is logged in, but 001 already has "en" stored.
    turn.chooseLanguage(QStringLiteral("zh_CN"));
    ASSERT_EQ(turn.logIn(QStringLiteral("001")), LoginAnswer::LoggedIn);
    EXPECT_EQ(spoken.last().at(0).toString(), "en") << "a pick replaced the worker's own";
    EXPECT_EQ(tablet_->languageOf(QStringLiteral("001")), "en");
}

TEST_F(Turn, WhichDraftComesBack)
{
    // Dates are taken from the test's clock, so the one-year limits below do not depend on the
    // machine's date.
    const QDate today = daylo::test::testNow().date();
    struct Case {
        const char* name;
        const char* worker;
        int age, idleLimit;
        bool askPassword;
        QDate date;
        const char* correcting;
        bool restored;
        QDate restoredDate;
        bool correctionDropped;
    } cases[] = {
        {"within the idle time", "001", 60, 120, false, today.addDays(-1), "", true, today.addDays(-1), false},
        {"past the idle time", "001", 121, 120, false, today, "", false, {}, false},
        {"no idle logout: any age", "001", 10 * 24 * 3600, 0, false, today, "", true, today, false},
        {"kept in the future", "001", -60, 120, false, today, "", false, {}, false},
        {"000 without a password asked", "000", 10, 120, false, today, "", true, today, false},
        {"000 whose login asks a password", "000", 10, 120, true, today, "", false, {}, false},
        {"a worker no longer in the file", "077", 10, 120, false, today, "", false, {}, false},
        {"dated 1900/01/01", "001", 10, 120, false, QDate(1900, 1, 1), "", true, today, false},
        {"dated 9999/12/31", "001", 10, 120, false, QDate(9999, 12, 31), "", true, today, false},
        {"a year ahead", "001", 10, 120, false, today.addYears(1), "", true, today.addYears(1), false},
        {"a year and a day ahead", "001", 10, 120, false, today.addYears(1).addDays(1), "", true, today, false},
        {"a correction", "001", 10, 120, false, today, "41", true, today, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerTurn& turn = start(c.askPassword, kPassword, c.idleLimit);
        keepDraft(QString::fromLatin1(c.worker), c.age, c.date, QString::fromLatin1(c.correcting));
        const std::optional<RestoredDraft> restored = turn.restoreDraft();
        ASSERT_EQ(restored.has_value(), c.restored);
        EXPECT_EQ(session().loggedIn(), c.restored);
        if (!c.restored) {
            // A draft that cannot be brought back is deleted, so it is not offered again at the
            // next start.
            EXPECT_FALSE(QFile::exists(draftPath())) << "a draft that cannot come back was kept";
            continue;
        }
        EXPECT_EQ(session().worker().id, QString::fromLatin1(c.worker));
        EXPECT_EQ(restored->draft.reportDate, c.restoredDate);
        EXPECT_EQ(session().reportDate(), c.restoredDate);
        // dateDropped is true exactly when the date was replaced by today. In the table that
        // happens for 1900/01/01, 9999/12/31 and a year and a day ahead; a year ahead is kept.
        EXPECT_EQ(restored->dateDropped, c.restoredDate != c.date);
        EXPECT_EQ(restored->correctionDropped, c.correctionDropped);
        EXPECT_EQ(restored->draft.notes, "途中");
        // The first restore uses up the draft.
        EXPECT_FALSE(turn.restoreDraft().has_value()) << "restored twice";
    }
}

// What is kept while a worker enters, and when it goes.
TEST_F(Turn, TheDraftIsKeptAtEachChangeWrittenBeforeARegistrationIsToldAndGoneAtTheEnd)
{
    WorkerTurn& turn = start();
    ASSERT_EQ(turn.logIn(QStringLiteral("001")), LoginAnswer::LoggedIn);
    notes_ = QStringLiteral("前");
    // Before restoreDraft() has looked for an earlier draft, nothing is kept. This prevents a
    // crash-time draft from being overwritten before it is offered.
    turn.noteRegistered();
    EXPECT_FALSE(QFile::exists(draftPath())) << "kept before the start's restore looked for one";
    EXPECT_FALSE(turn.restoreDraft().has_value());
    notes_ = QStringLiteral("足場");
    // A change is kept later rather than during the call, hence the wait.
    turn.noteEntryChanged();
    ASSERT_TRUE(daylo::test::waitUntil([this] { return QFile::exists(draftPath()); }));
    EXPECT_EQ(readDraft(draftPath())->notes, "足場");
    // A registration: the emptied entry is on disk before the turn returns (a kill right
    // after 「登録しました」 never brings the stored entry back).
    notes_ = QStringLiteral("足場の続き");
    turn.noteEntryChanged();
    notes_.clear();
    turn.noteRegistered();
    // The draft is read without waiting: noteRegistered writes the emptied entry before it
    // returns.
    const std::optional<EntryDraft> kept = readDraft(draftPath());
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->notes.isEmpty());
    EXPECT_EQ(kept->workerId, "001");
    // A normal close leaves nothing, and keeps nothing more.
    turn.discardDraft();
    EXPECT_FALSE(QFile::exists(draftPath()));
    notes_ = QStringLiteral("後");
    turn.noteRegistered();
    EXPECT_FALSE(QFile::exists(draftPath()));
}

// The tablet is its settings' one owner: each key is written to its own file the moment it
// is chosen, whole, and announced by its key; the close writes the tablet's own values.
TEST_F(Turn, EachSettingIsWrittenToItsFileAtOnceAndAnnouncedByItsKey)
{
    start();
    QSignalSpy changed(tablet_.get(), &Tablet::settingChanged);
    const QString other = path(QStringLiteral("share/other.db3"));
    struct Case {
        TabletSetting key;
        QVariant value;
        // The first three keys go to the connection file; the others go to the tablet's own
        // options file.
        bool connectionFile;
        QString line;
    } cases[] = {
        {TabletSetting::InputStyle, 1, true, QStringLiteral("[INPUTMODE]=1\r\n")},
        {TabletSetting::ListSource, 3, true, QStringLiteral("[LISTOPTION]=3\r\n")},
        {TabletSetting::DatabasePath, other, true, QStringLiteral("[DATABASE]=") + other + QStringLiteral("\r\n")},
        {TabletSetting::IdleLogout, 300, false, QStringLiteral("[IDLELOGOUT]=300\r\n")},
        {TabletSetting::Language, QStringLiteral("vi"), false, QStringLiteral("[LANGUAGE]=vi\r\n")},
        {TabletSetting::Kiosk, true, false, QStringLiteral("[KIOSK]=1\r\n")},
        {TabletSetting::LogoutAfterRegister, 30, false, QStringLiteral("[LOGOUT_AFTER_REGISTER]=30\r\n")},
        {TabletSetting::PayLine, false, false, QStringLiteral("[PAY_LINE]=0\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The spy is cleared for each key so that the count below covers this change alone.
        changed.clear();
        tablet_->changeSetting(c.key, c.value);
        const QString file = c.connectionFile ? connectionFilePath(dataFolder_) : tabletOptionsPath(dataFolder_);
        EXPECT_TRUE(QString::fromUtf8(daylo::test::readFile(file)).contains(c.line));
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.first().at(0).value<TabletSetting>(), c.key);
        EXPECT_EQ(tablet_->setting(c.key), c.value);
        // The same again changes nothing and says nothing.
        tablet_->changeSetting(c.key, c.value);
        EXPECT_EQ(changed.size(), 1);
    }
    // The database in use stays until the next start; the idle limit counts at once.
    EXPECT_EQ(tablet_->settings().databasePath, sharedPath_);
    // The new idle limit reaches the turn's watch at once, with no new start.
    EXPECT_EQ(turn_->idleWatch().limit(), 300);
    EXPECT_FALSE(session().payLineShown());
    // The close writes what the tablet holds, nothing else.
    const QByteArray connection = daylo::test::readFile(connectionFilePath(dataFolder_));
    // An empty answer from saveSettings, and the connection file is left byte for byte as the
    // changes wrote it.
    EXPECT_TRUE(tablet_->saveSettings().isEmpty());
    EXPECT_EQ(daylo::test::readFile(connectionFilePath(dataFolder_)), connection);
    // A tablet that chose nothing: two minutes idle, Japanese, a second's wait, no kiosk, no
    // logout after registering, the pay line shown, the wizard and the registered lists.
    const LocalSettings fresh;
    EXPECT_EQ(fresh.idleLogoutSeconds, 120);
    EXPECT_EQ(fresh.language, "ja");
    EXPECT_EQ(fresh.shareWaitMs, 1000);
    EXPECT_FALSE(fresh.kiosk);
    EXPECT_EQ(fresh.logoutAfterRegisterSeconds, 0);
    EXPECT_TRUE(fresh.payLineShown);
    EXPECT_EQ(fresh.inputStyle, 0);
    EXPECT_EQ(fresh.listSource, 0);
    EXPECT_TRUE(fresh.databasePath.isEmpty());
}

}  // namespace
