// The tablet on a share that stalls (every file operation held while the network is gone):
// no touch waits past the answer limit, each completes from the tablet's store, and once the
// share answers again every acknowledged entry is in the file exactly once.

#include "tablet/tablet.h"

#include "core/paths.h"
#include "entry/figures.h"
#include "store/connectionfile.h"
#include "store/sqlitestatement.h"

#include "sharefaultvfs.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

#include <thread>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;
using daylo::test::releaseShare;
using daylo::test::stallShare;
using daylo::test::StallAt;
using daylo::test::waitUntilShareHeld;

namespace {

// The program's own limit: a loaded test machine's syncs stay well within it.
constexpr std::chrono::milliseconds kLimit = ShareLine::kDefaultLimit;

class StalledShare : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        QDir(root()).mkpath(QStringLiteral("share"));
        QDir(root()).mkpath(QStringLiteral("data"));
        sharedPath_ = path(QStringLiteral("share/site.db3"));
        {
            Database maker;
            maker.open(sharedPath_);
            maker.exec(QStringLiteral("update text_conf set notes=? where kind='Title'"),
                       {QStringLiteral("[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業内容\r\n"
                                       "[Base_Wtanka]=1500\r\n")});
        }
        plainExec(sharedPath_, QStringLiteral("delete from workdialy where user_id='003'"));
        createDataFolders(dataFolder());
        writeConnectionFile(connectionFilePath(dataFolder()), sharedPath_, 0, 0);
        setDatabaseVfs(daylo::test::shareFaultVfs());
    }
    void TearDown() override
    {
        releaseShare();
        tablet_.reset();
        setDatabaseVfs(nullptr);
        TempEnvironment::TearDown();
    }
    QString dataFolder() const { return path(QStringLiteral("data")); }

    Tablet& startTablet(StartPhase expected = StartPhase::Ready)
    {
        tablet_ = std::make_unique<Tablet>(dataFolder());
        tablet_->line().setLimit(kLimit);
        EXPECT_EQ(tablet_->start().phase, expected);
        tablet_->afterFirstFrame();
        tablet_->ensureJobs();
        tablet_->logIn(User{QStringLiteral("003"), QStringLiteral("作業員3"), {}, QStringLiteral("0"), 0, {}});
        return *tablet_;
    }
    static EntryInput input(const QString& content, const char* start = "9", const char* end = "10")
    {
        EntryInput in;
        in.startHour = start, in.startMinute = "00", in.endHour = end, in.endMinute = "00";
        in.job = "J", in.workKind = "K", in.workContent = content;
        in.jobTitle = "仕事番号", in.kindTitle = "作業種別", in.contentTitle = "作業内容";
        return in;
    }
    static qint64 registerEntry(Tablet& t, const QString& content, const char* start = "9", const char* end = "10")
    {
        auto prepared = t.session().prepareEntry(input(content, start, end), QString());
        return t.session().storeEntry(std::get<PreparedEntry>(prepared));
    }
    static bool waitFor(const std::function<bool()>& condition) { return daylo::test::waitUntil(condition); }
    // After the share answers again: the tablet sends what it holds and serves the file again.
    bool backOnTheShare(Tablet& t)
    {
        return waitFor([&] {
            t.noteTouch();
            return !t.source().isLocal() && t.shareState().unsent == 0;
        });
    }
    QStringList contentsInFile()
    {
        return plainQuery(sharedPath_,
                          QStringLiteral("select wdata3 from workdialy where user_id='003' order by wdata3"));
    }

    QString sharedPath_;
    std::unique_ptr<Tablet> tablet_;
};

// Each touch of a worker on a share that stalls: served from the tablet, the bar says the
// share does not answer, and what the touch did reaches the file once the share answers.
TEST_F(StalledShare, EveryTouchIsServedFromTheTabletAndReachesTheFileOnce)
{
    struct Touch {
        const char* name;
        std::function<void(Tablet&)> before;  // online, before the stall
        std::function<void(Tablet&)> touch;   // while the share stalls
        QStringList inFile;                   // what the file holds at the end
    } touches[] = {
        {"a registration", {}, [](Tablet& t) { EXPECT_LT(registerEntry(t, "stalled"), 0); }, {"stalled"}},
        {"a deletion", [](Tablet& t) { registerEntry(t, "online"); },
         [](Tablet& t) { EXPECT_EQ(t.session().deleteLine(1), EntrySession::Deletion::Deleted); }, {}},
        {"an undo",
         [](Tablet& t) {
             registerEntry(t, "taken back");
             EXPECT_EQ(t.session().deleteLine(1), EntrySession::Deletion::Deleted);
         },
         [](Tablet& t) {
             t.session().undoDeletion();
             EXPECT_EQ(t.session().dayEntryCount(), 1);
         },
         {"taken back"}},
        {"the day list", [](Tablet& t) { registerEntry(t, "listed"); },
         [](Tablet& t) {
             t.session().reloadDay();
             EXPECT_EQ(t.session().dayEntryCount(), 1);
         },
         {"listed"}},
        {"the user list", {},
         [](Tablet& t) {
             t.reloadUsers();
             EXPECT_NE(t.findUser(QStringLiteral("003")), nullptr);
         },
         {}},
        {"the job list", {},
         [](Tablet& t) { EXPECT_GT(t.source().jobList(false).jobs.size(), 0); }, {}},
        {"the work kinds",
         [](Tablet& t) {
             registerEntry(t, "kinds");
             EXPECT_TRUE(t.source().workKinds(1, QStringLiteral("003"), QString()).contains("K"));
         },
         [](Tablet& t) { EXPECT_TRUE(t.source().workKinds(1, QStringLiteral("003"), QString()).contains("K")); },
         {"kinds"}},
    };
    for (const Touch& c : touches) {
        SCOPED_TRACE(c.name);
        plainExec(sharedPath_, QStringLiteral("delete from workdialy where user_id='003'"));
        Tablet& t = startTablet();
        if (c.before)
            c.before(t);
        ASSERT_FALSE(t.source().isLocal());
        stallShare(StallAt::AnyCall);
        c.touch(t);  // returns: the test would hang here otherwise
        EXPECT_TRUE(t.source().isLocal());
        EXPECT_TRUE(t.shareState().notAnswering);
        EXPECT_TRUE(t.shareState().fromTablet);
        releaseShare();
        ASSERT_TRUE(backOnTheShare(t));
        EXPECT_EQ(contentsInFile(), c.inFile);
        EXPECT_EQ(plainQuery(sharedPath_, QStringLiteral("pragma integrity_check")), QStringList({"ok"}));
        tablet_.reset();
    }
}

// A registration whose share stalls before, during or after its commit: acknowledged at once
// from the tablet, and in the file exactly once when the share answers, whichever way the
// abandoned commit ended.
TEST_F(StalledShare, ARegistrationStalledAroundItsCommitIsStoredOnce)
{
    struct Case {
        const char* name;
        StallAt at;
        bool mayHaveCommitted;  // the tablet knows the commit was under way
    } cases[] = {
        {"before the commit (its lock)", StallAt::Lock, false},
        {"during the commit", StallAt::Sync, true},
        {"after the commit, before the lock is let go", StallAt::Unlock, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plainExec(sharedPath_, QStringLiteral("delete from workdialy where user_id='003'"));
        Tablet& t = startTablet();
        stallShare(c.at);
        const qint64 id = registerEntry(t, QStringLiteral("around the commit"));
        ASSERT_TRUE(waitUntilShareHeld());
        EXPECT_LT(id, 0);
        EXPECT_EQ(t.shareState().unsent, 1);
        EXPECT_TRUE(t.shareState().notAnswering);
        // An entry whose commit may still land is not the worker's to withdraw meanwhile.
        EXPECT_EQ(t.session().dayEntryCount(), 1);
        if (c.mayHaveCommitted) {
            EXPECT_ANY_THROW(t.session().deleteLine(1));
        }
        releaseShare();
        ASSERT_TRUE(backOnTheShare(t));
        EXPECT_EQ(contentsInFile(), QStringList({"around the commit"}));
        // The day shows it once, under the id the file gave it.
        t.session().reloadDay();
        EXPECT_EQ(t.session().dayEntryCount(), 1);
        tablet_.reset();
    }
}

// A stall that ends within the limit costs nothing: the touch waits for the file as before.
TEST_F(StalledShare, AStallShorterThanTheLimitIsServedByTheFile)
{
    Tablet& t = startTablet();
    t.line().setLimit(std::chrono::seconds(10));
    stallShare(StallAt::Lock);
    std::thread releaser([] {
        if (waitUntilShareHeld())
            releaseShare();
    });
    const auto join = qScopeGuard([&] {
        releaseShare();
        releaser.join();
    });
    EXPECT_GT(registerEntry(t, QStringLiteral("short stall")), 0);
    EXPECT_FALSE(t.source().isLocal());
    EXPECT_EQ(t.shareState().unsent, 0);
    EXPECT_EQ(contentsInFile(), QStringList({"short stall"}));
}

// A start whose share stalls opens on the cache of that file; without one it waits for the
// share, and goes on by itself when the share answers.
TEST_F(StalledShare, AStartOnAStalledShareOpensOnTheCacheOrWaits)
{
    {
        Tablet& t = startTablet();  // fills the cache
        registerEntry(t, QStringLiteral("before"));
        tablet_.reset();
    }
    stallShare(StallAt::AnyCall);
    {
        Tablet& t = startTablet(StartPhase::OnCache);
        EXPECT_TRUE(t.shareState().notAnswering);
        EXPECT_NE(t.findUser(QStringLiteral("003")), nullptr);
        t.session().reloadDay();
        EXPECT_EQ(t.session().dayEntryCount(), 1);
        EXPECT_LT(registerEntry(t, QStringLiteral("during"), "11", "12"), 0);
        releaseShare();
        ASSERT_TRUE(backOnTheShare(t));
        EXPECT_EQ(contentsInFile(), QStringList({"before", "during"}));
        tablet_.reset();
    }
    QFile::remove(LocalStore::pathIn(dataFolder()));
    stallShare(StallAt::AnyCall);
    tablet_ = std::make_unique<Tablet>(dataFolder());
    tablet_->line().setLimit(kLimit);
    QSignalSpy advanced(tablet_.get(), &Tablet::startAdvanced);
    EXPECT_EQ(tablet_->start().phase, StartPhase::WaitingForShare);
    releaseShare();
    ASSERT_TRUE(waitFor([&] { return !advanced.isEmpty(); }));
    EXPECT_EQ(advanced.front().front().value<StartResult>().phase, StartPhase::Ready);
    EXPECT_EQ(tablet_->phase(), StartPhase::Ready);
}

// The program ends while the share stalls: the end does not wait for the share, and what was
// acknowledged is sent once by the next start.
TEST_F(StalledShare, AnEndDuringAStallLosesNothingAcknowledged)
{
    startTablet();
    stallShare(StallAt::Sync);
    EXPECT_LT(registerEntry(*tablet_, QStringLiteral("at the end")), 0);
    tablet_.reset();  // returns although the share's thread is held
    releaseShare();
    Tablet& t = startTablet(StartPhase::Ready);
    ASSERT_TRUE(backOnTheShare(t));
    EXPECT_EQ(contentsInFile(), QStringList({"at the end"}));
}

}  // namespace
