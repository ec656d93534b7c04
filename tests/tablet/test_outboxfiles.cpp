// The outbox and the file it belongs to: entries go only to the file they were entered
// against, a send cut after its commit is known sent whatever the office did since, a pseudo
// start is found under the file's lock, another file's entries stay out of the day, the
// outbox survives a lost write-ahead log, and a deletion finds a row of a table without a key.

#include "entry/filemarks.h"
#include "entry/registration.h"

#include "offlinefixture.h"
#include "sharefaultvfs.h"

#include <QFile>

#include <stdexcept>

using namespace daylo;
using namespace daylo::test;

namespace {

class OutboxFiles : public Offline {
protected:
    // Another file (another site's, a backup from before the program knew it) at the path.
    void putOtherFileAtPath()
    {
        QDir(root()).mkpath(QStringLiteral("share"));
        Database other;
        other.open(sharedPath_);
        other.close();
        plainExec(sharedPath_, "delete from workdialy where user_id='003'");
    }
    int count(const QString& file, const QString& where)
    {
        return plainQuery(file, "select count(*) from workdialy where " + where).front().toInt();
    }
};

TEST_F(OutboxFiles, EntriesGoOnlyToTheFileTheyWereEnteredAgainst)
{
    TabletParts& t = tablet();
    // Made at the first look: the program's own table beside the office's.
    ASSERT_EQ(plainQuery(sharedPath_, "select count(*) from daylo_file"), QStringList({"1"}));
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "kept 1"));
    registerEntry(t.session, input(false, "11", "12", "kept 2"));
    ASSERT_EQ(t.store.unsentCount(), 2);
    putOtherFileAtPath();

    const SendOutcome refused = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_TRUE(refused.reachable);
    EXPECT_EQ(refused.sent, 0);
    EXPECT_EQ(refused.left, 0);
    EXPECT_EQ(refused.elsewhere, 2);  // they wait, and the tool says so
    EXPECT_EQ(count(sharedPath_, "user_id='003'"), 0);

    // The tablet reads the file at the path as the file it is: the waiting entries leave its
    // day and its count, and are named as waiting for their own file.
    t.source.serveShared();
    t.source.refreshCache();
    EXPECT_EQ(t.store.unsentCount(), 0);
    EXPECT_EQ(t.store.waitingElsewhere().count, 2);
    t.session.reloadDay();
    EXPECT_EQ(t.session.dayEntryCount(), 0);

    // Their own file back at the path: sent there, once.
    ASSERT_TRUE(QFile::remove(sharedPath_));
    ASSERT_TRUE(QFile::rename(awayPath(), sharedPath_));
    const SendOutcome sent = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(sent.sent, 2);
    EXPECT_EQ(sent.left, 0);
    EXPECT_EQ(sent.elsewhere, 0);
    EXPECT_EQ(count(sharedPath_, "wdata3 in ('kept 1','kept 2')"), 2);
}

// An action made before its file's identity was known goes by the path, as it always did.
TEST_F(OutboxFiles, AnActionFromBeforeIdentitiesGoesByItsPath)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "old store"));
    plainExec(LocalStore::pathIn(dataFolder()), "update outbox set database_id=''");
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);
    EXPECT_EQ(count(sharedPath_, "wdata3='old store'"), 1);
}

// The sender is cut after its commit (the process dies before the outbox learns of it); the
// office then corrects or deletes the row before the tablet sends again.
TEST_F(OutboxFiles, ASendCutAfterItsCommitIsKnownSentWhateverTheOfficeDidSince)
{
    struct Case {
        const char* name;
        const char* officeEdit;
        int rowsAfter;  // of the entry's content
    } cases[] = {
        {"the start moved", "update workdialy set starttime='8:30:00' where wdata3='cut'", 1},
        {"the date moved", "update workdialy set work_date='2026/11/30' where wdata3='cut'", 1},
        {"the row deleted", "delete from workdialy where wdata3='cut'", 0},
        {"the worker changed", "update workdialy set user_id='004' where wdata3='cut'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plainExec(sharedPath_, "delete from workdialy where wdata3='cut'");
        QFile::remove(LocalStore::pathIn(dataFolder()));
        QFile::remove(LocalStore::pathIn(dataFolder()) + "-wal");
        QFile::remove(LocalStore::pathIn(dataFolder()) + "-shm");
        TabletParts& t = tablet();
        t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
        dropShare();
        registerEntry(t.session, input(false, "9", "10", "cut"));
        bringBack();
        OutboxSender cut(dataFolder());
        cut.setAfterCommit([] { throw std::runtime_error("killed after the commit"); });
        EXPECT_EQ(cut.send(sharedPath_).sent, 0);
        ASSERT_EQ(count(sharedPath_, "wdata3='cut'"), 1);
        plainExec(sharedPath_, c.officeEdit);
        const SendOutcome again = OutboxSender(dataFolder()).send(sharedPath_);
        EXPECT_EQ(again.sent, 1);  // known sent: nothing stored again
        EXPECT_EQ(again.left, 0);
        EXPECT_EQ(count(sharedPath_, "wdata3='cut'"), c.rowsAfter);
        tablet_.reset();
    }
}

// A commit that failed after it went through (the share dropped as its lock was released)
// keeps the action's mark: the next send finds it stored and does not store it again.
TEST_F(OutboxFiles, ASendWhoseCommitFailedAfterItWentThroughIsNotStoredTwice)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "unlock failed"));
    bringBack();
    setDatabaseVfs(daylo::test::shareFaultVfs());
    daylo::test::failNextUnlockAfterWrite();
    const SendOutcome failed = OutboxSender(dataFolder()).send(sharedPath_);
    setDatabaseVfs(nullptr);
    ASSERT_TRUE(daylo::test::unlockFailed());
    EXPECT_EQ(failed.sent, 0);
    EXPECT_EQ(count(sharedPath_, "wdata3='unlock failed'"), 1);
    const SendOutcome again = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(again.sent, 1);
    EXPECT_EQ(again.left, 0);
    EXPECT_EQ(count(sharedPath_, "wdata3='unlock failed'"), 1);
}

// A mark made before keys were recorded is resolved by the row of its id: sent only when that
// row is the entry's own (same worker, date and start), not another row that took the id.
TEST_F(OutboxFiles, ALegacyMarkCountsOnlyItsOwnRow)
{
    struct Case {
        const char* name;
        const char* start;  // of the row the file holds under the marked id
        int rowsAfter;      // of the worker at 9:00 on that day
    } cases[] = {{"its own row", "9:00:00", 1}, {"another row at another start", "13:00:00", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plainExec(sharedPath_, "delete from workdialy where user_id='003'");
        QFile::remove(LocalStore::pathIn(dataFolder()));
        TabletParts& t = tablet();
        const ReportRow row = nineToTen(QStringLiteral("2026/12/01"), QStringLiteral("legacy"));
        ReportRow there = row;
        there.start = QString::fromLatin1(c.start);
        Database shared;
        shared.open(sharedPath_);
        const qint64 id = insertReportRow(shared, there);
        shared.close();
        t.store.queueInsert(row, false, id);
        plainExec(LocalStore::pathIn(dataFolder()), "update outbox set entry_key=null");
        EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).left, 0);
        EXPECT_EQ(count(sharedPath_, "user_id='003'"), c.rowsAfter);
        tablet_.reset();
    }
}

// A duration entry kept offline for a day the tablet never read: its start is found among the
// day's rows in the file when it is sent, as a registration there would find it.
TEST_F(OutboxFiles, AnOfflineDurationEntryTakesTheStartARegistrationWould)
{
    // A day before the test clock's today: a date more than a year ahead is refused.
    const QString day = QStringLiteral("2015/05/02");
    // The same day in a second file, where the entry is registered on the share directly.
    const QString online = path(QStringLiteral("online.db3"));
    const char* earlier = "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,"
                          "wdata3,daykind) values(700,'002','2015/05/02','1:00:00','1:00:00','J','K','other tablet',0)";
    plainExec(sharedPath_, earlier);
    ASSERT_TRUE(QFile::copy(sharedPath_, online));

    TabletParts& t = tablet(true);
    t.session.logIn(Worker{QStringLiteral("002"), {}, {}, Decimal()});
    t.session.setReportDate(QDate::fromString(day, QStringLiteral("yyyy/MM/dd")));
    dropShare();  // the day was never read: the cache knows nothing of the other row
    registerEntry(t.session, input(true, "", "", "pseudo"));
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);

    QDir(root()).mkpath(QStringLiteral("direct"));
    TabletParts direct(online, path(QStringLiteral("direct")), true);
    direct.session.logIn(Worker{QStringLiteral("002"), {}, {}, Decimal()});
    direct.session.setReportDate(QDate::fromString(day, QStringLiteral("yyyy/MM/dd")));
    registerEntry(direct.session, input(true, "", "", "pseudo"));

    EXPECT_EQ(plainQuery(sharedPath_, "select starttime from workdialy where user_id='002' and work_date='" + day +
                                          "' order by starttime"),
              QStringList({"1:00:00", "2:00:00"}));
    EXPECT_EQ(rowsOf(sharedPath_, QStringLiteral("002")), rowsOf(online, QStringLiteral("002")));
    // The tablet's day shows the start the file holds.
    t.session.reloadDay();
    EXPECT_EQ(plainQuery(LocalStore::pathIn(dataFolder()),
                         "select starttime from workdialy where wdata3='pseudo'"),
              QStringList({"2:00:00"}));
}

// Pointed to another file while offline: the first file's unsent entries are not in the new
// file's day, its questions or its count, and cannot be withdrawn from there.
TEST_F(OutboxFiles, AnotherFilesUnsentEntriesStayOutOfTheDay)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "first file's"));
    const QString date = t.session.reportDateText();
    ASSERT_EQ(t.source.dayRows(QStringLiteral("003"), date).size(), 1);

    const QString second = path(QStringLiteral("second.db3"));
    t.store.belongTo(second);
    t.source.setDatabasePath(second);
    EXPECT_EQ(t.store.unsentCount(), 0);
    EXPECT_EQ(t.store.waitingElsewhere().count, 1);
    EXPECT_EQ(t.source.dayRows(QStringLiteral("003"), date).size(), 0);
    const StoredTimesCheck check = t.source.checkTimes(QStringLiteral("003"), date, QStringLiteral("9:00:00"),
                                                       QStringLiteral("10:00:00"));
    EXPECT_FALSE(check.sameStart);
    t.session.reloadDay();
    EXPECT_EQ(t.session.dayEntryCount(), 0);

    // Back on the first file, the entry is there again and is sent.
    t.store.belongTo(sharedPath_);
    EXPECT_EQ(t.store.unsentCount(), 1);
    EXPECT_EQ(t.source.dayRows(QStringLiteral("003"), date).size(), 1);
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);
    EXPECT_EQ(count(sharedPath_, "wdata3=\"first file's\""), 1);
}

// The outbox's commits are in the store file itself: its write-ahead log lost (deleted, then a
// crash) costs no entry. The copy stands for the store as a crash leaves it without that file.
TEST_F(OutboxFiles, TheOutboxOutlivesItsWriteAheadLog)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    for (const char* start : {"7", "9", "11"})
        registerEntry(t.session, input(false, start, QByteArray::number(QByteArray(start).toInt() + 1), start));
    t.session.deleteLine(1);
    const QString copy = path(QStringLiteral("copy.db3"));
    ASSERT_TRUE(QFile::copy(LocalStore::pathIn(dataFolder()), copy));
    LocalStore survived(copy);
    EXPECT_EQ(survived.actions().size(), 2);
    // Line 1 was the first by its start's text: 11:00.
    EXPECT_EQ(plainQuery(copy, "select wdata3 from workdialy where dialy_id<0 order by starttime"),
              QStringList({"7", "9"}));
}

// An office table without a key numbers its rows apart from their ids: a deletion made offline
// removes the row the line was read from, not the row whose rowid equals its id.
TEST_F(OutboxFiles, AnOfflineDeletionFindsItsRowInATableWithoutAKey)
{
    plainExec(sharedPath_, "drop table workdialy");
    plainExec(sharedPath_, "create table workdialy(dialy_id,user_id varchar(10),work_date,starttime,endtime,"
                           "wdata1,wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind integer,"
                           "r_tanka,z_tanka,n_tanka,m_tanka,notes)");
    const QString day = testNow().date().toString(QStringLiteral("yyyy/MM/dd"));
    // rowid 1 holds id 2, rowid 2 holds id 1.
    plainExec(sharedPath_, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata3,daykind) "
                           "values(2,'003','" + day + "','9:00:00','10:00:00','keep',0)");
    plainExec(sharedPath_, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata3,notes,daykind) "
                           "values(1,'003','" + day + "','11:00:00','12:00:00','delete',NULL,0)");
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    ASSERT_EQ(t.session.dayEntryCount(), 2);  // read while the share was there: cached
    dropShare();
    t.source.serveLocally();
    t.session.reloadDay();
    ASSERT_EQ(t.session.dayEntryCount(), 2);
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);  // 11:00 (by text), id 1
    bringBack();
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.dropped, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3 from workdialy"), QStringList({"keep"}));
}

}  // namespace
