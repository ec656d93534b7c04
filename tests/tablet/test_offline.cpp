// The entry session on a tablet whose share drops: entries kept in the local store, the day
// list from the cache with unsent rows marked, deletions and undo offline, and the outbox sent
// exactly once when the file is back (the file's folder moved away and back).

#include "entry/entrysession.h"
#include "entry/filemarks.h"
#include "entry/localstore.h"
#include "entry/outboxsender.h"
#include "store/settings.h"
#include "tablet/outboxcourier.h"
#include "tablet/tabletsource.h"

#include "offlinefixture.h"
#include "stallgate.h"
#include "sharefaultvfs.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <future>
#include <memory>

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;

using namespace daylo::test;

namespace {

TEST_F(Offline, AnEntryKeptOfflineReachesTheFileOnceAsItWouldHaveBeenStored)
{
    for (const bool duration : {false, true}) {
        SCOPED_TRACE(duration ? "duration" : "start/end");
        TabletParts& t = tablet(duration);
        const QString worker = duration ? QStringLiteral("002") : QStringLiteral("003");
        t.session.logIn(Worker{worker, {}, {}, Decimal()});
        dropShare();
        const qint64 id = registerEntry(t.session, input(duration));
        EXPECT_TRUE(t.source.isLocal());
        EXPECT_LT(id, 0);
        EXPECT_EQ(t.store.unsentCount(), 1);
        ASSERT_EQ(t.session.dayEntryCount(), 1);
        EXPECT_TRUE(t.session.dayLines()[0][2].startsWith(QStringLiteral("未送信 "))) << t.session.dayLines()[0][2].toStdString();
        EXPECT_EQ(plainQuery(awayPath(), "select count(*) from workdialy where user_id='" + worker + "'"),
                  QStringList({"0"}));

        // The same entry online, by another worker, is what the unsent one must become.
        bringBack();
        QDir(root()).mkpath(QStringLiteral("other"));
        TabletParts online(sharedPath_, path(QStringLiteral("other")), duration);
        online.session.logIn(Worker{QStringLiteral("004"), {}, {}, Decimal()});
        plainExec(sharedPath_, "delete from workdialy where user_id='004'");
        registerEntry(online.session, input(duration));

        const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
        EXPECT_TRUE(outcome.reachable);
        EXPECT_EQ(outcome.sent, 1);
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(rowsOf(sharedPath_, worker), rowsOf(sharedPath_, QStringLiteral("004")));
        EXPECT_EQ(rowsOf(sharedPath_, worker).size(), 1);
        // Sent once: a second send finds nothing to do.
        EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 0);
        EXPECT_EQ(rowsOf(sharedPath_, worker).size(), 1);
        EXPECT_EQ(plainQuery(sharedPath_, "pragma integrity_check"), QStringList({"ok"}));
        tablet_.reset();
    }
}

TEST_F(Offline, TheQuestionsSeeCachedAndUnsentRows)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "9", "10"));  // online, then cached
    dropShare();
    registerEntry(t.session, input(false, "13", "15"));
    EXPECT_TRUE(t.source.isLocal());
    auto again = std::get<PreparedEntry>(t.session.prepareEntry(input(false, "9", "11"), QString()));
    EXPECT_TRUE(again.sameStart);
    auto overlapping = std::get<PreparedEntry>(t.session.prepareEntry(input(false, "14", "16"), QString()));
    EXPECT_FALSE(overlapping.sameStart);
    EXPECT_TRUE(overlapping.overlap);
    auto apart = std::get<PreparedEntry>(t.session.prepareEntry(input(false, "16", "17"), QString()));
    EXPECT_FALSE(apart.overlap);
    EXPECT_EQ(t.session.dayEntryCount(), 2);
}

TEST_F(Offline, DeletionAndUndoOfUnsentAndSharedRows)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "11", "12", "shared"));
    dropShare();
    registerEntry(t.session, input(false, "13", "14", "unsent"));
    ASSERT_EQ(t.session.dayEntryCount(), 2);

    // The unsent entry: withdrawn from the outbox, and back with undo.
    EXPECT_EQ(t.session.deleteLine(2), EntrySession::Deletion::Deleted);
    EXPECT_EQ(t.store.unsentCount(), 0);
    EXPECT_EQ(t.session.dayEntryCount(), 1);
    t.session.undoDeletion();
    EXPECT_EQ(t.store.unsentCount(), 1);
    EXPECT_EQ(t.session.dayEntryCount(), 2);

    // The shared row: its deletion queued, and taken back with undo.
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    EXPECT_EQ(t.store.unsentCount(), 2);
    EXPECT_EQ(t.session.dayEntryCount(), 1);
    t.session.undoDeletion();
    EXPECT_EQ(t.store.unsentCount(), 1);
    ASSERT_EQ(t.session.dayEntryCount(), 2);
    EXPECT_FALSE(t.session.dayLines()[0][2].startsWith(QStringLiteral("未送信")));

    // Deleted for good this time: the row leaves the shared file when it is back.
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    bringBack();
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(outcome.dropped, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003'"), QStringList({"unsent"}));
}

TEST_F(Offline, AnUndoAfterTheShareCameBackRestoresToTheSharedFile)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "11", "12", "shared"));
    dropShare();
    registerEntry(t.session, input(false, "13", "14", "unsent"));
    // The unsent entry withdrawn; the share back before the undo: it gets a shared id.
    EXPECT_EQ(t.session.deleteLine(2), EntrySession::Deletion::Deleted);
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).left, 0);
    t.source.serveShared();
    t.session.undoDeletion();
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3, dialy_id > 0 from workdialy where user_id='003' order by "
                                      "starttime"),
              QStringList({"shared|1", "unsent|1"}));
    // A queued deletion already sent: its undo stores the row in the shared file again.
    t.source.serveLocally();
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);
    t.source.serveShared();
    t.session.undoDeletion();
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003' order by starttime"),
              QStringList({"shared", "unsent"}));
    EXPECT_EQ(t.store.unsentCount(), 0);
}

// A correction on the tablet is one write of its store: when the new row cannot be kept, the
// old one is not taken either, and nothing is queued for the shared file.
TEST_F(Offline, ACorrectionWhoseNewRowCannotBeKeptLeavesTheOldOneAndQueuesNothing)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "8", "9", "shown"));
    dropShare();
    const std::optional<LineEdit> edit = t.session.lineForEdit(1);
    ASSERT_TRUE(edit);
    const auto prepared = t.session.prepareReplacement(input(false, "8", "10", "corrected"), QString(), *edit);
    ASSERT_TRUE(std::holds_alternative<PreparedEntry>(prepared));
    // The store refuses new rows (as a full disk would), and takes them again afterwards.
    plainExec(LocalStore::pathIn(dataFolder()),
              "create trigger refuse before insert on workdialy begin select raise(abort, 'no room'); end");
    EXPECT_ANY_THROW(t.session.replaceRow(edit->row, std::get<PreparedEntry>(prepared)));
    EXPECT_EQ(t.store.unsentCount(), 0) << "no deletion queued without its new row";
    t.session.reloadDay();
    ASSERT_EQ(t.session.dayEntryCount(), 1);
    EXPECT_EQ(t.session.dayLines()[0][4], QStringLiteral("shown"));
    plainExec(LocalStore::pathIn(dataFolder()), "drop trigger refuse");
    // Tried again, the correction reaches the file as a deletion and a new row.
    ASSERT_TRUE(t.session.replaceRow(t.session.lineForEdit(1)->row, std::get<PreparedEntry>(prepared)));
    EXPECT_EQ(t.store.unsentCount(), 2);
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).left, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3, starttime, endtime from workdialy where user_id='003'"),
              QStringList({"corrected|8:00:00|10:00:00"}));
}

TEST_F(Offline, ARowTheOfficeChangedIsNotDeletedAndTheWorkerIsTold)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "8", "9", "shown"));
    dropShare();
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    plainExec(awayPath(), "update workdialy set notes='事務所で修正' where user_id='003'");
    bringBack();
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_EQ(outcome.dropped, 1);
    ASSERT_EQ(outcome.notices.size(), 1);
    EXPECT_TRUE(outcome.notices[0].contains(QStringLiteral("shown")));
    EXPECT_EQ(outcome.left, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3, notes from workdialy where user_id='003'"),
              QStringList({"shown|事務所で修正"}));
}

TEST_F(Offline, ASendCutBeforeOrAfterTheCommitLeavesTheEntryOnce)
{
    struct Cut {};
    for (const bool afterCommit : {false, true}) {
        SCOPED_TRACE(afterCommit ? "after the commit" : "before the commit");
        plainExec(sharedPath_, "delete from workdialy where user_id='003'");
        TabletParts& t = tablet();
        t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
        dropShare();
        registerEntry(t.session, input(false, "9", "10", afterCommit ? "after" : "before"));
        bringBack();
        OutboxSender cut(dataFolder());
        (afterCommit ? cut.setAfterCommit([] { throw Cut{}; }) : cut.setBeforeCommit([] { throw Cut{}; }));
        EXPECT_THROW(cut.send(sharedPath_), Cut);
        ASSERT_EQ(t.store.actions().size(), 1);
        // Failed before its commit, the action is surely not there: it is free again (the
        // worker may withdraw it). After the commit the mark stays until the file is looked at.
        EXPECT_EQ(t.store.actions()[0].takingId.has_value(), afterCommit);
        EXPECT_EQ(plainQuery(sharedPath_, "select count(*) from workdialy where user_id='003'"),
                  QStringList({afterCommit ? "1" : "0"}));
        const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
        EXPECT_EQ(outcome.sent, 1);
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(plainQuery(sharedPath_, "select count(*) from workdialy where user_id='003'"), QStringList({"1"}));
        tablet_.reset();
    }
}

// The worker takes back a queued deletion, or withdraws an unsent entry and undoes that, while
// a send has read the action and waits for the office's lock: what was taken back is not
// made, what was withdrawn is not sent, and the entry reaches the file once.
TEST_F(Offline, WhatTheWorkerWithdrawsWhileASendWaitsIsNotSent)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    const auto lineOf = [&](const char* content) {
        for (int i = 0; i < t.session.dayEntryCount(); ++i) {
            if (t.session.dayLines()[i][4] == QString::fromUtf8(content))
                return i + 1;
        }
        return -1;
    };
    const auto sharedContents = [&] {
        return plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003' order by wdata3");
    };
    registerEntry(t.session, input(false, "7", "8", "kept"));  // on the file

    // A deletion queued offline, taken back while the send waits.
    dropShare();
    ASSERT_EQ(t.session.deleteLine(lineOf("kept")), EntrySession::Deletion::Deleted);
    bringBack();
    OutboxSender sender(dataFolder());
    sender.setBeforeTransaction([&] { t.session.undoDeletion(); });
    const SendOutcome deletion = sender.send(sharedPath_);
    EXPECT_EQ(deletion.sent, 0);
    EXPECT_EQ(deletion.left, 0);
    EXPECT_EQ(sharedContents(), QStringList({"kept"}));
    EXPECT_EQ(lineOf("kept"), 1);

    // An unsent entry withdrawn and put back (a new action) while the send waits.
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "withdrawn"));
    bringBack();
    int waits = 0;
    sender.setBeforeTransaction([&] {
        if (waits++ > 0)
            return;
        ASSERT_EQ(t.session.deleteLine(lineOf("withdrawn")), EntrySession::Deletion::Deleted);
        t.session.undoDeletion();
    });
    const SendOutcome withdrawn = sender.send(sharedPath_);
    EXPECT_EQ(withdrawn.sent, 0);
    EXPECT_EQ(withdrawn.left, 1);  // the entry put back waits for the next round
    EXPECT_EQ(sharedContents(), QStringList({"kept"}));
    sender.setBeforeTransaction({});
    const SendOutcome next = sender.send(sharedPath_);
    EXPECT_EQ(next.sent, 1);
    EXPECT_EQ(next.left, 0);
    EXPECT_EQ(sharedContents(), QStringList({"kept", "withdrawn"}));
    EXPECT_EQ(plainQuery(sharedPath_, "pragma integrity_check"), QStringList({"ok"}));
}

// Sent while the tablet still serves itself (the worker goes on before the window returns
// to the file): the day keeps showing the sent entry, under its shared id, and the questions
// and a duration's pseudo start still count it.
TEST_F(Offline, ASentEntryStaysInTheDayUntilTheFileIsReadAgain)
{
    TabletParts& t = tablet(true);
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(true, "", "", "first"));
    bringBack();
    ASSERT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);
    ASSERT_TRUE(t.source.isLocal());
    t.session.reloadDay();
    ASSERT_EQ(t.session.dayEntryCount(), 1);
    EXPECT_FALSE(t.session.dayLines()[0][2].startsWith(QStringLiteral("未送信")));
    registerEntry(t.session, input(true, "", "", "second"));
    EXPECT_EQ(t.session.dayEntryCount(), 2);
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);
    // Two pseudo starts, one hour apart, as online.
    EXPECT_EQ(plainQuery(sharedPath_, "select starttime from workdialy where user_id='003' order by dialy_id"),
              QStringList({"1:00:00", "2:00:00"}));
}

// A registration whose shared commit failed as the share dropped is kept with the id it was
// committing under: the sender stores it only if the file does not hold it already.
TEST_F(Offline, ARowWhoseCommitFailedIsSentOnlyIfTheFileLacksIt)
{
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "the commit went through" : "the commit did not");
        plainExec(sharedPath_, "delete from workdialy where user_id='003'");
        TabletParts& t = tablet();
        const ReportRow row =
            nineToTen(QStringLiteral("2026/12/01"), committed ? QStringLiteral("went through") : QStringLiteral("did not"));
        qint64 id = 0;
        const QString key = newEntryKey(daylo::test::testNow().date());
        if (committed) {
            Database shared;
            shared.open(sharedPath_);
            id = shared.inWriteTransaction([&] {
                const qint64 stored = insertReportRowUnlocked(shared, row);
                recordEntryKey(shared, key, stored, daylo::test::testNow().date());
                return stored;
            });
            // ... and the office corrected it before the tablet looked: still the same entry.
            plainExec(sharedPath_, "update workdialy set notes='事務所で修正' where user_id='003'");
        } else {
            id = plainQuery(sharedPath_, "select max(dialy_id)+1 from workdialy").front().toLongLong();
        }
        t.store.queueInsert(row, false, id, false, key);
        const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
        EXPECT_EQ(outcome.sent, 1);
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(plainQuery(sharedPath_, "select dialy_id, wdata3 from workdialy where user_id='003'"),
                  QStringList({QStringLiteral("%1|%2").arg(id).arg(row.workContent)}));
        tablet_.reset();
    }
}

// The share drops after a registration's commit reached the file but before the engine could
// release its lock: the engine reports an I/O error, the entry is kept on the tablet with the
// id it was committing under, and the sender finds it in the file instead of storing it twice.
TEST_F(Offline, ARegistrationReportedFailedAfterItsCommitIsNotStoredTwice)
{
    setDatabaseVfs(daylo::test::shareFaultVfs());
    TabletParts& t = tablet();  // the shared connection opens on the faulty layer
    setDatabaseVfs(nullptr);
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    daylo::test::failNextUnlockAfterWrite();
    registerEntry(t.session, input(false, "9", "10", "reported failed"));
    ASSERT_TRUE(daylo::test::unlockFailed());
    EXPECT_TRUE(t.source.isLocal());
    EXPECT_EQ(t.store.unsentCount(), 1);
    const char* count = "select count(*) from workdialy where wdata3='reported failed'";
    EXPECT_EQ(plainQuery(sharedPath_, count), QStringList({"1"}));  // it did reach the file
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.left, 0);
    EXPECT_EQ(plainQuery(sharedPath_, count), QStringList({"1"}));
    EXPECT_EQ(plainQuery(sharedPath_, "pragma integrity_check"), QStringList({"ok"}));
}

// Such an entry is the worker's still: withdrawn while the share is away, nothing is sent.
TEST_F(Offline, AnEntryWhoseCommitFailedCanBeWithdrawnWhileTheShareIsAway)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    const ReportRow row = nineToTen(t.session.reportDateText(), QStringLiteral("withdrawn"));
    t.store.queueInsert(row, false, 500);
    t.source.serveLocally();  // as after the failed commit
    t.session.reloadDay();
    ASSERT_EQ(t.session.dayEntryCount(), 1);
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    EXPECT_EQ(t.store.unsentCount(), 0);
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select count(*) from workdialy where user_id='003'"), QStringList({"0"}));
}

// A send that cannot take the sending lock (another sender, a full disk) sends nothing and
// says what is left: nobody may take the outbox for empty.
TEST_F(Offline, ASendWithoutItsLockSaysWhatIsLeft)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "waiting"));
    bringBack();
    QLockFile other(dataFolder() + QStringLiteral("/outbox.lock"));
    ASSERT_TRUE(other.tryLock(0));
    const SendOutcome held = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_TRUE(held.busy);
    EXPECT_EQ(held.sent, 0);
    EXPECT_EQ(held.left, 1);
    other.unlock();
    const SendOutcome sent = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(sent.sent, 1);
    EXPECT_EQ(sent.left, 0);
}

// What the office stored with a NULL (a column it never fills) is deleted offline as online:
// the queued deletion matches every value shown, NULL included.
TEST_F(Offline, AQueuedDeletionOfARowWithANullReachesTheFile)
{
    plainExec(sharedPath_, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,"
                           "wdata3,daykind,notes) values(900,'003','" +
                               daylo::test::testNow().date().toString("yyyy/MM/dd") +
                               "','8:00:00','9:00:00','J','K','office row',0,NULL)");
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    ASSERT_EQ(t.session.dayEntryCount(), 1);
    dropShare();
    EXPECT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    bringBack();
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.dropped, 0);
    EXPECT_TRUE(outcome.notices.isEmpty());
    EXPECT_EQ(plainQuery(sharedPath_, "select count(*) from workdialy where dialy_id=900"), QStringList({"0"}));
}

// The outbox goes out in the order the worker made it: the first entry takes the first id.
TEST_F(Offline, TheOutboxIsSentInTheOrderItWasMade)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    for (const char* content : {"first", "second", "third"})
        registerEntry(t.session, input(false, "9", "10", content));
    bringBack();
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 3);
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003' order by dialy_id"),
              QStringList({"first", "second", "third"}));
}

// The office holding the lock while the tablet sends is a busy file, not a refusal: nothing
// is told to the administrator, and everything stays for the next round.
TEST_F(Offline, ABusyFileDuringASendIsNoRefusal)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "waits for the office"));
    bringBack();
    sqlite3* office = nullptr;
    ASSERT_EQ(sqlite3_open(sharedPath_.toUtf8().constData(), &office), SQLITE_OK);
    const auto closeOffice = qScopeGuard([office] { sqlite3_close(office); });
    ASSERT_EQ(sqlite3_exec(office, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    const SendOutcome held = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_TRUE(held.busy);
    EXPECT_TRUE(held.error.isEmpty()) << held.error.toStdString();
    EXPECT_EQ(held.left, 1);
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    EXPECT_EQ(OutboxSender(dataFolder()).send(sharedPath_).sent, 1);
}

TEST_F(Offline, ABusyOfficeIsNotOffline)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    Database office;
    office.open(sharedPath_);
    office.exec(QStringLiteral("BEGIN IMMEDIATE"));
    auto prepared = std::get<PreparedEntry>(t.session.prepareEntry(input(false), QString()));
    EXPECT_THROW(t.session.storeEntry(prepared), DbError);
    EXPECT_FALSE(t.source.isLocal());
    EXPECT_EQ(t.store.unsentCount(), 0);
    office.exec(QStringLiteral("ROLLBACK"));
}

// The courier's thread may block in a stalled file operation for as long as it likes: the
// thread that asked goes on serving events and storing entries on the tablet.
TEST_F(Offline, AStalledSendDoesNotHoldUpTheEntry)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "first"));
    bringBack();
    daylo::test::StallGate gate;
    OutboxCourier courier(dataFolder(), sharedPath_);
    courier.sender().setBeforeCommit([&] { gate.stall(); });
    QSignalSpy tried(&courier, &OutboxCourier::tried);
    courier.start();
    ASSERT_TRUE(gate.waitUntilStalled());
    // While the send is stuck inside the shared file's write transaction, this thread's
    // events go on:
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    const QDeadlineTimer deadline(5000);
    while (!turned && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(turned);
    registerEntry(t.session, input(false, "11", "12", "second"));  // still on the tablet
    EXPECT_EQ(t.store.unsentCount(), 2);
    gate.release();
    ASSERT_TRUE(tried.wait(20000));
    EXPECT_EQ(tried.front().front().value<SendOutcome>().sent, 1);
    courier.trigger();  // as after the worker's next touch
    ASSERT_TRUE(tried.wait(20000));
    EXPECT_EQ(tried.back().front().value<SendOutcome>().sent, 1);
    EXPECT_EQ(tried.back().front().value<SendOutcome>().left, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003' order by dialy_id"),
              QStringList({"first", "second"}));
}

// The program ends while the courier is stuck in a stalled share: the end does not wait for
// it (beyond a short while) nor cut it off; left alone, its send lands once.
TEST_F(Offline, ACourierStuckInAStalledShareLetsTheProgramEnd)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    registerEntry(t.session, input(false, "9", "10", "stuck"));
    bringBack();
    daylo::test::StallGate gate;
    std::promise<void> committed;
    auto courier = std::make_unique<OutboxCourier>(dataFolder(), sharedPath_);
    courier->sender().setBeforeCommit([&] { gate.stall(); });
    courier->sender().setAfterCommit([&] { committed.set_value(); });
    courier->start();
    ASSERT_TRUE(gate.waitUntilStalled());
    courier.reset();  // returns with the thread still stuck
    gate.release();
    // Left alone, the thread commits (and says so to the seam it took at the send's start).
    ASSERT_EQ(committed.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(plainQuery(sharedPath_, "select count(*) from workdialy where wdata3='stuck'"), QStringList({"1"}));
}

// A store that cannot be opened is not taken for one: a dropped share then says so as before
// instead of "serving" from nothing.
TEST_F(Offline, WithoutAStoreTheDroppedShareIsReportedAsBefore)
{
    const QString file = LocalStore::pathIn(dataFolder());
    {
        QFile garbage(file);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    LocalStore store;
    EXPECT_THROW(store.open(file), DbError);
    EXPECT_FALSE(store.isOpen());
    ShareLine line;
    line.call([path = sharedPath_](Database& db, ShareCall&) { db.open(path); });
    TabletSource source(line, store);
    source.setDatabasePath(sharedPath_);
    EntrySession session(source);
    SystemSettings settings;
    applyTitleText(settings, QString::fromUtf8(kTitleOptions));
    applyTimeRuleText(settings, QString::fromUtf8(kTimeRule));
    session.setOfficeSettings(settings, {});
    session.setReportDate(daylo::test::testNow().date());
    session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    dropShare();
    EXPECT_THROW(registerEntry(session, input(false, "9", "10", "nowhere")), DbError);
    EXPECT_FALSE(source.isLocal());
}

}  // namespace
