/*
 * Times each touch of the program, meaning one user-facing action such as loading the day list,
 * registering an entry, deleting or starting up, over the counting and delaying share VFS, and
 * compares it with a floor. The floor is a hand-written plain SQLite C API version of the same
 * work on a FloorConnection. All floors run first on their own connection. Then setDatabaseVfs
 * points the program's Window at the share, and every program touch is paired by its name with its
 * floor. measure times a touch and takes the process-wide shareCalls counters before and after it
 * to find that run's file calls. Rows that runs add are deleted between runs, so each run starts
 * from the same table.
 */
#include "sharetouches.h"

#include "benchsetup.h"
#include "sharevfs.h"

#include "entry/entrysession.h"
#include "entrypages/reportpage.h"
#include "controls/gradientbutton.h"
#include "store/sqlitestatement.h"

#include <QElapsedTimer>
#include <QUuid>
#include <QLineEdit>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace daylo::bench {
namespace {

// A plain C API connection over the share: statements prepared once per text, every value
// read as UTF-16 text as the program keeps it.
class FloorConnection {
public:
    // The connection opens through kShareVfsName, so its own open, locks and reads are counted and
    // delayed like the program's.
    explicit FloorConnection(const QString& file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        kShareVfsName);
        // With a busy timeout, a lock held by another connection makes SQLite retry for up to
        // kBusyTimeoutMs instead of returning SQLITE_BUSY at once.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // The program's settings, the durable ones above all (synchronous EXTRA, the rollback
        // journal, normal locking). Only the cache size reads the file: it needs the schema.
        for (const char* pragma : {"PRAGMA synchronous = EXTRA;", "PRAGMA journal_mode = DELETE;",
                                   "PRAGMA locking_mode = NORMAL;", "PRAGMA foreign_keys = ON;",
                                   "PRAGMA temp_store = FILE;", "PRAGMA cache_size = 10000;"})
            run(pragma);
    }
    // Each cached statement is finalized before the close, because sqlite3_close returns
    // SQLITE_BUSY and leaves the connection open while prepared statements remain.
    ~FloorConnection()
    {
        for (auto& [sql, st] : prepared_)
            sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    // Steps the statement to its end; returns its rows' values when `values` is set.
    std::vector<std::vector<std::u16string>> run(const char* sql, const std::vector<QVariant>& params = {},
                                                 bool values = false)
    {
        // Statements are cached by their SQL text. operator[] inserts a null entry for a new text,
        // so the first call prepares straight into the map and later calls reuse that statement.
        sqlite3_stmt*& st = prepared_[sql];
        if (!st)
            sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        // Parameters bind 1-based, in the order given.
        for (size_t i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            const int at = int(i) + 1;
            // Dispatch is on the exact metatype. A QVariant holding int is not qlonglong, so it
            // reaches the last branch and is bound as text.
            if (v.metaType() == QMetaType::fromType<StoredText>()) {
                const QByteArray& b = v.value<StoredText>().bytes;
                // StoredText goes in as its own bytes with their length, bound as UTF-8 text.
                // SQLITE_TRANSIENT makes SQLite copy them.
                sqlite3_bind_text(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else if (v.metaType() == QMetaType::fromType<qlonglong>()) {
                sqlite3_bind_int64(st, at, v.toLongLong());
            } else if (v.metaType() == QMetaType::fromType<double>()) {
                sqlite3_bind_double(st, at, v.toDouble());
            } else if (v.isNull()) {
                sqlite3_bind_null(st, at);
            } else {
                const QString text = v.toString();
                // The length is in bytes: two per UTF-16 code unit, so a 5-unit text binds 10
                // bytes. SQLITE_TRANSIENT is needed because `text` ends with this block.
                sqlite3_bind_text16(st, at, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
            }
        }
        // Every row as one UTF-16 text of its values, each followed by ";", as the program
        // keeps its results; the values themselves only for the few rows a caller reads.
        std::vector<std::vector<std::u16string>> rows;
        // One buffer is reused for every row, cleared at the top of each step, so building a row
        // does not allocate again.
        std::u16string row;
        // The loop ends on SQLITE_DONE and on any error alike.
        while (sqlite3_step(st) == SQLITE_ROW) {
            row.clear();
            const int n = sqlite3_column_count(st);
            // In values mode each row gets its own vector of column texts and skips count_.
            // Otherwise rows stays empty.
            if (values) {
                rows.emplace_back();
                for (int c = 0; c < n; ++c) {
                    // sqlite3_column_text16 is called before sqlite3_column_bytes16, so the byte
                    // count is that of the UTF-16 form. A NULL value gives a null pointer and
                    // becomes an empty text.
                    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
                    rows.back().emplace_back(text ? text : u"", size_t(sqlite3_column_bytes16(st, c)) / 2);
                }
                continue;
            }
            for (int c = 0; c < n; ++c) {
                const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
                row.append(text ? text : u"", size_t(sqlite3_column_bytes16(st, c)) / 2);
                row.push_back(u';');
            }
            ++count_;
        }
        // The reset lets the cached statement run again on the next call and ends its read in
        // autocommit mode. Clearing the bindings keeps an earlier call's values from reaching a
        // later call that binds fewer.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rows;
    }
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> prepared_;
    long count_ = 0;  // rows read, so the reading is not optimised away
};

const char* kDayListSql =
    "select *, workdialy.rowid, workdialy.dialy_id, workdialy.user_id, workdialy.work_date, "
    "workdialy.starttime from workdialy left join project on workdialy.wdata1=project.project_number "
    "where workdialy.user_id=? and workdialy.daykind<10 and workdialy.work_date=? order by "
    "workdialy.starttime;";
// In start/end mode this reads the day's times before the write. In duration mode its row count
// sets the new entry's hour.
const char* kDayStartsSql =
    "select starttime, endtime from workdialy where user_id=? and work_date=? and daykind<10;";
// Only the first five values are bound (id, user, date, start, end). The rest are fixed literals,
// matching what fillEntry types into the program's form.
const char* kInsertSql =
    "INSERT INTO workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,w_tanka,"
    "rtime,atime,ztime,ntime,mtime,ktime,daykind,r_tanka,z_tanka,n_tanka,m_tanka,notes) "
    "VALUES(?,?,?,?,?,'K000001','清掃','足場の清掃',1500,750,'0:30:00','0:00:00','0:00:00','0:00:00',"
    "'0:00:00',0,1500,1875,1875,1875,'');";

struct Measured {
    FileCalls calls;      // per run
    double ms = 0;        // median of the runs
};

// Runs `touch` once untimed, then `runs` times, each after `between` (untimed, uncounted).
Measured measure(int runs, const std::function<void()>& touch, const std::function<void()>& between = {})
{
    // The untimed warm-up run is also preceded by `between`, so it starts from the same state as
    // every timed run.
    if (between)
        between();
    touch();
    FileCalls total;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (between)
            between();
        // The counters are global and only grow, so the difference between two snapshots is
        // exactly this run's calls. `between` stays outside both the timer and the difference.
        const FileCalls before = shareCalls();
        QElapsedTimer t;
        t.start();
        touch();
        times.push_back(t.nsecsElapsed() / 1e6);
        const FileCalls d = shareCalls() - before;
        for (size_t k = 0; k < d.count.size(); ++k)
            total.count[k] += d.count[k];
    }
    Measured m;
    for (size_t k = 0; k < total.count.size(); ++k)
        m.calls.count[k] = (total.count[k] + runs / 2) / runs;
    std::sort(times.begin(), times.end());
    // The median comes from the sorted times. With an even count it takes the upper middle: 4 runs
    // give index 2.
    m.ms = times[times.size() / 2];
    return m;
}

struct Row {
    std::string touch;
    Measured program, floor;
};

void printTable(const std::vector<Row>& rows)
{
    std::printf("\nOver a share of %ld us per file operation (program / floor):\n\n", shareDelayMicroseconds());
    std::printf("| touch | file ops | ratio | ms | ratio |\n|---|---:|---:|---:|---:|\n");
    for (const Row& r : rows) {
        const long p = r.program.calls.fileOperations(), f = r.floor.calls.fileOperations();
        // A floor with no file operations or no time prints a ratio of 0 rather than dividing by
        // zero.
        std::printf("| %s | %ld / %ld | %.2f | %.1f / %.1f | %.2f |\n", r.touch.c_str(), p, f,
                    f ? double(p) / f : 0.0, r.program.ms, r.floor.ms, r.floor.ms > 0 ? r.program.ms / r.floor.ms : 0.0);
    }
    std::printf("\nFile operations by kind (program / floor):\n\n| touch |");
    std::vector<FileCall> kinds;
    // Only kinds below FileControl, the ones isFileOperation counts, become columns. A kind gets a
    // column only if some row counted it on either side.
    for (int k = 0; k < int(FileCall::FileControl); ++k) {
        bool seen = false;
        for (const Row& r : rows)
            seen = seen || r.program.calls[FileCall(k)] || r.floor.calls[FileCall(k)];
        if (seen)
            kinds.push_back(FileCall(k));
    }
    for (FileCall k : kinds)
        std::printf(" %s |", fileCallName(k));
    std::printf("\n|---|");
    for (size_t i = 0; i < kinds.size(); ++i)
        std::printf("---:|");
    std::printf("\n");
    for (const Row& r : rows) {
        std::printf("| %s |", r.touch.c_str());
        for (FileCall k : kinds)
            std::printf(" %ld / %ld |", r.program.calls[k], r.floor.calls[k]);
        std::printf("\n");
    }
}

template <class T>
T* childOf(Window& w, const char* name)
{
    // The child is looked up by object name anywhere under the main window. findChild returns null
    // when no child has that name, and callers use the result directly.
    return w.window->findChild<T*>(QString::fromLatin1(name));
}

// The worker's entry fields filled for a registration.
void fillEntry(Window& w, bool duration)
{
    childOf<QLineEdit>(w, "jobEdit")->setText(QStringLiteral("K000001"));
    childOf<QLineEdit>(w, "kindEdit")->setText(QStringLiteral("清掃"));
    childOf<QLineEdit>(w, "contentEdit")->setText(QStringLiteral("足場の清掃"));
    if (duration) {
        childOf<TimeSelector>(w, "durationMinutes")->selectText(QStringLiteral("30"));
        return;
    }
    // The start/end fields give 9:00 to 9:30, the same times floorRegistration stores for a
    // start/end entry.
    childOf<TimeSelector>(w, "startHour")->selectText(QStringLiteral("9"));
    childOf<TimeSelector>(w, "startMinute")->selectText(QStringLiteral("00"));
    childOf<TimeSelector>(w, "endHour")->selectText(QStringLiteral("9"));
    childOf<TimeSelector>(w, "endMinute")->selectText(QStringLiteral("30"));
}

void useEntryMode(Window& w, bool duration)
{
    EntrySession& session = w.window->session();
    // The settings are copied, one flag is changed and they are written back with the session's
    // current holidays unchanged.
    SystemSettings settings = session.officeSettings();
    settings.durationEntry = duration;
    session.setOfficeSettings(settings, session.holidays());
}

// The floor of a registration: for a start/end entry the stored rows are asked first, in a
// read of their own (the same-start and overlap questions may wait for the worker); then
// one write transaction takes the next id (and a duration entry its place in the day),
// stores the row with its sent key (exactly once needs it) and reads the day list before it
// commits. Without the key: what the key costs.
void floorRegistration(FloorConnection& c, const Setup& s, bool duration, bool withKey = true)
{
    // The date is formatted as yyyy/MM/dd, the form used as the work_date bound in every query
    // here.
    const QString date = s.reportDate.toString("yyyy/MM/dd");
    if (!duration)
        c.run(kDayStartsSql, {kUser, date});
    // BEGIN IMMEDIATE takes the write lock at once, so no other writer can slip in between reading
    // the max id and inserting the row with it.
    c.run("BEGIN IMMEDIATE;");
    QString start = QStringLiteral("9:00:00"), end = QStringLiteral("9:30:00");
    if (duration) {
        const auto starts = c.run(kDayStartsSql, {kUser, date}, true);
        // A duration entry's start and end both become the hour after the day's row count: 3 rows
        // give "4:00:00".
        start = end = QStringLiteral("%1:00:00").arg(starts.size() + 1);
    }
    const auto max = c.run("select max(dialy_id) from workdialy;", {}, true);
    // max() over an empty table is NULL, which reads as an empty text. toLongLong turns that into
    // 0, so the first id is 1.
    const qlonglong id = QString::fromStdU16String(max.at(0).at(0)).toLongLong() + 1;
    c.run(kInsertSql, {id, kUser, date, start, end});
    if (withKey) {
        c.run("INSERT INTO daylo_sent(entry_key, dialy_id) VALUES(?, ?);",
              {QUuid::createUuid().toString(QUuid::WithoutBraces), id});
    }
    c.run(kDayListSql, {kUser, date});
    c.run("COMMIT;");
}

}  // namespace

ShareSummary runShareTouches(const Setup& s, int runs)
{
    // Registration is done once. A second call changes nothing.
    registerShareVfs();
    const QString date = s.reportDate.toString("yyyy/MM/dd");
    std::vector<Row> rows;
    // Each finished pair becomes a table row and a progress line on stderr.
    const auto add = [&](const std::string& touch, const Measured& program, const Measured& floor) {
        rows.push_back({touch, program, floor});
        std::fprintf(stderr, "share: %s done\n", touch.c_str());
    };

    // The floors first, each on its own connection, then the program on its window: every
    // side meets its own warm page cache, as a tablet does between touches.
    std::map<std::string, Measured> floors;
    {
        // This connection closes at the end of its block, before the program's window opens its
        // own.
        FloorConnection c(s.file);
        floors["DayList"] = measure(runs, [&] { c.run(kDayListSql, {kUser, date}); });
        floors["UserList"] = measure(runs, [&] { c.run("select * from user_list order by user_id;"); });
        floors["JobList"] = measure(runs, [&] {
            // Both lists are read in one read transaction, so they take the shared lock once
            // between them.
            c.run("BEGIN;");
            c.run("select * from customer order by customer_id;");
            c.run("select * from project;");
            c.run("COMMIT;");
        });
        floors["WorkKinds source 1"] = measure(runs, [&] { c.run("select distinct wdata2 from workdialy;"); });
        floors["WorkKinds source 2"] =
            measure(runs, [&] { c.run("select distinct wdata2 from workdialy where user_id=?;", {kUser}); });
        floors["WorkKinds source 3"] = measure(
            runs, [&] { c.run("select distinct item_kind from order_item where order_id=?;", {s.orderId}); });
        const QString kind = QStringLiteral("清掃");
        floors["WorkContents source 1"] =
            measure(runs, [&] { c.run("select distinct wdata3 from workdialy where wdata2=?;", {kind}); });
        floors["WorkContents source 2"] = measure(runs, [&] {
            c.run("select distinct wdata3 from workdialy where user_id=? and wdata2=?;", {kUser, kind});
        });
        floors["WorkContents source 3"] = measure(runs, [&] {
            c.run("select item_name from order_item where order_id=? and item_kind=? order by id;", {s.orderId, kind});
        });
        // Deleting the highest dialy_id removes the row the last registration added. It runs in
        // autocommit, outside any timing.
        const auto removeNewest = [&] {
            c.run("delete from workdialy where dialy_id=(select max(dialy_id) from workdialy);");
        };
        // The program's table of sent keys, as its first registration makes it.
        c.run("CREATE TABLE IF NOT EXISTS daylo_sent(entry_key TEXT PRIMARY KEY, dialy_id INTEGER);");
        for (bool duration : {true, false}) {
            floors[duration ? "Registration (duration)" : "Registration (start/end)"] =
                measure(runs, [&] { floorRegistration(c, s, duration); }, removeNewest);
            // measure leaves the row of its last timed run in place, so it is removed here before
            // the next mode.
            removeNewest();
        }
        floors["Registration without key"] =
            measure(runs, [&] { floorRegistration(c, s, false, false); }, removeNewest);
        removeNewest();
        // Deletion: the row is kept for its undo, with whether other rows share its id; the
        // undo stores it again. Both read the day list before they commit.
        const auto first = c.run("select rowid from workdialy where user_id=? and work_date=? and daykind<10 "
                                 "order by starttime limit 1;", {kUser, date}, true);
        // at(0) throws std::out_of_range if kUser has no row on the report date, so the setup must
        // provide at least one.
        const qlonglong rowid = QString::fromStdU16String(first.at(0).at(0)).toLongLong();
        std::vector<std::u16string> kept = c.run("select * from workdialy where rowid=?;", {rowid}, true).at(0);
        const auto takeRow = [&] {
            c.run("BEGIN IMMEDIATE;");
            // The row is read again inside the transaction, so `kept` holds its values as they are
            // at the moment it is taken.
            kept = c.run("select * from workdialy where rowid=?;", {rowid}, true).at(0);
            c.run("delete from workdialy where rowid=?;", {rowid});
            // IS instead of = lets the count also match a NULL dialy_id. kept[0] is taken as
            // dialy_id because it is the first column that select * returns.
            c.run("select count(*) from workdialy where dialy_id IS ?;", {QString::fromStdU16String(kept[0]).toLongLong()});
            c.run(kDayListSql, {kUser, date});
            c.run("COMMIT;");
        };
        const auto restoreRow = [&] {
            c.run("BEGIN IMMEDIATE;");
            c.run("select count(*) from workdialy where dialy_id IS ?;", {QString::fromStdU16String(kept[0]).toLongLong()});
            std::vector<QVariant> values;
            // Every value goes back as UTF-16 text through the QString branch of run. The insert
            // binds them in the listed column order, so workdialy's columns, in table order, must
            // be exactly these 21.
            for (const auto& v : kept)
                values.push_back(QString::fromStdU16String(v));
            c.run("INSERT INTO workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,wdata2,wdata3,"
                  "w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind,r_tanka,z_tanka,n_tanka,m_tanka,notes) "
                  "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);",
                  values);
            c.run(kDayListSql, {kUser, date});
            c.run("COMMIT;");
        };
        floors["Deletion"] = measure(runs, takeRow, restoreRow);
        // The last timed deletion left the row deleted, so it is stored again before Undo is
        // measured.
        restoreRow();
        floors["Undo"] = measure(runs, restoreRow, takeRow);
    }
    {
        // A new connection, then every value the first frame shows in one read. Closing the
        // connection before the next run is not part of a start-up.
        std::unique_ptr<FloorConnection> c;
        // Holidays are read for the report's whole year: a year Y gives Y/01/01 to Y/12/31.
        const QString year = QString::number(s.reportDate.year());
        floors["StartUp"] = measure(
            runs,
            [&] {
                // Each run opens a new connection. The previous one is already gone, because
                // `between` resets it untimed.
                c = std::make_unique<FloorConnection>(s.file);
                c->run("BEGIN;");
                c->run("select name from sqlite_master where type='table';");
                c->run("select * from holiday where holiday_date>=? and holiday_date<=?;",
                       {year + "/01/01", year + "/12/31"});
                c->run("select kind, notes from text_conf where kind in ('Title','Time_Rule');");
                c->run("select * from user_list order by user_id;");
                c->run("COMMIT;");
            },
            [&] { c.reset(); });
    }

    // From here on the program's own connections open over the share. setDatabaseVfs(nullptr)
    // below puts the default back.
    setDatabaseVfs(kShareVfsName);
    {
        // The window is built before any measure, so its construction is never timed.
        Window w(s);
        MainWindow& win = *w.window;
        EntrySession& session = win.session();
        const QString orderId = s.orderId;
        // Each program touch is paired with the floor stored under the same name. A name missing
        // from floors would give an empty Measured through operator[].
        add("DayList", measure(runs, [&] { session.reloadDay(); }), floors["DayList"]);
        add("UserList", measure(runs, [&] { win.tablet().source().users(); }), floors["UserList"]);
        add("JobList", measure(runs, [&] {
                win.tablet().source().jobList(session.officeSettings().jobsInProgressOnly);
            }), floors["JobList"]);
        for (int source = 1; source <= 3; ++source) {
            const std::string n = std::to_string(source);
            add("WorkKinds source " + n, measure(runs, [&] { win.tablet().source().workKinds(source, kUser, orderId); }),
                floors["WorkKinds source " + n]);
        }
        for (int source = 1; source <= 3; ++source) {
            const std::string n = std::to_string(source);
            add("WorkContents source " + n, measure(runs, [&] {
                    win.tablet().source().workContents(source, kUser, orderId, QStringLiteral("清掃"));
                }), floors["WorkContents source " + n]);
        }
        auto* registerButton = childOf<GradientButton>(w, "registerButton");
        for (bool duration : {true, false}) {
            useEntryMode(w, duration);
            const std::string name = duration ? "Registration (duration)" : "Registration (start/end)";
            // Before every click the previous registration's row is removed and the fields are
            // filled again.
            add(name, measure(runs, [&] { registerButton->click(); }, [&] {
                    w.exec("delete from workdialy where dialy_id=(select max(dialy_id) from workdialy)");
                    fillEntry(w, duration);
                }), floors[name]);
            w.exec("delete from workdialy where dialy_id=(select max(dialy_id) from workdialy)");
        }
        useEntryMode(w, true);
        // The day is reloaded after the registrations' deletes, so deleteLine acts on the current
        // rows.
        session.reloadDay();
        add("Deletion", measure(runs, [&] { session.deleteLine(1); }, [&] { session.undoDeletion(); }),
            floors["Deletion"]);
        // The last timed deletion is undone so that Undo starts with the line present.
        session.undoDeletion();
        add("Undo", measure(runs, [&] { session.undoDeletion(); }, [&] { session.deleteLine(1); }), floors["Undo"]);
    }
    {
        // A window built beforehand, untimed, as in the start-up's timing below.
        std::unique_ptr<Window> fresh;
        // Only startUp is timed. `between` destroys the previous window and builds a new one with
        // its second argument false.
        add("StartUp", measure(runs, [&] { fresh->window->startUp(); }, [&] {
                fresh.reset();
                fresh = std::make_unique<Window>(s, false);
            }), floors["StartUp"]);
    }
    setDatabaseVfs(nullptr);

    printTable(rows);
    ShareSummary summary;
    // The key's cost is the floor's start/end registration with the key minus the same
    // registration without it, in file operations and in median milliseconds.
    const Measured& keyed = floors["Registration (start/end)"];
    const Measured& keyless = floors["Registration without key"];
    summary.keyOps = keyed.calls.fileOperations() - keyless.calls.fileOperations();
    summary.keyMs = keyed.ms - keyless.ms;
    summary.delayUs = shareDelayMicroseconds();
    for (const Row& r : rows) {
        const long f = r.floor.calls.fileOperations();
        if (f > 0)
            summary.opsRatioMax = std::max(summary.opsRatioMax, double(r.program.calls.fileOperations()) / f);
        if (r.floor.ms > 0)
            summary.timeRatioMax = std::max(summary.timeRatioMax, r.program.ms / r.floor.ms);
        // rfind at position 0 is a prefix test. registrationMs becomes the slower program time of
        // the two registration rows.
        if (r.touch.rfind("Registration", 0) == 0)
            summary.registrationMs = std::max(summary.registrationMs, r.program.ms);
    }
    return summary;
}

}  // namespace daylo::bench
