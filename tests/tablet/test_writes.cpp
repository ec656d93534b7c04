// Every write of report rows on a tablet goes one way: while writes are held (a store with
// unsent entries the tablet cannot open), none of them reaches the shared file or the
// tablet's store, so nothing overtakes the entries waiting there.

#include "entry/entrysession.h"
#include "entry/localstore.h"
#include "entry/filemarks.h"
#include "entry/outboxsender.h"
#include "tablet/tabletsource.h"

#include "offlinefixture.h"
#include "sharefaultvfs.h"
#include "testutil.h"

#include <functional>
#include <iterator>
#include <stdexcept>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;

using namespace daylo::test;

namespace {

TEST_F(Offline, NoWriteReachesTheFileWhileWritesAreHeld)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "9", "10", "first"));
    ASSERT_EQ(t.session.dayEntryCount(), 1);
    const ShownRow shown = *t.session.rowOfLine(1);
    const QString date = t.session.reportDateText();
    const QStringList before = rowsOf(sharedPath_, QStringLiteral("003"));
    ReportRow corrected = nineToTen(date, QStringLiteral("corrected"));
    StoredRow deleted;
    deleted.columns = QStringList{QStringLiteral("dialy_id")};
    deleted.values = QVariantList{QVariant(qint64(99999))};

    struct Case {
        const char* write;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a registration", [&] { t.source.insert(nineToTen(date, QStringLiteral("new")), false); }},
        {"a duration's registration", [&] { t.source.insert(nineToTen(date, QStringLiteral("new")), true); }},
        {"a deletion", [&] { t.source.take(shown, QStringLiteral("003"), date); }},
        {"an undo of a deletion", [&] { t.source.restore(deleted, QStringLiteral("003"), date); }},
        {"a correction (修正)", [&] { t.source.replace(shown, corrected); }},
    };
    t.source.holdWrites(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        EXPECT_THROW(c.run(), AppError);
        EXPECT_EQ(rowsOf(sharedPath_, QStringLiteral("003")), before);
        EXPECT_EQ(t.store.unsentCount(), 0);
    }
    // Released, the same correction goes through.
    t.source.holdWrites(false);
    EXPECT_TRUE(t.source.replace(shown, corrected).old.has_value());
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3 from workdialy where user_id='003'"), QStringList({"corrected"}));
}

// The share drops after a correction's commit reached the file but before the engine let go
// of its lock: the engine reports an I/O error and the tablet keeps the correction. Its new
// row went into the file with its key, so the sender finds it there and stores it once, also
// when the office changed the row meanwhile.
TEST_F(Offline, ACorrectionReportedFailedAfterItsCommitIsStoredOnce)
{
    for (const bool officeChanged : {false, true}) {
        SCOPED_TRACE(officeChanged ? "the office changed the row since" : "as committed");
        plainExec(sharedPath_, "delete from workdialy where user_id='003'");
        setDatabaseVfs(daylo::test::shareFaultVfs());
        TabletParts& t = tablet();  // the shared connection opens on the faulty layer
        setDatabaseVfs(nullptr);
        t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
        registerEntry(t.session, input(false, "9", "10", "before"));
        const std::optional<LineEdit> edit = t.session.lineForEdit(1);
        ASSERT_TRUE(edit);
        const auto prepared = t.session.prepareReplacement(input(false, "9", "11", "corrected"), QString(), *edit);
        daylo::test::failNextUnlockAfterWrite();
        ASSERT_TRUE(t.session.replaceRow(edit->row, std::get<PreparedEntry>(prepared)));
        ASSERT_TRUE(daylo::test::unlockFailed());
        EXPECT_TRUE(t.source.isLocal());
        const char* rows = "select wdata3, endtime from workdialy where user_id='003'";
        ASSERT_EQ(plainQuery(sharedPath_, rows), QStringList({"corrected|11:00:00"}));  // it did reach the file
        if (officeChanged)
            plainExec(sharedPath_, "update workdialy set endtime='12:00:00' where user_id='003'");
        const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(plainQuery(sharedPath_, rows),
                  QStringList({officeChanged ? "corrected|12:00:00" : "corrected|11:00:00"}));
        EXPECT_EQ(plainQuery(sharedPath_, "pragma integrity_check"), QStringList({"ok"}));
        tablet_.reset();
    }
}

// The undo of a correction goes back whole or not at all: when the new row changed at the
// office meanwhile, the old row does not come back beside it.
TEST_F(Offline, TheUndoOfACorrectionWhoseNewRowChangedRestoresNothing)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "9", "10", "before"));
    const std::optional<LineEdit> edit = t.session.lineForEdit(1);
    ASSERT_TRUE(edit);
    const auto prepared = t.session.prepareReplacement(input(false, "9", "11", "corrected"), QString(), *edit);
    ASSERT_TRUE(t.session.replaceRow(edit->row, std::get<PreparedEntry>(prepared)));
    ASSERT_TRUE(t.session.undoIsCorrection());
    plainExec(sharedPath_, "update workdialy set starttime='9:30:00' where user_id='003'");
    EXPECT_FALSE(t.session.undoDeletion());
    EXPECT_FALSE(t.session.undoOffered());
    EXPECT_EQ(plainQuery(sharedPath_, "select wdata3, starttime from workdialy where user_id='003'"),
              QStringList({"corrected|9:30:00"}));
}

// A deletion whose send was cut after its commit (its mark set, the row gone) is sent, not
// dropped: the worker is told nothing about it.
TEST_F(Offline, AResumedDeletionCountsAsSent)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    registerEntry(t.session, input(false, "9", "10", "deleted"));
    dropShare();
    ASSERT_EQ(t.session.deleteLine(1), EntrySession::Deletion::Deleted);
    ASSERT_EQ(t.store.actions().size(), 1);
    const LocalStore::Action deletion = t.store.actions().front();
    ASSERT_TRUE(t.store.markTaking(deletion.number, deletion.rowKey));  // the send began ...
    plainExec(awayPath(), "delete from workdialy where user_id='003'");  // ... and committed
    bringBack();
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.dropped, 0);
    EXPECT_TRUE(outcome.notices.isEmpty()) << outcome.notices.join(u'|').toStdString();
    EXPECT_EQ(outcome.left, 0);
}

// A send that fails before its commit leaves the mark of an earlier round: that round's
// commit may have gone through, so the entry can still not be withdrawn.
TEST_F(Offline, AFailedSendKeepsAnEarlierRoundsMark)
{
    TabletParts& t = tablet();
    t.session.logIn(Worker{QStringLiteral("003"), {}, {}, Decimal()});
    const ReportRow row = nineToTen(t.session.reportDateText(), QStringLiteral("marked"));
    const qint64 earlier = plainQuery(sharedPath_, "select max(dialy_id)+1 from workdialy").front().toLongLong();
    t.store.queueInsert(row, false, earlier, true);  // marked by a round whose end is not known
    OutboxSender sender(dataFolder());
    sender.setBeforeCommit([] { throw std::runtime_error("cut before the commit"); });
    const SendOutcome outcome = sender.send(sharedPath_);
    EXPECT_EQ(outcome.sent, 0);
    ASSERT_EQ(t.store.actions().size(), 1);
    EXPECT_TRUE(t.store.actions().front().takingId.has_value());
}

// Two entries of one worker at one start, from before keys were recorded: the second one's
// failed commit marked the id the first one takes now. Under the file's lock that id was
// free, so the second one surely did not store it: both reach the file, in one round.
TEST_F(Offline, AnIdTakenNowDropsOtherEntriesStaleMarksOnIt)
{
    TabletParts& t = tablet();
    const ReportRow row = nineToTen(QStringLiteral("2026/12/01"), QStringLiteral("twin"));
    const qint64 next = plainQuery(sharedPath_, "select max(dialy_id)+1 from workdialy").front().toLongLong();
    t.store.queueInsert(row, false);
    t.store.queueInsert(row, false, next);
    plainExec(LocalStore::pathIn(dataFolder()), "update outbox set entry_key=null");
    const SendOutcome outcome = OutboxSender(dataFolder()).send(sharedPath_);
    EXPECT_EQ(outcome.left, 0);
    EXPECT_EQ(plainQuery(sharedPath_, "select count(*) from workdialy where wdata3='twin'"), QStringList({"2"}));
}

// The keys of sent entries go after a year; those of the last year stay, so that an entry
// kept on a tablet for months is still known sent.
TEST_F(Offline, SentKeysOfMoreThanAYearAgoGoAndTheLastYearsStay)
{
    Database shared;
    shared.open(sharedPath_);
    const QDate today(2026, 12, 17);
    struct Key {
        QDate made;
        bool kept;
    } keys[] = {{today.addYears(-2), false}, {today.addYears(-1).addDays(-1), false},
                {today.addMonths(-11), true}, {today.addDays(-1), true}};
    QStringList made;
    shared.inWriteTransaction([&] {
        for (qsizetype i = 0; i < qsizetype(std::size(keys)); ++i) {
            made << newEntryKey(keys[i].made);
            recordEntryKey(shared, made.back(), 1000 + i, keys[i].made);
        }
        recordEntryKey(shared, newEntryKey(today), 2000, today);
        return 0;
    });
    for (qsizetype i = 0; i < qsizetype(std::size(keys)); ++i) {
        SCOPED_TRACE(keys[i].made.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(storedIdOf(shared, made[i]).has_value(), keys[i].kept);
    }
}

// The file's identity is made once: another tablet's, made between the look and the lock,
// stays the file's identity.
TEST_F(Offline, AFilesIdentityMadeByAnotherTabletMeanwhileStays)
{
    // The other tablet's write lands inside this tablet's transaction, just before its own.
    plainExec(sharedPath_, "create table daylo_file(key TEXT PRIMARY KEY, value TEXT)");
    plainExec(sharedPath_, "create trigger other_tablet before insert on daylo_file begin insert or ignore into "
                           "daylo_file values('file_id', 'theirs'); end");
    Database shared;
    shared.open(sharedPath_);
    EXPECT_EQ(ensureFileIdentity(shared), "theirs");
    EXPECT_EQ(plainQuery(sharedPath_, "select value from daylo_file"), QStringList({"theirs"}));
}

}  // namespace

