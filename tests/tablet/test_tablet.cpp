// The tablet core without a window: its start-up phases and their results, the share's state
// as it announces it, and the tablet's own files written the moment a choice is made.

#include "tablet/tablet.h"

#include "core/paths.h"
#include "entry/localstore.h"
#include "store/connectionfile.h"

#include "testutil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

// Worker's entry of `content` from `start` to `end` o'clock, as the report page gives it.
EntryInput entryAt(const char* start, const char* end, const char* content)
{
    EntryInput in;
    in.startHour = start, in.startMinute = "00", in.endHour = end, in.endMinute = "00";
    in.job = "J", in.workKind = "K", in.workContent = content;
    in.jobTitle = "仕事番号", in.kindTitle = "作業種別", in.contentTitle = "作業内容";
    return in;
}

class TabletCore : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        QDir(root()).mkpath(QStringLiteral("share"));
        dataFolder_ = path(QStringLiteral("data"));
        createDataFolders(dataFolder_);
        sharedPath_ = path(QStringLiteral("share/site.db3"));
        Database maker;
        maker.open(sharedPath_);
    }
    void connectTo(const QString& database) { writeConnectionFile(connectionFilePath(dataFolder_), database, 0, 0); }
    Tablet& make()
    {
        tablet_ = std::make_unique<Tablet>(dataFolder_);
        return *tablet_;
    }
    static bool waitFor(const std::function<bool()>& condition) { return daylo::test::waitUntil(condition); }
    QString dataFolder_, sharedPath_;
    std::unique_ptr<Tablet> tablet_;
};

TEST_F(TabletCore, TheStartUpEndsInOneResultForEachKindOfFile)
{
    struct Case {
        const char* name;
        std::function<QString()> database;  // the connection file's path (none: no file)
        StartPhase phase;
        bool reason;  // a message to show
    } cases[] = {
        {"the office's file", [this] { return sharedPath_; }, StartPhase::Ready, false},
        {"no connection file", nullptr, StartPhase::DatabaseFileNeeded, false},
        {"a folder", [this] { return path(QStringLiteral("share")); }, StartPhase::DatabaseFileNeeded,
         false},
        {"a missing file, no cache", [this] { return path(QStringLiteral("share/gone.db3")); },
         StartPhase::DatabaseFileNeeded, false},
        {"a file that is no database",
         [this] {
             writeFile(path(QStringLiteral("share/text.db3")), QByteArray(8192, 'x'));
             return path(QStringLiteral("share/text.db3"));
         },
         StartPhase::Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(connectionFilePath(dataFolder_));
        if (c.database)
            connectTo(c.database());
        Tablet& t = make();
        EXPECT_EQ(t.phase(), StartPhase::NotStarted);
        const StartResult result = t.start();
        EXPECT_EQ(result.phase, c.phase);
        EXPECT_EQ(t.phase(), c.phase);
        EXPECT_EQ(!result.reason.isEmpty(), c.reason) << result.reason.toStdString();
        EXPECT_EQ(t.started(), c.phase == StartPhase::Ready);
        tablet_.reset();
    }
}

// The file gone at the next start: the tablet goes on from its cache of that very file.
TEST_F(TabletCore, AFileOutOfReachAtStartOpensOnItsCacheAndUsersAreValues)
{
    connectTo(sharedPath_);
    {
        Tablet& t = make();
        ASSERT_EQ(t.start().phase, StartPhase::Ready);
        t.afterFirstFrame();  // fills the cache
        ASSERT_NE(t.findUser(QStringLiteral("001")), nullptr);
        EXPECT_EQ(t.findUser(QStringLiteral("001"))->name, QStringLiteral("作業員1"));
        tablet_.reset();
    }
    ASSERT_TRUE(QDir(root()).rename(QStringLiteral("share"), QStringLiteral("away")));
    Tablet& t = make();
    EXPECT_EQ(t.start().phase, StartPhase::OnCache);
    EXPECT_EQ(t.findUser(QStringLiteral("000"))->name, QStringLiteral("管理者"));
    EXPECT_EQ(t.findUser(QStringLiteral("nobody")), nullptr);
    EXPECT_TRUE(t.source().isLocal());
}

// The share's state is announced as values: the tablet serving, what waits, and its return.
TEST_F(TabletCore, TheSharesStateIsAnnouncedAsItChanges)
{
    connectTo(sharedPath_);
    Tablet& t = make();
    ASSERT_EQ(t.start().phase, StartPhase::Ready);
    t.afterFirstFrame();
    t.logIn(User{QStringLiteral("003"), QStringLiteral("作業員3"), {}, QStringLiteral("0"), 0, {}});
    QSignalSpy announced(&t, &Tablet::shareStateChanged);
    ASSERT_TRUE(QDir(root()).rename(QStringLiteral("share"), QStringLiteral("away")));
    const auto prepared = t.session().prepareEntry(entryAt("9", "10", "C"), QString());
    EXPECT_LT(t.session().storeEntry(std::get<PreparedEntry>(prepared)), 0);
    ASSERT_FALSE(announced.isEmpty());
    const ShareState away = announced.back().front().value<ShareState>();
    EXPECT_TRUE(away.fromTablet);
    EXPECT_FALSE(away.notAnswering);  // gone, not stalled
    EXPECT_EQ(away.unsent, 1);
    EXPECT_EQ(t.shareState(), away);
    ASSERT_TRUE(QDir(root()).rename(QStringLiteral("away"), QStringLiteral("share")));
    ASSERT_TRUE(waitFor([&] {
        t.noteTouch();
        return !t.shareState().fromTablet;
    }));
    EXPECT_EQ(announced.back().front().value<ShareState>(), ShareState{});
    EXPECT_EQ(daylo::test::plainQuery(sharedPath_, "select count(*) from workdialy where user_id='003' and wdata3='C'"),
              QStringList({"1"}));
}

// The administrator's choices count from the moment they are made: a power cut right after
// keeps them. The answer limit is the tablet's own option.
TEST_F(TabletCore, TheTabletsOptionsAreWrittenAtOnceAndTheAnswerLimitIsOne)
{
    connectTo(sharedPath_);
    writeFile(tabletOptionsPath(dataFolder_), "[SHARE_WAIT_MS]=250\r\n");
    Tablet& t = make();
    ASSERT_EQ(t.start().phase, StartPhase::Ready);
    EXPECT_EQ(t.line().limit(), std::chrono::milliseconds(250));
    LocalSettings chosen = t.settings();
    chosen.idleLogoutSeconds = 300;
    chosen.language = QStringLiteral("vi");
    chosen.kiosk = true;
    chosen.logoutAfterRegisterSeconds = 10;
    chosen.payLineShown = false;
    t.changeSettings(chosen);
    EXPECT_EQ(readFile(tabletOptionsPath(dataFolder_)),
              QByteArray("[IDLELOGOUT]=300\r\n[LANGUAGE]=vi\r\n[SHARE_WAIT_MS]=250\r\n[KIOSK]=1\r\n"
                         "[LOGOUT_AFTER_REGISTER]=10\r\n[PAY_LINE]=0\r\n"));
    EXPECT_FALSE(t.session().payLineShown());
    // A worker's language, kept for their next login.
    t.setWorkerLanguage(QStringLiteral("005"), QStringLiteral("zh_CN"));
    tablet_.reset();
    Tablet& again = make();
    ASSERT_EQ(again.start().phase, StartPhase::Ready);
    EXPECT_EQ(again.settings().idleLogoutSeconds, 300);
    EXPECT_TRUE(again.settings().kiosk);
    EXPECT_EQ(again.settings().logoutAfterRegisterSeconds, 10);
    EXPECT_EQ(again.languageOf(QStringLiteral("005")), QStringLiteral("zh_CN"));
    EXPECT_EQ(again.languageOf(QStringLiteral("006")), QStringLiteral("vi"));
    EXPECT_EQ(again.languageOf(QString()), QStringLiteral("vi"));
}

// Worker 003 logged in on a started tablet, the entry of `content` from 9 to 10 kept offline.
void keepOffline(Tablet& t, const QString& root, const char* content)
{
    t.logIn(User{QStringLiteral("003"), QStringLiteral("作業員3"), {}, QStringLiteral("0"), 0, {}});
    if (QDir(root).exists(QStringLiteral("share"))) {
        ASSERT_TRUE(QDir(root).rename(QStringLiteral("share"), QStringLiteral("away")));
    }
    const auto prepared = t.session().prepareEntry(entryAt("9", "10", content), QString());
    ASSERT_LT(t.session().storeEntry(std::get<PreparedEntry>(prepared)), 0);
}

// A store the tablet cannot open (here on a read-only disk) holding unsent entries: the
// worker is told, the entries stay, and new ones are refused rather than sent before them.
TEST_F(TabletCore, AStoreThatCannotBeOpenedKeepsItsEntriesFirst)
{
    connectTo(sharedPath_);
    {
        Tablet& t = make();
        ASSERT_EQ(t.start().phase, StartPhase::Ready);
        t.afterFirstFrame();
        keepOffline(t, root(), "kept");
        tablet_.reset();
    }
    ASSERT_TRUE(QDir(root()).rename(QStringLiteral("away"), QStringLiteral("share")));
    const daylo::test::ReadOnlyView view(dataFolder_, path(QStringLiteral("readonly")));
    if (!view.failure().isEmpty())
        GTEST_SKIP() << view.failure().toStdString();
    tablet_ = std::make_unique<Tablet>(path(QStringLiteral("readonly")));
    Tablet& t = *tablet_;
    ASSERT_EQ(t.start().phase, StartPhase::Ready);
    t.afterFirstFrame();
    EXPECT_EQ(t.shareState().storeUnusable, LocalStore::pathIn(path(QStringLiteral("readonly"))));
    t.logIn(User{QStringLiteral("003"), QStringLiteral("作業員3"), {}, QStringLiteral("0"), 0, {}});
    const auto prepared = t.session().prepareEntry(entryAt("11", "12", "new"), QString());
    EXPECT_THROW(t.session().storeEntry(std::get<PreparedEntry>(prepared)), AppError);
    EXPECT_EQ(daylo::test::plainQuery(sharedPath_, "select count(*) from workdialy where user_id='003'"),
              QStringList({"0"}));
    tablet_.reset();
    EXPECT_EQ(LocalStore::readOutbox(LocalStore::pathIn(dataFolder_)).actions.size(), 1);
}

// A damaged store is put aside with what it held, and the tablet says where.
TEST_F(TabletCore, ADamagedStoreIsPutAsideAndNamed)
{
    connectTo(sharedPath_);
    writeFile(LocalStore::pathIn(dataFolder_), QByteArray(8192, 'x'));
    Tablet& t = make();
    ASSERT_EQ(t.start().phase, StartPhase::Ready);
    t.afterFirstFrame();
    const QString aside = t.shareState().storeAside;
    ASSERT_TRUE(aside.startsWith(LocalStore::pathIn(dataFolder_) + ".damaged-")) << aside.toStdString();
    EXPECT_EQ(readFile(aside), QByteArray(8192, 'x'));
    EXPECT_TRUE(t.shareState().storeUnusable.isEmpty());
}

// Another file at the path: the tablet serves it, and its entries for the first file wait,
// counted apart, until that file is back.
TEST_F(TabletCore, EntriesWaitForTheirFileWhileAnotherIsAtThePath)
{
    connectTo(sharedPath_);
    Tablet& t = make();
    ASSERT_EQ(t.start().phase, StartPhase::Ready);
    t.afterFirstFrame();
    keepOffline(t, root(), "for the first file");
    QDir(root()).mkpath(QStringLiteral("share"));
    {
        Database other;
        other.open(sharedPath_);
    }
    ASSERT_TRUE(waitFor([&] {
        t.noteTouch();
        return t.shareState().elsewhere == 1 && !t.shareState().fromTablet;
    }));
    EXPECT_EQ(t.shareState().elsewherePath, sharedPath_);
    EXPECT_EQ(daylo::test::plainQuery(sharedPath_, "select count(*) from workdialy where user_id='003'"),
              QStringList({"0"}));
    ASSERT_TRUE(QFile::remove(sharedPath_));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("away/site.db3")), sharedPath_));
    ASSERT_TRUE(waitFor([&] {
        t.noteTouch();
        return t.shareState() == ShareState{};
    }));
    EXPECT_EQ(daylo::test::plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003'"),
              QStringList({"for the first file"}));
}

}  // namespace
