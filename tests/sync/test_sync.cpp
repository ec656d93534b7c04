// A site's file synced into a real PostgreSQL server: what arrives, what an office does
// between runs, and every fault a run must survive.

#include "syncfixture.h"

#include "stallmount.h"
#include "sync/rows.h"

#include <QDir>
#include <QFile>

using namespace daylo;
using namespace daylo::test;

namespace {

// Inserts a full workdialy row through a plain connection, bypassing the program. The .arg chain
// fills %1 with id, then %2 with notes, %3 with date, %4 with user and %5 with atime. So the user
// goes into user_id and the date into work_date; other columns are fixed, for example w_tanka
// 15000 and rtime 1807500.
void addReport(const QString& file, int id, const QString& notes, const QString& date = QStringLiteral("2026/11/02"),
               const QString& atime = QStringLiteral("2:30:00"), const QString& user = QStringLiteral("001"))
{
    plainExec(file, QStringLiteral("INSERT INTO workdialy (dialy_id, user_id, work_date, starttime, endtime, wdata1, "
                                   "wdata2, wdata3, w_tanka, rtime, atime, ztime, ntime, mtime, ktime, daykind, notes) "
                                   "VALUES (%1, '%4', '%3', '09:30:00', '12:00:00', 'NA140617A', '打合', '現場視察', "
                                   "15000, 1807500, '%5', '0:00:00', '0:00:00', '0:00:00', '0:00:00', 0, '%2')")
                          .arg(id)
                          .arg(notes, date, user, atime));
}

}  // namespace

TEST_F(SyncTest, FirstRunSendsTheWholeFileTypedThenOnlyWhatChanged)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    for (int id = 1; id <= 5; ++id)
        addReport(file, id, QStringLiteral("r%1").arg(id));
    // The first run on a file sends the whole file.
    ToolRun run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(liveCentral(), fileReports(file));
    // Casting to text shows how the centre typed each value. The date "2026/11/02" becomes
    // "2026-11-02", and "2:30:00" becomes "02:30:00".
    const sync::PgResult typed = central().exec(QStringLiteral(
        "SELECT work_date::text, starttime::text, atime::text, w_tanka::text, rtime::text, daykind, array_length(unfit, 1) "
        "FROM workdialy WHERE dialy_id = 3"));
    ASSERT_EQ(typed.rows(), 1);
    EXPECT_EQ(typed.text(0, 0), u"2026-11-02");
    EXPECT_EQ(typed.text(0, 1), u"09:30:00");
    EXPECT_EQ(typed.text(0, 2), u"02:30:00");
    EXPECT_EQ(typed.text(0, 3), u"15000");
    EXPECT_EQ(typed.text(0, 4), u"1807500");
    // A NULL unfit array means no column of row 3 failed to convert.
    EXPECT_TRUE(typed.isNull(0, 6));
    // Users, jobs and settings go too, per site.
    EXPECT_EQ(central().exec(QStringLiteral("SELECT count(*) FROM site_rows WHERE table_name = 'user_list' AND gone_at IS NULL"))
                  .number(0, 0),
              plainQuery(file, QStringLiteral("SELECT count(*) FROM user_list")).front().toLongLong());

    // Unchanged: the run ends at the change counter and logs nothing.
    run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The program prints its no-change message on stdout.
    EXPECT_TRUE(run.out.contains(u"変更はありません")) << run.out.toStdString();
    // There is still only one sync_runs row, so the unchanged run recorded nothing.
    EXPECT_EQ(central().exec(QStringLiteral("SELECT count(*) FROM sync_runs")).number(0, 0), 1);

    // The office updates, deletes, inserts and changes a value's type.
    plainExec(file, QStringLiteral("UPDATE workdialy SET notes = 'changed' WHERE dialy_id = 2;"
                                   "DELETE FROM workdialy WHERE dialy_id = 4;"
                                   "UPDATE workdialy SET w_tanka = 'abc' WHERE dialy_id = 5;"));
    addReport(file, 6, QStringLiteral("r6"));
    run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(liveCentral(), fileReports(file));
    // The deleted row 4 stays on the centre, marked gone rather than removed.
    EXPECT_TRUE(centralReports().contains(QStringLiteral("4|r4|gone")));
    const sync::PgResult last = central().exec(QStringLiteral(
        "SELECT full_run, rows_sent, rows_new, rows_changed, rows_gone FROM sync_runs ORDER BY run_id DESC LIMIT 1"));
    // PostgreSQL prints a false boolean as "f", so this run was incremental.
    EXPECT_EQ(last.text(0, 0), u"f");
    EXPECT_EQ(last.number(0, 1), 3);  // rows 2, 5 and 6
    // Row 6 is the only new row, rows 2 and 5 changed, and row 4 is the one gone.
    EXPECT_EQ(last.number(0, 2), 1);
    EXPECT_EQ(last.number(0, 3), 2);
    EXPECT_EQ(last.number(0, 4), 1);
    const sync::PgResult retyped =
        central().exec(QStringLiteral("SELECT w_tanka IS NULL, unfit::text, raw FROM workdialy WHERE dialy_id = 5"));
    EXPECT_EQ(retyped.text(0, 0), u"t");
    EXPECT_EQ(retyped.text(0, 1), u"{w_tanka}");
    // PostgreSQL shows bytea as text "\x" followed by hex, so the first two characters are dropped
    // before decoding.
    const QByteArray raw = QByteArray::fromHex(retyped.bytes(0, 2).mid(2));
    const sync::StoredRow row = sync::decodeStored(raw);
    // The stored row holds every column with its SQLite type. Index 8 keeps the office's TEXT
    // value "abc" exactly as it was written.
    ASSERT_EQ(row.size(), 21u);
    EXPECT_EQ(row[8].type, SQLITE_TEXT);
    EXPECT_EQ(row[8].bytes, QByteArray("abc"));
}

TEST_F(SyncTest, FullRunRestoresWhatTheCentreLostAndTheNightlyRunNeedsNoChange)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    addReport(file, 1, QStringLiteral("a"));
    addReport(file, 2, QStringLiteral("b"));
    ASSERT_EQ(syncFile(file).exitCode, 0);
    // Deletes on the centre only; the file is unchanged, so an ordinary run has nothing to send.
    central().exec(QStringLiteral("DELETE FROM workdialy WHERE dialy_id = 2"));
    EXPECT_EQ(syncFile(file).exitCode, 0);  // nothing changed in the file: the counter stops it
    EXPECT_EQ(liveCentral(), QStringList{QStringLiteral("1|a|")});
    // --full compares the whole file with the centre, so row 2 comes back even though the file
    // itself never changed.
    const ToolRun full = syncFile(file, QStringLiteral("north"), {QStringLiteral("--full")});
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    EXPECT_EQ(liveCentral(), fileReports(file));
}

TEST_F(SyncTest, RestoredBackupMarksLaterRowsGoneAndReenteredRowsComeBack)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    addReport(file, 1, QStringLiteral("old"));
    ASSERT_EQ(syncFile(file).exitCode, 0);  // the file has its identity from here on
    // The backup carries the identity the file was given by the first run.
    const QString backup = path(QStringLiteral("yesterday.sqlite"));
    ASSERT_TRUE(QFile::copy(file, backup));
    addReport(file, 2, QStringLiteral("today1"));
    addReport(file, 3, QStringLiteral("today2"));
    ASSERT_EQ(syncFile(file).exitCode, 0);
    ASSERT_TRUE(QFile::remove(file));
    // Puts the older copy back at the same path.
    ASSERT_TRUE(QFile::copy(backup, file));
    ToolRun run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Rows that exist only in the newer file are marked gone, not deleted.
    EXPECT_EQ(centralReports(), (QStringList{QStringLiteral("1|old|"), QStringLiteral("2|today1|gone"),
                                             QStringLiteral("3|today2|gone")}));
    // Re-entering the same id and notes revives the gone row instead of adding a second one, while
    // row 3 stays gone.
    addReport(file, 2, QStringLiteral("today1"));
    run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(centralReports(), (QStringList{QStringLiteral("1|old|"), QStringLiteral("2|today1|"),
                                             QStringLiteral("3|today2|gone")}));
}

TEST_F(SyncTest, TwinIdsInATableWithoutAKeyAreTwoRowsKnownByRowid)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    // The table has no primary key, so SQLite's rowid (1, 2 and 3, in insert order) is the only
    // thing that tells the two rows with id 7 apart.
    plainExec(file, QStringLiteral("DROP TABLE workdialy;"
                                   "CREATE TABLE workdialy(dialy_id integer, user_id varchar(10), work_date, notes TEXT);"
                                   "INSERT INTO workdialy VALUES (7, '001', '2026/11/02', 'first twin');"
                                   "INSERT INTO workdialy VALUES (7, '002', '2026/11/02', 'second twin');"
                                   "INSERT INTO workdialy VALUES (8, '002', '2026/11/03', 'single');"));
    ASSERT_EQ(syncFile(file).exitCode, 0);
    EXPECT_EQ(liveCentral(), fileReports(file));
    plainExec(file, QStringLiteral("UPDATE workdialy SET notes = 'second, changed' WHERE rowid = 2;"
                                   "DELETE FROM workdialy WHERE rowid = 1;"));
    const ToolRun run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Rows sort by dialy_id and then notes, so "first twin" comes before "second, changed".
    EXPECT_EQ(centralReports(), (QStringList{QStringLiteral("7|first twin|gone"), QStringLiteral("7|second, changed|"),
                                             QStringLiteral("8|single|")}));
    // Only the updated row is sent; the deletion is counted without sending any row.
    EXPECT_EQ(central().exec(QStringLiteral("SELECT rows_sent FROM sync_runs ORDER BY run_id DESC LIMIT 1")).number(0, 0), 1);
}

TEST_F(SyncTest, ServerGoneAtTheStartFailsAndAdvancesNothing)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    addReport(file, 1, QStringLiteral("a"));
    // The server is stopped before the run, so connecting fails.
    server_->stop();
    const ToolRun run = syncFile(file);
    EXPECT_EQ(run.exitCode, 1);
    // The error text must hold the expected word about the server.
    EXPECT_TRUE(run.err.contains(u"サーバー")) << run.err.toStdString();
    // A failed run must leave no last.sqlite in the state folder.
    EXPECT_TRUE(QDir(state_).entryList({QStringLiteral("last.sqlite")}, QDir::Files).isEmpty());
    ASSERT_TRUE(server_->start());
    // The old connection died with the server; resetting it makes central() reconnect to the
    // restarted one.
    central_.reset();
    ASSERT_EQ(syncFile(file).exitCode, 0);
    EXPECT_EQ(liveCentral(), fileReports(file));
}

TEST_F(SyncTest, ServerDroppedInTheMergeRollsBackAndTheNextRunCompletes)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    addReport(file, 1, QStringLiteral("a"));
    ASSERT_EQ(syncFile(file).exitCode, 0);
    addReport(file, 2, QStringLiteral("b"));
    // Two changes are now pending: the new row 2 and the changed row 1.
    plainExec(file, QStringLiteral("UPDATE workdialy SET notes = 'a2' WHERE dialy_id = 1"));
    central_.reset();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With this variable the program stops after the step named "copied" and reports "held at
    // copied" on stderr. The test lets it go on by writing a line to its stdin.
    env.insert(QStringLiteral("DAYLO_SYNC_HOLD_AT"), QStringLiteral("copied"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DAYLO_DB_PATH), syncArgs(file, QStringLiteral("north")));
    QByteArray err;
    // Collects stderr in 50 ms slices until the marker appears, for up to waitUntil's default of
    // 20 s.
    ASSERT_TRUE(waitUntil([&] {
        p.waitForReadyRead(50);
        err += p.readAllStandardError();
        return err.contains("held at copied");
    }));
    // The server is cut while the run is held partway through, so the run cannot complete.
    server_->stop();
    p.write("\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(server_->start());
    const ToolRun run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(centralReports(), fileReports(file));  // none lost, none twice, none gone
}

// Runs the test body below once for each step name.
class SyncKilled : public SyncTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SyncKilled, AtAnyStepTheNextRunSendsExactlyTheFile)
{
    const QString file = siteFile(QStringLiteral("north.sqlite"));
    addReport(file, 1, QStringLiteral("a"));
    addReport(file, 2, QStringLiteral("b"));
    ASSERT_EQ(syncFile(file).exitCode, 0);
    // Three kinds of change are pending: a change, a deletion and an insert.
    plainExec(file, QStringLiteral("UPDATE workdialy SET notes = 'a2' WHERE dialy_id = 1; DELETE FROM workdialy WHERE dialy_id = 2"));
    addReport(file, 3, QStringLiteral("c"));
    QProcessEnvironment env;
    // This variable makes the run end abnormally at the named step, which the next line expects to
    // see as a crash.
    env.insert(QStringLiteral("DAYLO_SYNC_STOP_AT"), QString::fromLatin1(GetParam()));
    const ToolRun killed = syncFile(file, QStringLiteral("north"), {}, env);
    EXPECT_TRUE(killed.crashed) << killed.err.toStdString();
    const ToolRun again = syncFile(file);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // Whichever step the run died at, the centre ends with row 1 changed, row 2 gone and row 3
    // new.
    EXPECT_EQ(centralReports(), (QStringList{QStringLiteral("1|a2|"), QStringLiteral("2|b|gone"), QStringLiteral("3|c|")}));
    // Once everything is there, another full look changes nothing.
    const ToolRun full = syncFile(file, QStringLiteral("north"), {QStringLiteral("--full")});
    ASSERT_EQ(full.exitCode, 0);
    // A full run afterwards must count no new, changed or gone rows, so the sum is 0.
    EXPECT_EQ(central().exec(QStringLiteral("SELECT rows_new + rows_changed + rows_gone FROM sync_runs "
                                            "ORDER BY run_id DESC LIMIT 1")).number(0, 0), 0);
}

// One test instance per step, from "snapshot" through "replaced".
INSTANTIATE_TEST_SUITE_P(Steps, SyncKilled,
                         ::testing::Values("snapshot", "diff", "copied", "merged", "committed", "replaced"));

TEST_F(SyncTest, ShareStalledOrGoneIsTryNextTime)
{
    // Empty when a stalling mount can be made here. CI fails without one, while other machines
    // skip the test.
    const QString why = StallMount::whyUnavailable();
    if (!why.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no stalling mount: " << why.toStdString();
        GTEST_SKIP() << "no stalling mount here: " << why.toStdString();
    }
    StallMount mount;
    ASSERT_TRUE(mount.ok()) << mount.error().toStdString();
    const QString made = siteFile(QStringLiteral("north.sqlite"));
    // The file is placed in the backing folder, so the program can reach it only through the
    // mount.
    ASSERT_TRUE(QFile::copy(made, mount.sourcePath() + QStringLiteral("/north.sqlite")));
    const QString file = mount.mountPath() + QStringLiteral("/north.sqlite");
    addReport(file, 1, QStringLiteral("a"));
    ASSERT_EQ(syncFile(file).exitCode, 0);
    addReport(file, 2, QStringLiteral("b"));
    // From here on, file access through the mount hangs until release().
    mount.stall();
    // The run gives up after the limit and says so; its process ends once the share lets its
    // held thread go, as on a real share.
    QProcess p;
    p.start(QStringLiteral(DAYLO_DB_PATH),
            syncArgs(file, QStringLiteral("north")) << QStringLiteral("--share-limit-ms") << QStringLiteral("500"));
    QByteArray err;
    // Waits until the program's give-up message shows up on stderr, reading every 50 ms.
    EXPECT_TRUE(waitUntil([&] {
        p.waitForReadyRead(50);
        err += p.readAllStandardError();
        return err.contains("次の回");
    })) << err.toStdString();
    // Letting the held thread finish allows the process to exit.
    mount.release();
    ASSERT_TRUE(p.waitForFinished(60000));
    // A stalled share ends with code 75, the same code the missing folder below gives.
    EXPECT_EQ(p.exitCode(), 75) << err.toStdString();
    // Once the share is released, an ordinary run sends row 2.
    ToolRun run = syncFile(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(liveCentral(), fileReports(file));

    // Gone: the share's folder is not there.
    run = syncFile(path(QStringLiteral("unmounted/north.sqlite")));
    EXPECT_EQ(run.exitCode, 75) << run.err.toStdString();
}

TEST_F(SyncTest, TwoFilesWithOneIdentityAndAFileThatIsNotTheSitesAreRefused)
{
    const QString north = siteFile(QStringLiteral("north.sqlite"));
    addReport(north, 1, QStringLiteral("a"));
    // North's first sync gives its file an identity.
    ASSERT_EQ(syncFile(north).exitCode, 0);
    const QString copy = path(QStringLiteral("copy-of-north.sqlite"));
    ASSERT_TRUE(QFile::copy(north, copy));
    // The copy carries the same identity, so syncing it as south is refused and the error names
    // both paths.
    ToolRun run = syncFile(copy, QStringLiteral("south"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(north) && run.err.contains(copy)) << run.err.toStdString();
    EXPECT_TRUE(centralReports(QStringLiteral("south")).isEmpty());

    // Another site's file put at north's path.
    const QString other = siteFile(QStringLiteral("other.sqlite"));
    addReport(other, 9, QStringLiteral("z"));
    // This file's identity now belongs to south.
    ASSERT_EQ(syncFile(other, QStringLiteral("south")).exitCode, 0);
    ASSERT_TRUE(QFile::remove(north));
    ASSERT_TRUE(QFile::copy(other, north));
    // South's file placed at north's path is refused, and north's central rows stay unchanged.
    run = syncFile(north);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"ファイル")) << run.err.toStdString();
    EXPECT_EQ(centralReports(), QStringList{QStringLiteral("1|a|")});
}

TEST_F(SyncTest, CredentialsWrongPasswordAndAnotherSitesRole)
{
    central().exec(QStringLiteral("ALTER ROLE daylo_site_north PASSWORD 'north-secret'"));
    central().exec(QStringLiteral("ALTER ROLE daylo_site_south PASSWORD 'south-secret'"));
    const QString passfile = path(QStringLiteral("pgpass"));
    // libpq ignores a password file that others can read, so the file is made readable by its
    // owner only after it is written.
    const auto writePass = [&](const QByteArray& lines) {
        QFile f(passfile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(lines);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    };
    QProcessEnvironment env;
    env.insert(QStringLiteral("PGPASSFILE"), passfile);
    const QString file = siteFile(QStringLiteral("south.sqlite"));
    addReport(file, 1, QStringLiteral("south row"));
    // South is synced as the superuser first, so it has a row for the checks below to protect.
    ASSERT_EQ(syncFile(file, QStringLiteral("south")).exitCode, 0);

    // Gives north's role a wrong password.
    writePass("*:*:*:daylo_site_north:wrong-guess\n");
    const QString asNorth = server_->conninfo(QStringLiteral("daylo_site_north"));
    const QString northFile = siteFile(QStringLiteral("north.sqlite"));
    const QStringList args{QStringLiteral("sync"), QStringLiteral("--to"), asNorth, QStringLiteral("--state"), state_, northFile};
    ToolRun run = db(args, env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"password")) << run.err.toStdString();
    // The guessed password must appear in neither output stream.
    EXPECT_FALSE(run.err.contains(u"wrong-guess") || run.out.contains(u"wrong-guess"));
    // Never on the command line.
    run = db({QStringLiteral("sync"), QStringLiteral("--to"), asNorth + QStringLiteral(" password=north-secret"), northFile});
    // A password inside --to is refused with exit code 2 and is not echoed back.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.err.contains(u"north-secret"));

    writePass("*:*:*:daylo_site_north:north-secret\n");
    run = db(args, env);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // North's role sending for south is refused.
    run = db({QStringLiteral("sync"), QStringLiteral("--to"), asNorth, QStringLiteral("--site"), QStringLiteral("south"),
              QStringLiteral("--state"), state_, QStringLiteral("--full"), northFile},
             env);
    // North's role sending as south fails with exit code 1.
    EXPECT_EQ(run.exitCode, 1);
    // North's credentials cannot change or add south's rows.
    qputenv("PGPASSFILE", passfile.toLocal8Bit());
    sync::PgConnection north(asNorth);
    qunsetenv("PGPASSFILE");
    // North's role updates none of south's rows.
    EXPECT_EQ(north.exec(QStringLiteral("UPDATE workdialy SET notes = 'taken' WHERE site_id = "
                                        "(SELECT site_id FROM sites WHERE name = 'south')")).affected(), 0);
    // Inserting a row with another site's id throws.
    EXPECT_THROW(north.exec(QStringLiteral("INSERT INTO workdialy (site_id, row_key, raw) VALUES (2, '\\x01', '\\x01')")),
                 sync::PgError);
    EXPECT_EQ(centralReports(QStringLiteral("south")), QStringList{QStringLiteral("1|south row|")});
}

TEST_F(SyncTest, HostileValuesArriveAsStoredOrAreFlagged)
{
    // 1 MiB of 'x', followed by a tab, a backslash, a newline, a carriage return and a multibyte
    // character.
    const QByteArray big = QByteArray(1 << 20, 'x') + "\t\\\n\r末";
    // The explicit length of 11 is needed because the bytes include a zero, which would otherwise
    // end the literal early.
    const QByteArray badUtf8("caf\xc3\x28 \xff\x00tail", 11);
    // An unpaired 0xD800 between two letters, which makes the UTF-16 text invalid.
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    const QByteArray badUtf16(reinterpret_cast<const char*>(lone), sizeof lone);
    // The office's files are UTF-16; a file in UTF-8 can hold invalid UTF-8 as text.
    struct Case {
        const char* encoding;
        int id;
        QByteArray bytes;
        int bindAs;  // SQLITE_TEXT (UTF-8), SQLITE_BLOB, or 0: UTF-16 text
        const char* unfit;
    } cases[] = {
        {"UTF-8", 1, badUtf8, SQLITE_TEXT, "{notes}"},
        {"UTF-8", 2, big, SQLITE_TEXT, "{}"},
        {"UTF-16", 3, badUtf16, 0, "{notes}"},
        {"UTF-16", 4, badUtf8, SQLITE_BLOB, "{notes}"},
        {"UTF-16", 5, big, SQLITE_TEXT, "{}"},
    };
    // The encoding must be set before the first table is created, because SQLite fixes a
    // database's encoding at that point.
    for (const char* encoding : {"UTF-8", "UTF-16"}) {
        const QString file = path(QStringLiteral("%1.sqlite").arg(QLatin1StringView(encoding)));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db, QByteArray("PRAGMA encoding='") .append(encoding).append("';"
                     "CREATE TABLE workdialy(dialy_id integer PRIMARY KEY, notes TEXT)").constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO workdialy (dialy_id, notes) VALUES (?, ?)", -1, &st, nullptr);
        // Only the cases for this file's encoding are inserted.
        for (const Case& c : cases) {
            if (QByteArray(c.encoding) != encoding)
                continue;
            sqlite3_bind_int(st, 1, c.id);
            if (c.bindAs == SQLITE_TEXT)
                sqlite3_bind_text(st, 2, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            else if (c.bindAs == SQLITE_BLOB)
                sqlite3_bind_blob(st, 2, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            else
                sqlite3_bind_text16(st, 2, c.bytes.constData(), int(c.bytes.size()), SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            // Resetting lets the same statement be reused for the next case.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        // The UTF-8 file syncs as north and the UTF-16 file as south. Ids 1 to 5 are distinct
        // across both, so dialy_id alone finds one row below.
        const ToolRun run = syncFile(file, QByteArray(encoding) == "UTF-8" ? QStringLiteral("north") : QStringLiteral("south"));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const sync::PgResult r = central().exec(
            QStringLiteral("SELECT unfit::text, raw, convert_to(notes, 'UTF8') FROM workdialy WHERE dialy_id = $1"),
            sync::PgParams().add(qint64(c.id)));
        ASSERT_EQ(r.rows(), 1);
        EXPECT_EQ(r.text(0, 0), QLatin1StringView(c.unfit));
        const sync::StoredRow row = sync::decodeStored(QByteArray::fromHex(r.bytes(0, 1).mid(2)));
        ASSERT_EQ(row.size(), 2u);
        // raw keeps the exact bytes, valid or not. The stored type is TEXT except for the case
        // that was bound as a blob.
        EXPECT_EQ(row[1].bytes, c.bytes);
        EXPECT_EQ(row[1].type, c.bindAs == SQLITE_BLOB ? SQLITE_BLOB : SQLITE_TEXT);
        // A value that fits arrives in its column byte for byte; one that does not is NULL there.
        EXPECT_EQ(r.isNull(0, 2), QByteArray(c.unfit) != "{}");
        if (!r.isNull(0, 2)) {
            // convert_to also returns bytea, so its "\x" prefix is dropped before the bytes are
            // compared.
            EXPECT_EQ(QByteArray::fromHex(r.bytes(0, 2).mid(2)), c.bytes);
        }
    }
}

TEST_F(SyncTest, MonthReportAcrossSitesAsTextAndCsv)
{
    const QString north = siteFile(QStringLiteral("north.sqlite"));
    const QString south = siteFile(QStringLiteral("south.sqlite"));
    addReport(north, 1, QStringLiteral("n1"), QStringLiteral("2026/11/02"), QStringLiteral("2:30:00"), QStringLiteral("001"));
    addReport(north, 2, QStringLiteral("n2"), QStringLiteral("2026/11/03"), QStringLiteral("4:30:00"), QStringLiteral("002"));
    // Row 3 falls in October, so the November report leaves it out.
    addReport(north, 3, QStringLiteral("other month"), QStringLiteral("2026/10/31"));
    addReport(south, 1, QStringLiteral("s1"), QStringLiteral("2026/11/05"), QStringLiteral("7:00:00"), QStringLiteral("001"));
    ASSERT_EQ(syncFile(north).exitCode, 0);
    ASSERT_EQ(syncFile(south, QStringLiteral("south")).exitCode, 0);
    // Expected: north 2.5 h + 4.5 h, two rows of 1807500; south 7 h, one row.
    const ToolRun bySite = db({QStringLiteral("report"), QStringLiteral("--from"), server_->conninfo(), QStringLiteral("--month"),
                           QStringLiteral("2026-11"), QStringLiteral("--csv")});
    ASSERT_EQ(bySite.exitCode, 0) << bySite.err.toStdString();
    // The CSV starts with a UTF-8 byte-order mark and uses CRLF line ends. North's amount is 2 ×
    // 1807500 = 3615000.
    EXPECT_EQ(bySite.outBytes, QByteArray("\xEF\xBB\xBF") + "拠点,時間,金額,件数\r\nnorth,7.00,3615000,2\r\n"
                                                             "south,7.00,1807500,1\r\n");
    const ToolRun byWorker = db({QStringLiteral("report"), QStringLiteral("--from"), server_->conninfo(), QStringLiteral("--month"),
                             QStringLiteral("2026-11"), QStringLiteral("--by"), QStringLiteral("worker")});
    ASSERT_EQ(byWorker.exitCode, 0) << byWorker.err.toStdString();
    // Worker 002 at north has one row: 4.5 h shown as "4.50", tab-separated.
    EXPECT_TRUE(byWorker.out.contains(QStringLiteral("north\t002\t")) && byWorker.out.contains(u"\t4.50\t1807500\t1"))
        << byWorker.out.toStdString();
    const ToolRun bad = db({QStringLiteral("report"), QStringLiteral("--from"), server_->conninfo(), QStringLiteral("--month"),
                        QStringLiteral("2026-13")});
    // A month of 13 is rejected with exit code 2, the same code as a password given in --to.
    EXPECT_EQ(bad.exitCode, 2);
}
