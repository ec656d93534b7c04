// The foreman's reads timed against their floor, the same statements written by hand through
// the SQLite C API, on a large file: the grid of who has not entered (50 workers by 7 days)
// and the day-status view over a month of approvals, with and without the index on the
// worker and date of workdialy that is made with the foreman's tables.
//
//   build/bin/daylo-bench-foreman [--reports N] [--benchmark_filter=...]
//   --reports N or DAYLO_BENCH_REPORTS=N (1000000 by default); DAYLO_BENCH_CACHE=DIR keeps
//   the generated file between runs.

#include "bulk.h"
#include "foreman/approval.h"
#include "foreman/foremantables.h"
#include "foreman/missinggrid.h"
#include "entry/reportdate.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace daylo;

namespace {

int g_reports = 1000000;
const QDate kUntil(2026, 12, 16);
const QDate kMonth(2026, 11, 1);
constexpr int kWorkers = 50;

std::unique_ptr<QTemporaryDir> g_dir;
QString g_indexed, g_plain;  // with the foreman's tables; the same without the worker-date index
QStringList g_users;

// Approves every day of the month for the workers, then changes a few of those days as an
// office would, so the view has both kinds to tell.
void approveMonth(Database& db)
{
    // The tables and their index first, as the first approval on the site makes them.
    db.inWriteTransaction([&] { ensureForemanTablesUnlocked(db); });
    QList<DaySnapshot> seen;
    for (const QString& user : g_users) {
        for (QDate d = kMonth; d.month() == kMonth.month(); d = d.addDays(1))
            seen << readDay(db, {user, reportDateText(d)});
    }
    approveDays(db, seen, QStringLiteral("000"), QStringLiteral("bench"));
    db.exec(QStringLiteral("update workdialy set notes='changed' where dialy_id in (select dialy_id from workdialy "
                           "where work_date between ? and ? and user_id in (select user_id from user_list order by "
                           "rowid limit 10))"),
            {reportDateText(kMonth), reportDateText(kMonth.addMonths(1).addDays(-1))});
}

void prepare()
{
    g_dir = std::make_unique<QTemporaryDir>();
    const QString cache = qEnvironmentVariable("DAYLO_BENCH_CACHE");
    const QString kept = QStringLiteral("%1/foreman-%2.db3").arg(cache).arg(g_reports);
    const QString keptBulk = QStringLiteral("%1/bulk-%2.db3").arg(cache).arg(g_reports);
    g_indexed = g_dir->filePath(QStringLiteral("foreman.db3"));
    g_plain = g_dir->filePath(QStringLiteral("foreman-noindex.db3"));
    if (!cache.isEmpty() && QFile::exists(kept)) {
        QFile::copy(kept, g_indexed);
    } else {
        if (!cache.isEmpty() && QFile::exists(keptBulk)) {
            QFile::copy(keptBulk, g_indexed);
        } else {
            std::fprintf(stderr, "Building a database of %d reports...\n", g_reports);
            BulkOptions o;
            o.reports = g_reports;
            o.until = kUntil;
            buildBulkDatabase(g_indexed, o);
        }
        std::fprintf(stderr, "Approving a month of 50 workers...\n");
        Database db;
        db.open(g_indexed);
        const QueryResult users = db.query(QStringLiteral("select user_id from user_list order by rowid limit ?;"), {kWorkers});
        for (int r = 0; r < users.size(); ++r)
            g_users << users.value(r, 0);
        approveMonth(db);  // the first write makes the tables, the view and the index
        db.close();
        if (!cache.isEmpty()) {
            QDir().mkpath(cache);
            QFile::copy(g_indexed, kept);
        }
    }
    Database db;
    db.open(g_indexed);
    g_users.clear();
    const QueryResult users = db.query(QStringLiteral("select user_id from user_list order by rowid limit ?;"), {kWorkers});
    for (int r = 0; r < users.size(); ++r)
        g_users << users.value(r, 0);
    db.close();
    QFile::copy(g_indexed, g_plain);
    Database plain;
    plain.open(g_plain);
    plain.exec(QStringLiteral("DROP INDEX daylo_workdialy_user_date"));
}

std::map<std::pair<sqlite3*, std::string>, sqlite3_stmt*> g_prepared;

// Steps a statement (prepared once, reset after use), reading every value into one UTF-16
// text per row as the program keeps its results.
void rawQuery(sqlite3* db, const std::string& sql, const QStringList& params = {})
{
    sqlite3_stmt*& st = g_prepared[{db, sql}];
    if (!st)
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_text16(st, i + 1, params[i].utf16(), int(params[i].size() * 2), SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    static std::vector<std::u16string> rows;
    rows.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::u16string row;
        row.reserve(64);
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_INTEGER) {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(st, c)).ptr;
                row.append(digits, end);
            } else if (sqlite3_column_type(st, c) != SQLITE_NULL) {
                const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
                row.append(text, size_t(sqlite3_column_bytes16(st, c)) / 2);
            }
            row.push_back(u';');
        }
        rows.push_back(std::move(row));
    }
    benchmark::DoNotOptimize(rows.data());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

sqlite3* rawOpen(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    for (const char* pragma : connectionPragmas())
        rawQuery(db, pragma);
    return db;
}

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

std::string marks(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i ? ",?" : "?";
    return text;
}

const std::string kStatusSql =
    "select s.user_id, s.work_date, s.state, s.changed_after_approval, s.approval_id, s.approved_by, "
    "coalesce((select user_name from user_list where user_id=s.approved_by), ''), s.approved_at, "
    "s.approved_tablet, coalesce(s.reason, '') from daylo_v_day_status s where s.work_date between ? and ? and "
    "s.user_id in (";

// The grid's three reads in one read transaction, as readMissingGrid makes them.
void gridFloor(sqlite3* db)
{
    const QString first = reportDateText(kUntil.addDays(-6)), last = reportDateText(kUntil);
    const std::string in = marks(int(g_users.size()));
    rawQuery(db, "BEGIN");
    rawQuery(db, "select user_id, work_date, starttime, endtime, atime from workdialy where user_id in (" + in +
                     ") and work_date between ? and ? and daykind<10;",
             g_users + QStringList{first, last});
    rawQuery(db, "select user_id, user_name from user_list where user_id in (" + in + ");", g_users);
    rawQuery(db, kStatusSql + in + ");", QStringList{first, last} + g_users);
    rawQuery(db, "COMMIT");
}

void viewFloor(sqlite3* db)
{
    rawQuery(db, kStatusSql + marks(int(g_users.size())) + ");",
             QStringList{reportDateText(kMonth), reportDateText(kMonth.addMonths(1).addDays(-1))} + g_users);
}

// One worker's approved day: what a registration's check and the office's look at one day cost.
const QDate kDay = kMonth.addDays(9);

void workerDayFloor(sqlite3* db)
{
    rawQuery(db, kStatusSql + "?);", {reportDateText(kDay), reportDateText(kDay), g_users.front()});
}

void addPair(const std::string& name, const QString& file, std::function<void(Database&)> program,
             std::function<void(sqlite3*)> floor)
{
    benchmark::RegisterBenchmark((name + "/program").c_str(), [=](benchmark::State& state) {
        Database db;
        db.openExisting(file);
        for (auto _ : state)
            program(db);
    })->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::RegisterBenchmark((name + "/floor").c_str(), [=](benchmark::State& state) {
        sqlite3* db = rawOpen(file);
        for (auto _ : state)
            floor(db);
        rawClose(db);
    })->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

void registerAll()
{
    const auto grid = [](Database& db) {
        benchmark::DoNotOptimize(readMissingGrid(db, g_users, kUntil, false).rows.size());
    };
    const auto view = [](Database& db) {
        benchmark::DoNotOptimize(approvalStates(db, g_users, reportDateText(kMonth),
                                                reportDateText(kMonth.addMonths(1).addDays(-1)))
                                     .size());
    };
    const auto workerDay = [](Database& db) {
        benchmark::DoNotOptimize(approvalStates(db, {g_users.front()}, reportDateText(kDay), reportDateText(kDay)).size());
    };
    addPair("MissingGrid50x7", g_indexed, grid, gridFloor);
    addPair("DayStatusViewMonth50", g_indexed, view, viewFloor);
    // Without the index every approved day scans the whole table: one worker's day only.
    addPair("DayStatusViewWorkerDay", g_indexed, workerDay, workerDayFloor);
    addPair("DayStatusViewWorkerDay/noindex", g_plain, workerDay, workerDayFloor);
}

// Prints program / floor for each pair after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            ms_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nreports: %d\n", g_reports);
        for (const auto& [name, times] : ms_) {
            const std::string suffix = "/program";
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto floor = ms_.find(base + "/floor");
            if (floor != ms_.end() && floor->second.first > 0 && floor->second.second > 0)
                std::printf("%s: real %.3f ms / %.3f ms = %.2f, cpu %.3f ms / %.3f ms = %.2f\n", base.c_str(),
                            times.first, floor->second.first, times.first / floor->second.first, times.second,
                            floor->second.second, times.second / floor->second.second);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> ms_;  // real and CPU time
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("DAYLO_BENCH_REPORTS") > 0)
        g_reports = qEnvironmentVariableIntValue("DAYLO_BENCH_REPORTS");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--reports") {
            g_reports = std::max(1, std::atoi(argv[i + 1]));
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    prepare();
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
