// The program's operations timed against their raw-SQLite floor on the same large file,
// without and with the program's optional indexes. One run prints both and their ratio.
//
//   build/bin/daylo-bench [--reports N] [--benchmark_filter=...]
//   --reports N or DAYLO_BENCH_REPORTS=N (1000000 by default) sets the size of the generated
//   file; DAYLO_BENCH_REPORTS=100000 is the quick mode. The last lines sum the run up for
//   scripts (max-ratio-with-indexes, max-touch-ms-with-indexes, firstframe-ratio-...).

#include "app/application.h"
#include "benchsetup.h"
#include "bulk.h"
#include "sharetouches.h"
#include "stalltouches.h"
#include "sharevfs.h"
#include "store/indexes.h"
#include "core/clock.h"
#include "store/connectionfile.h"
#include "pages/textgrid.h"
#include "core/messages.h"
#include "app/mainwindow.h"
#include "core/paths.h"
#include "pages/pickerpages.h"
#include "entrypages/reportpage.h"
#include "app/settingspage.h"
#include "entry/localstore.h"
#include "entry/periodhours.h"
#include "tablet/tabletsource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <map>
#include <memory>

using namespace daylo;
using namespace daylo::bench;

namespace {

// The folder of this executable, set in main; runChild starts bench-firstframe from it.
QString g_binDir;
// Only a positive DAYLO_BENCH_REPORTS replaces the default; --reports, read after it in main, wins
// over both and is raised to at least 1.
int g_reports = 1000000;  // --reports N or DAYLO_BENCH_REPORTS
const QDate kUntil(2026, 12, 16);
const QString kUser = QStringLiteral("017");

// Holds the working copies, the shared data roots and the peak-memory file for the whole run;
// QTemporaryDir removes the folder when it is destroyed at exit.
std::unique_ptr<QTemporaryDir> g_dir;

// Makes the plain and indexed files and records one Setup for each; it must run before anything
// calls setupFor, whose map lookup throws for a flag not yet stored.
void prepare()
{
    g_dir = std::make_unique<QTemporaryDir>();
    const int reports = g_reports;
    BulkOptions o;
    o.reports = reports;
    o.until = kUntil;
    // DAYLO_BENCH_CACHE=DIR keeps the generated files between runs (a 5,000,000-report file
    // takes minutes to build); the benchmark works on copies, so the kept files stay as built.
    const QString cache = qEnvironmentVariable("DAYLO_BENCH_CACHE");
    const QString keptPlain = QStringLiteral("%1/plain-%2.db3").arg(cache).arg(reports);
    const QString keptIndexed = QStringLiteral("%1/indexed-%2.db3").arg(cache).arg(reports);
    const QString plain = g_dir->filePath("plain.db3");
    const QString indexed = g_dir->filePath("indexed.db3");
    // The cache is used only when both kept files exist; with one missing, both are built again
    // and overwrite the kept pair.
    if (!cache.isEmpty() && QFile::exists(keptPlain) && QFile::exists(keptIndexed)) {
        std::fprintf(stderr, "Using the kept databases of %d reports in %s\n", reports, qPrintable(cache));
        QFile::copy(keptPlain, plain);
        QFile::copy(keptIndexed, indexed);
    } else {
        std::fprintf(stderr, "Building a database of %d reports...\n", reports);
        // The indexed file is a copy of the plain one with the program's indexes added, so both
        // hold the same rows and differ only in their indexes.
        buildBulkDatabase(plain, o);
        QFile::copy(plain, indexed);
        {
            Database db;
            db.open(indexed);
            createProgramIndexes(db);
        }
        if (!cache.isEmpty()) {
            QDir().mkpath(cache);
            QFile::copy(plain, keptPlain);
            QFile::copy(indexed, keptIndexed);
        }
    }
    // Each Setup gets its own data root, so the plain and indexed windows each find a connection
    // file that points at their own database.
    for (bool withIndexes : {false, true}) {
        Setup s;
        s.file = withIndexes ? indexed : plain;
        s.dataRoot = g_dir->filePath(withIndexes ? "shared-indexed" : "shared-plain");
        const QString dataFolder = s.dataRoot + QStringLiteral("/quorvel/daylo_k5");
        createDataFolders(dataFolder);
        writeConnectionFile(connectionFilePath(dataFolder), s.file, 0, 1);
        Database db;
        db.open(s.file);
        // The date of kUser's newest report by dialy_id; chopped(1) drops the last character of
        // the returned text before it is parsed as yyyy/MM/dd.
        s.reportDate = QDate::fromString(
            db.queryFirstRow("select work_date from workdialy where user_id=? order by dialy_id desc limit 1",
                              0, {kUser})
                .chopped(1),
            "yyyy/MM/dd");
        // The newest order whose items have a non-empty item_kind; WorkKinds and WorkContents of
        // source 3 read its items.
        s.orderId = db.queryFirstRow("select order_id from order_item where item_kind<>'' order by id desc limit 1", 0).chopped(1);
        setSetup(withIndexes, s);
    }
}

// The floor's prepared statements, made once per connection and text and reset after each
// use, as the best plain C API code would keep them (the program keeps its own the same way).
std::map<std::pair<sqlite3*, std::string>, sqlite3_stmt*> g_prepared;

// Steps a query with the C API, reading every column as the program does: the floor.
void rawQuery(sqlite3* db, const char* sql, const QStringList& params = {})
{
    // A new key is inserted holding nullptr, so the statement is prepared on first use and stored
    // back through this reference.
    sqlite3_stmt*& st = g_prepared[{db, sql}];
    if (!st)
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // Parameters bind from 1 as UTF-16 with a length in bytes, two per QChar; SQLITE_TRANSIENT
    // makes SQLite take its own copy of the text.
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_text16(st, i + 1, params[i].utf16(), int(params[i].size() * 2), SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    // The same result as the program's: one UTF-16 text per row holding every value followed
    // by ";", numbers written out, built with one allocation per row.
    static std::vector<std::u16string> rows;
    rows.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::u16string row;
        // A row of up to 64 code units needs only this one allocation.
        row.reserve(64);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: {
                // 24 chars hold any 64-bit integer: at most 19 digits and a sign.
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(st, c)).ptr;
                row.append(digits, end);
                break;
            }
            case SQLITE_FLOAT: {
                // std::to_chars without a format writes the shortest text that reads back to the
                // same double, which fits in 32 chars.
                char digits[32];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_double(st, c)).ptr;
                row.append(digits, end);
                break;
            }
            // A NULL writes nothing, but the ";" below still follows, so NULL and an empty text
            // give the same row.
            case SQLITE_NULL:
                break;
            // Text and any other type are read as UTF-16; the byte count halved is the number of
            // code units, e.g. 10 bytes append 5.
            default: {
                const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
                row.append(text, size_t(sqlite3_column_bytes16(st, c)) / 2);
            }
            }
            row.push_back(u';');
        }
        rows.push_back(std::move(row));
    }
    // Keeps the compiler from dropping the rows as unused, so building them stays in the timing.
    benchmark::DoNotOptimize(rows.data());
    // Resetting and unbinding readies the cached statement for the next call with the same text
    // and connection.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

// Statements are finalized before sqlite3_close, which leaves a connection open while it still has
// unfinalized statements; removing the entries also stops a later connection at the same address
// from finding them.
void rawClose(sqlite3* db)
{
    for (auto it = g_prepared.begin(); it != g_prepared.end();) {
        if (it->first.first == db) {
            sqlite3_finalize(it->second);
            it = g_prepared.erase(it);
        } else {
            ++it;
        }
    }
    sqlite3_close(db);
}

// A connection as the program opens it: read-write without the engine's mutex, a busy
// timeout, and its pragmas one statement at a time.
sqlite3* rawOpen(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    for (const char* pragma : connectionPragmas())
        rawQuery(db, pragma);
    return db;
}

// The day list's floor: one user's reports on one date with daykind below 10, each joined to its
// project, in start-time order; parameters are the user and a yyyy/MM/dd date.
const char* kDaySql =
    "select * from workdialy left join project on workdialy.wdata1=project.project_number where "
    "workdialy.user_id=? and workdialy.daykind<10 and workdialy.work_date=? order by workdialy.starttime;";

// The week page's floor: one user's reports between two yyyy/MM/dd dates inclusive, with the
// project's first title; the dates compare as text, which the fixed yyyy/MM/dd form keeps in
// calendar order.
const char* kWeekSql = "select w.work_date, w.starttime, w.endtime, w.atime, w.wdata1, p.works_title1 from workdialy w "
                       "left join project p on w.wdata1=p.project_number where w.user_id=? and w.work_date>=? and "
                       "w.work_date<=? and w.daykind<10;";

// Registers name/plain or name/indexed with /program and /floor; RatioReporter pairs the two by
// the text before "/program" or "/floor". The Window and the raw connection are made once per
// benchmark run outside the timed loop, so both sides meet warm statement caches after the first
// iteration.
void addPair(const std::string& name, bool indexed,
             std::function<void(Window&, benchmark::State&)> program,
             std::function<void(sqlite3*, const Setup&, benchmark::State&)> floor)
{
    const std::string suffix = indexed ? "/indexed" : "/plain";
    benchmark::RegisterBenchmark((name + suffix + "/program").c_str(), [=](benchmark::State& state) {
        Window w(setupFor(indexed));
        for (auto _ : state)
            program(w, state);
    })->Unit(benchmark::kMillisecond)->MinTime(0.3);
    benchmark::RegisterBenchmark((name + suffix + "/floor").c_str(), [=](benchmark::State& state) {
        sqlite3* db = rawOpen(setupFor(indexed).file);
        for (auto _ : state)
            floor(db, setupFor(indexed), state);
        rawClose(db);
    })->Unit(benchmark::kMillisecond)->MinTime(0.3);
}

void registerAll()
{
    for (bool indexed : {false, true}) {
        // DayList times the session's reload of the report date against kDaySql with the same user
        // and date.
        addPair("DayList", indexed, [](Window& w, benchmark::State&) { w.window->session().reloadDay(); },
                [](sqlite3* db, const Setup& s, benchmark::State&) {
                    rawQuery(db, kDaySql, {kUser, s.reportDate.toString("yyyy/MM/dd")});
                });
        // The same list on a tablet that keeps the day in its own store (for a dropped share):
        // the file's read plus a local write of the day's rows.
        const std::string suffix = indexed ? "/indexed" : "/plain";
        // Registered with no floor, so RatioReporter prints no row for it and it counts toward
        // none of the summary lines.
        benchmark::RegisterBenchmark(("DayListKeptOnTablet" + suffix + "/program").c_str(), [=](benchmark::State& state) {
            Window w(setupFor(indexed));
            QTemporaryDir folder;
            LocalStore store(LocalStore::pathIn(folder.path()));
            ShareLine line;
            // The line's connection is opened on the setup's file, and refreshCache runs once
            // before the loop, so the iterations time only dayRows.
            line.call([file = setupFor(indexed).file](Database& db, ShareCall&) { db.openExisting(file); });
            TabletSource source(line, store);
            source.setDatabasePath(setupFor(indexed).file);
            source.refreshCache();
            const QString date = setupFor(indexed).reportDate.toString("yyyy/MM/dd");
            for (auto _ : state)
                benchmark::DoNotOptimize(source.dayRows(kUser, date).size());
        })->Unit(benchmark::kMillisecond)->MinTime(0.3);
        addPair("UserList", indexed, [](Window& w, benchmark::State&) { w.window->tablet().source().users(); },
                [](sqlite3* db, const Setup&, benchmark::State&) {
                    rawQuery(db, "select * from user_list order by user_id;");
                });
        // Two queries make the job list's floor; the summary prints its time apart as
        // job-list-load-ms rather than in max-touch-ms.
        addPair("JobList", indexed,
                [](Window& w, benchmark::State&) {
                    benchmark::DoNotOptimize(w.window->tablet().source().jobList(false).jobs.size());
                },
                [](sqlite3* db, const Setup&, benchmark::State&) {
                    rawQuery(db, "select * from customer order by customer_id;");
                    rawQuery(db, "select * from project;");
                });
        // One work-kind source: its number as the program's methods take it, and the floor's
        // queries for the kinds and for a kind's contents.
        struct Source {
            int index;
            const char* kinds;
            const char* contents;
        };
        const Source sources[] = {
            {1, "select distinct wdata2 from workdialy;", "select distinct wdata3 from workdialy where wdata2=?;"},
            {2, "select distinct wdata2 from workdialy where user_id=?;",
             "select distinct wdata3 from workdialy where user_id=? and wdata2=?;"},
            {3, "select distinct item_kind from order_item where order_id=?;",
             "select item_name from order_item where order_id=? and item_kind=? order by id;"},
        };
        // Each of the three sources registers a WorkKinds and a WorkContents pair for the current
        // file.
        for (const Source& src : sources) {
            const std::string n = std::to_string(src.index);
            addPair("WorkKinds/source" + n, indexed,
                    [src](Window& w, benchmark::State&) {
                        // The plain setup's orderId serves both files; the indexed file is a copy
                        // of the plain one, so both setups find the same order.
                        w.window->tablet().source().workKinds(src.index, kUser, setupFor(false).orderId);
                    },
                    [src](sqlite3* db, const Setup& s, benchmark::State&) {
                        // Binding per source: 1 takes nothing, 2 the user, 3 the order, matching
                        // the placeholders of each kinds query.
                        if (src.index == 1)
                            rawQuery(db, src.kinds);
                        else
                            rawQuery(db, src.kinds, {src.index == 2 ? kUser : s.orderId});
                    });
            addPair("WorkContents/source" + n, indexed,
                    [src](Window& w, benchmark::State&) {
                        w.window->tablet().source().workContents(src.index, kUser, setupFor(false).orderId,
                                                        QStringLiteral("清掃"));
                    },
                    [src](sqlite3* db, const Setup& s, benchmark::State&) {
                        // The contents queries take the same values as the kinds queries, plus the
                        // kind text last.
                        if (src.index == 1)
                            rawQuery(db, src.contents, {QStringLiteral("清掃")});
                        else if (src.index == 2)
                            rawQuery(db, src.contents, {kUser, QStringLiteral("清掃")});
                        else
                            rawQuery(db, src.contents, {s.orderId, QStringLiteral("清掃")});
                    });
        }
        // 「今週・今月」: the worker's week and month around the report date, read in one query.
        addPair("WeekPage", indexed,
                [](Window& w, benchmark::State&) {
                    // The program side is whatever a click on the button named hoursButton runs.
                    w.window->findChild<GradientButton*>(QStringLiteral("hoursButton"))->click();
                },
                [](sqlite3* db, const Setup& s, benchmark::State&) {
                    // Both ranges are read in one query from the earlier first day to the later
                    // last day; a week that starts in the previous month makes week.first the
                    // lower bound.
                    const DateRange week = weekAround(s.reportDate), month = monthAround(s.reportDate);
                    rawQuery(db, kWeekSql, {kUser, std::min(week.first, month.first).toString("yyyy/MM/dd"),
                                            std::max(week.last, month.last).toString("yyyy/MM/dd")});
                });
        // Each entry is removed again (untimed), so every registration meets the same day.
        addPair("Registration", indexed,
                [](Window& w, benchmark::State& state) {
                    // Finds an entry field by its object name.
                    const auto field = [&](const char* name) {
                        return w.window->findChild<QLineEdit*>(QString::fromLatin1(name));
                    };
                    // Filling the fields is untimed; only the register click is measured.
                    state.PauseTiming();
                    field("jobEdit")->setText("K000001");
                    field("kindEdit")->setText(QStringLiteral("清掃"));
                    field("contentEdit")->setText(QStringLiteral("足場の清掃"));
                    w.window->findChild<TimeSelector*>(QStringLiteral("durationMinutes"))->selectText("30");
                    state.ResumeTiming();
                    w.window->findChild<GradientButton*>(QStringLiteral("registerButton"))->click();
                    state.PauseTiming();
                    // The newest row by dialy_id is taken as the one just registered; deleting it
                    // keeps the day's rows the same for every iteration.
                    w.exec("delete from workdialy where dialy_id=(select max(dialy_id) from workdialy)");
                    state.ResumeTiming();
                },
                [](sqlite3* db, const Setup& s, benchmark::State& state) {
                    // A fixed dialy_id lets the untimed delete below find exactly this row; kUser
                    // and the report date fill the second and third values.
                    const QString sql = QStringLiteral(
                        "INSERT INTO workdialy VALUES(50000000,'%1','%2','1:00:00','1:00:00','K000001',"
                        "'清掃','足場の清掃',1500,0,'0:30:00','0:00:00','0:00:00','0:00:00','0:00:00',0,"
                        "1500,1875,1875,1875,'')").arg(kUser, s.reportDate.toString("yyyy/MM/dd"));
                    // sqlite3_exec prepares the statement on each call, outside the g_prepared
                    // cache, and with no open transaction commits on its own.
                    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
                    state.PauseTiming();
                    sqlite3_exec(db, "delete from workdialy where dialy_id=50000000", nullptr, nullptr, nullptr);
                    state.ResumeTiming();
                });
        // The start-up sequence (what the first show runs) on a built window, against a new
        // connection with the program's pragmas, the same queries, and its close: the
        // program, too, opens the file at start-up. Both sides build a window first
        // (untimed), so both start with the caches a start-up meets.
        addPair("StartUp", indexed,
                [indexed](Window&, benchmark::State& state) {
                    state.PauseTiming();
                    Window fresh(setupFor(indexed), false);
                    state.ResumeTiming();
                    fresh.window->startUp();
                    state.PauseTiming();
                    fresh.window.reset();
                    state.ResumeTiming();
                },
                [indexed](sqlite3*, const Setup& s, benchmark::State& state) {
                    state.PauseTiming();
                    auto fresh = std::make_unique<Window>(setupFor(indexed), false);
                    state.ResumeTiming();
                    sqlite3* db = rawOpen(s.file);
                    // The holiday range is the report date's whole year, e.g. 2026/01/01 to
                    // 2026/12/31 for a date in 2026.
                    const QString year = QString::number(s.reportDate.year());
                    rawQuery(db, "select name from sqlite_master where type='table';");
                    rawQuery(db, "select * from holiday where holiday_date>=? and holiday_date<=?;",
                             {year + "/01/01", year + "/12/31"});
                    rawQuery(db, "select notes from text_conf where kind=?;", {"Title"});
                    rawQuery(db, "select notes from text_conf where kind=?;", {"Time_Rule"});
                    rawQuery(db, "select * from user_list order by user_id;");
                    rawQuery(db, "select notes from text_conf where kind=?;", {"Dialy_List1"});
                    rawQuery(db, "select notes from text_conf where kind=?;", {"Dialy_List2"});
                    // The day list follows the first frame now, as in the program.
                    rawClose(db);
                    state.PauseTiming();
                    fresh.reset();
                    state.ResumeTiming();
                });
    }
}

// Wall time and peak memory of a child process from its start to its end.
double runChild(const QStringList& args, long& maxRssKb)
{
    // The clock starts before fork, so the time covers fork, exec, the child's whole run and the
    // wait.
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    // In the child, argv is rebuilt as null-terminated char pointers; execv takes argv[0] as a
    // path without searching PATH, and if it fails, _exit(127) leaves without running the copied
    // process's exit handlers.
    if (pid == 0) {
        // The byte arrays stay alive until execv, so the pointers in argv stay valid.
        std::vector<QByteArray> bytes;
        for (const QString& a : args)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = t.nsecsElapsed() / 1e6;
    // The child writes its peak resident memory in kB to the file named by DAYLO_PEAK_FILE; if
    // that file cannot be opened, the peak reads as 0.
    QFile peak(QString::fromLocal8Bit(qgetenv("DAYLO_PEAK_FILE")));
    maxRssKb = peak.open(QIODevice::ReadOnly) ? peak.readAll().toLong() : 0;
    return ms;
}

// Registers the FirstFrame runs, each timing a child bench-firstframe with manual time over five
// iterations; peak_MiB holds the last iteration's peak, as rss is overwritten each time.
void registerProcess()
{
    // Set in this process before any fork, so every child inherits the path.
    qputenv("DAYLO_PEAK_FILE", g_dir->filePath("peak.txt").toLocal8Bit());
    for (bool indexed : {false, true}) {
        const std::string suffix = indexed ? "/indexed" : "/plain";
        benchmark::RegisterBenchmark(("FirstFrame" + suffix + "/program").c_str(), [indexed](benchmark::State& state) {
            // The child gets this setup's data root through XDG_DATA_HOME, inherited across the
            // fork.
            qputenv("XDG_DATA_HOME", setupFor(indexed).dataRoot.toLocal8Bit());
            long rss = 0;
            for (auto _ : state) {
                state.SetIterationTime(runChild({g_binDir + "/bench-firstframe"}, rss) / 1000.0);
            }
            state.counters["peak_MiB"] = rss / 1024.0;
        })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
        // The bare floor uses no database, yet it is registered per suffix so both
        // FirstFrame/plain and FirstFrame/indexed find a floor to pair with.
        benchmark::RegisterBenchmark(("FirstFrame" + suffix + "/floor").c_str(), [](benchmark::State& state) {
            long rss = 0;
            for (auto _ : state)
                state.SetIterationTime(runChild({g_binDir + "/bench-firstframe", "bare"}, rss) / 1000.0);
            state.counters["peak_MiB"] = rss / 1024.0;
        })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    // The fair floor: a window with one label of Japanese text in the program's font.
    benchmark::RegisterBenchmark("FirstFrame/textfloor", [](benchmark::State& state) {
        long rss = 0;
        for (auto _ : state)
            state.SetIterationTime(runChild({g_binDir + "/bench-firstframe", "text"}, rss) / 1000.0);
        state.counters["peak_MiB"] = rss / 1024.0;
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

// Prints, after the usual output, one line per operation: program, floor, ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the time of each iteration run and each median aggregate by operation name; a later
    // run with the same operation name replaces an earlier one in the map.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration && r.aggregate_name != "median")
                continue;
            const std::string name = r.benchmark_name();
            // rfind(..., 0) == 0 tests for a prefix.
            if (name.rfind("FirstFrame/textfloor", 0) == 0) {
                textFloor_ = r.GetAdjustedRealTime();
                continue;
            }
            // The key is the name up to its suffix, e.g. "DayList/indexed/program" is stored under
            // "DayList/indexed"; names with neither suffix are dropped.
            const bool program = name.find("/program") != std::string::npos;
            const auto cut = name.find(program ? "/program" : "/floor");
            if (cut == std::string::npos)
                continue;
            (program ? program_ : floor_)[name.substr(0, cut)] = r.GetAdjustedRealTime();
        }
    }
    // After the usual table, prints a row for each operation that has both sides, then the summary
    // lines for scripts.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n| operation | program (ms) | floor (ms) | ratio |\n|---|---:|---:|---:|\n");
        // program_ is a std::map, so the rows come in name order; a floor of 0 prints a ratio of
        // 0.
        for (const auto& [op, ms] : program_) {
            const auto f = floor_.find(op);
            if (f == floor_.end())
                continue;
            std::printf("| %s | %.3f | %.3f | %.2f |\n", op.c_str(), ms, f->second,
                        f->second > 0 ? ms / f->second : 0.0);
        }
        // For scripts: the worst database-backed touch with the indexes, against its floor
        // and in milliseconds, and the first frame against a bare window.
        double maxRatio = 0, maxMs = 0, jobListMs = 0;
        // Each FirstFrame ratio is program over the bare-window floor of the same file.
        double frameWith = 0, frameWithout = 0;
        for (const auto& [op, ms] : program_) {
            const auto f = floor_.find(op);
            if (f == floor_.end() || f->second <= 0)
                continue;
            const double ratio = ms / f->second;
            // "/indexed" in the key marks the file with the indexes.
            const bool indexed = op.find("/indexed") != std::string::npos;
            // First frames are kept out of the touch maxima.
            if (op.rfind("FirstFrame", 0) == 0) {
                (indexed ? frameWith : frameWithout) = ratio;
                continue;
            }
            // Only operations on the indexed file count toward the touch maxima.
            if (!indexed || op.rfind("StartUp", 0) == 0)
                continue;  // the start-up is no touch; its frame is measured above
            // The worst ratio, e.g. 2.4 ms against a 1.2 ms floor gives 2.00.
            maxRatio = std::max(maxRatio, ratio);
            // The job list is loaded once, right after the first frame, not at a touch.
            if (op.rfind("JobList", 0) == 0)
                jobListMs = ms;
            else
                maxMs = std::max(maxMs, ms);
        }
        // A value with no matching pair prints as 0.
        std::printf("\nreports: %d\nmax-ratio-with-indexes: %.2f\nmax-touch-ms-with-indexes: %.3f\n"
                    "firstframe-ratio-with-indexes: %.2f\nfirstframe-ratio-without-indexes: %.2f\n"
                    "job-list-load-ms-with-indexes: %.3f\n",
                    g_reports, maxRatio, maxMs, frameWith, frameWithout, jobListMs);
        // Printed only when the indexed first frame and the text floor both ran; a filter that
        // skips either leaves the line out.
        const auto frame = program_.find("FirstFrame/indexed");
        if (frame != program_.end() && textFloor_ > 0)
            std::printf("firstframe-ratio-text-floor: %.2f\n", frame->second / textFloor_);
    }

private:
    // Times per iteration in milliseconds, the unit each benchmark sets, keyed by operation name
    // with its file suffix.
    std::map<std::string, double> program_, floor_;
    // Stays 0 until the textfloor run is seen, which suppresses the text-floor line.
    double textFloor_ = 0;
};

}  // namespace

// Order: Qt setup, this program's own option, Google Benchmark's flags, the files, the share and
// stall runs, then the timed benchmarks and the summary lines.
int main(int argc, char** argv)
{
    // Must be set before QApplication is built, so the windows need no display; a platform set by
    // the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before any widget exists, so every widget and every QLocale() made later starts with it.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QApplication app(argc, argv);
    // applicationDirPath needs the QApplication built above.
    g_binDir = QCoreApplication::applicationDirPath();
    if (qEnvironmentVariableIntValue("DAYLO_BENCH_REPORTS") > 0)
        g_reports = qEnvironmentVariableIntValue("DAYLO_BENCH_REPORTS");
    // --reports N: our own option, taken out before Google Benchmark reads the rest.
    for (int i = 1; i + 1 < argc; ++i) {
        // The option and its value are cut out by shifting later entries two places down,
        // including the null at argv[argc]: argv {bin, --reports, 100000, --benchmark_filter=X}
        // with argc 4 becomes {bin, --benchmark_filter=X} with argc 2. A value that is not a
        // number becomes 1.
        if (std::string(argv[i]) == "--reports") {
            g_reports = std::max(1, std::atoi(argv[i + 1]));
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    // prepare runs after the report count is final and before the share runs and the
    // registrations, which all read setupFor.
    prepare();
    // Over the slow share (DAYLO_BENCH_SHARE_US per file operation, 500 by default), on the
    // file with the indexes; DAYLO_BENCH_SHARE_ONLY=1 skips the local timings.
    setShareDelayMicroseconds(qEnvironmentVariableIsSet("DAYLO_BENCH_SHARE_US")
                                  ? qEnvironmentVariableIntValue("DAYLO_BENCH_SHARE_US")
                                  : 500);
    // At least one run, whatever DAYLO_BENCH_SHARE_RUNS says.
    const int shareRuns = std::max(1, qEnvironmentVariableIsSet("DAYLO_BENCH_SHARE_RUNS")
                                          ? qEnvironmentVariableIntValue("DAYLO_BENCH_SHARE_RUNS")
                                          : 5);
    // The share and stall runs happen on every run, even with DAYLO_BENCH_SHARE_ONLY, and always
    // on the indexed file.
    const ShareSummary share = runShareTouches(setupFor(true), shareRuns);
    // The stall length in seconds defaults to 10.
    const StallSummary stall = runStalledTouches(setupFor(true), qEnvironmentVariableIsSet("DAYLO_BENCH_STALL_S")
                                                                     ? qEnvironmentVariableIntValue("DAYLO_BENCH_STALL_S")
                                                                     : 10);
    // With DAYLO_BENCH_SHARE_ONLY unset or 0 the timed benchmarks run; otherwise only the reports
    // line comes before the share and stall lines.
    if (qEnvironmentVariableIntValue("DAYLO_BENCH_SHARE_ONLY") == 0) {
        registerAll();
        registerProcess();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        std::printf("\nreports: %d\n", g_reports);
    }
    // The share and stall lines come last, after every benchmark line.
    benchmark::Shutdown();
    std::printf("share-us: %ld\nshare-ops-ratio-max: %.2f\nshare-time-ratio-max: %.2f\nshare-registration-ms: %.1f\n",
                share.delayUs, share.opsRatioMax, share.timeRatioMax, share.registrationMs);
    std::printf("share-key-ops: %ld\nshare-key-ms: %.1f\n", share.keyOps, share.keyMs);
    std::printf("stall-s: %d\nstall-touch-ms-max: %.0f\nstall-registration-ms: %.0f\n", stall.stallSeconds,
                stall.touchMsMax, stall.registrationMs);
    return 0;
}
