/*
 * Streams a new local snapshot into one PostgreSQL transaction and merges it into the central
 * tables. First, temporary staging tables are created. The snapshot is opened read-only, and the
 * rows to send are gathered: every synced table whole, or only the changed keys from the diffs.
 * Report rows, gone keys and the names of whole tables are COPYed into staging, and `workdialy`
 * rows go to their own typed table. Upserts then write only the rows whose raw bytes differ or
 * that came back, and UPDATEs mark rows gone. The run is logged last. `MergeCounts` gathers the
 * totals across these steps.
 */
#include "sync/merge.h"

#include "sync/copyrows.h"

#include <QDateTime>
#include <QScopeGuard>

namespace daylo::sync {

namespace {

// The one table whose rows are staged in typed columns (`stage_reports`) and merged into
// `workdialy`; every other table goes through the generic `stage_rows`/`site_rows` pair.
const QString kReports = QStringLiteral("workdialy");

// The staging tables are dropped when the caller's transaction commits, so every later COPY and
// merge statement must run inside that same transaction. `stage_reports` takes `workdialy`'s
// columns minus the three that the merge fills itself (`site_id`, `synced_at`, `gone_at`).
void createStaging(PgConnection& pg)
{
    pg.execScript(QStringLiteral(
        "CREATE TEMP TABLE stage_reports (LIKE workdialy) ON COMMIT DROP;"
        "ALTER TABLE stage_reports DROP COLUMN site_id, DROP COLUMN synced_at, DROP COLUMN gone_at;"
        "CREATE TEMP TABLE stage_rows (table_name text, row_key bytea, data jsonb, raw bytea, unfit text[]) "
        "ON COMMIT DROP;"
        "CREATE TEMP TABLE stage_gone (table_name text, row_key bytea) ON COMMIT DROP;"
        "CREATE TEMP TABLE stage_whole (table_name text) ON COMMIT DROP;"));
}

// The rows of one table (all of them, or those of the changed keys) as COPY lines.
struct TableCopy {
    const TableShape* table;
    const std::vector<StoredRow>* keys;  // null: all rows
};

// Sends a whole list of tables through a single COPY. Each call of the `copyIn` callback writes
// one table's lines, and returning false after the last table ends the stream. Returns the
// server's count of rows copied. `sent` gets this call's running count, not a grand total.
qint64 copyRows(PgConnection& pg, SnapshotReader& reader, const std::vector<TableCopy>& tables, bool reports,
                const std::function<void(qint64)>& sent)
{
    // `reports` picks both the staging table and its column list, so a list must hold only report
    // tables or only other tables.
    const QString sql = reports ? QStringLiteral("COPY stage_reports (%1) FROM STDIN").arg(QLatin1StringView(kReportStageColumns))
                                : QStringLiteral("COPY stage_rows (%1) FROM STDIN").arg(QLatin1StringView(kRowStageColumns));
    qint64 count = 0;
    const auto add = [&](QByteArray& out, const TableShape& t, const StoredRow& key, const StoredRow& row) {
        reports ? appendReportLine(out, t, key, row) : appendRowLine(out, t, key, row);
        // Progress fires only on every 4096th row (4096, 8192, …), so a trailing remainder, such
        // as rows 8193–9000, is never reported here.
        if (++count % 4096 == 0 && sent)
            sent(count);
    };
    size_t at = 0;
    return pg.copyIn(sql, [&](QByteArray& out) {
        if (at >= tables.size())
            return false;
        const TableCopy& c = tables[at++];
        if (!c.keys) {
            // A whole table streams out in pieces, so a large one never sits in memory.
            reader.forEachRow(*c.table, [&](const StoredRow& key, const StoredRow& row) {
                add(out, *c.table, key, row);
                // `copyIn` checks the buffer size only between callbacks, and a whole table is one
                // callback. Flushing at 1 MiB inside the row loop keeps a large table from
                // gathering in the buffer.
                if (out.size() >= (1 << 20)) {
                    pg.copyInPiece(out);
                    out.clear();
                }
            });
        } else {
            // Each changed key is looked up again in the new snapshot. A key that finds no row is
            // skipped, so it is neither staged nor counted by the server.
            for (const StoredRow& key : *c.keys) {
                if (const auto row = reader.rowOf(*c.table, key))
                    add(out, *c.table, key, *row);
            }
        }
        // True even when a table added no lines, so `copyIn` goes on to the next table.
        return true;
    });
}

// `%1` is replaced with `kReportStageColumns`, and `$1` is the site id. A conflicting row is
// updated only when its raw bytes differ or it was marked gone, so unchanged rows are neither
// written nor counted. `xmax = 0` is true for freshly inserted tuples, which splits the single
// result row into added and changed counts.
const char kUpsertReports[] = R"(
WITH up AS (
  INSERT INTO workdialy AS w (site_id, %1, synced_at, gone_at)
  SELECT $1, %1, now(), NULL FROM stage_reports
  ON CONFLICT (site_id, row_key) DO UPDATE SET
    dialy_id = excluded.dialy_id, user_id = excluded.user_id, work_date = excluded.work_date,
    starttime = excluded.starttime, endtime = excluded.endtime, wdata1 = excluded.wdata1,
    wdata2 = excluded.wdata2, wdata3 = excluded.wdata3, w_tanka = excluded.w_tanka,
    rtime = excluded.rtime, atime = excluded.atime, ztime = excluded.ztime, ntime = excluded.ntime,
    mtime = excluded.mtime, ktime = excluded.ktime, daykind = excluded.daykind,
    r_tanka = excluded.r_tanka, z_tanka = excluded.z_tanka, n_tanka = excluded.n_tanka,
    m_tanka = excluded.m_tanka, notes = excluded.notes, raw = excluded.raw, unfit = excluded.unfit,
    synced_at = now(), gone_at = NULL
  WHERE w.raw IS DISTINCT FROM excluded.raw OR w.gone_at IS NOT NULL
  RETURNING (xmax = 0) AS added)
SELECT count(*) FILTER (WHERE added), count(*) FILTER (WHERE NOT added) FROM up)";

// The same upsert for every non-report table, keyed by site, table name and row key. It has no
// column placeholder, so it is used as is.
const char kUpsertRows[] = R"(
WITH up AS (
  INSERT INTO site_rows AS r (site_id, table_name, row_key, data, raw, unfit, synced_at, gone_at)
  SELECT $1, table_name, row_key, data, raw, unfit, now(), NULL FROM stage_rows
  ON CONFLICT (site_id, table_name, row_key) DO UPDATE SET
    data = excluded.data, raw = excluded.raw, unfit = excluded.unfit, synced_at = now(), gone_at = NULL
  WHERE r.raw IS DISTINCT FROM excluded.raw OR r.gone_at IS NOT NULL
  RETURNING (xmax = 0) AS added)
SELECT count(*) FILTER (WHERE added), count(*) FILTER (WHERE NOT added) FROM up)";

// Marks gone: the keys said gone, in tables sent whole every row not sent, and in a full run
// every table the file no longer has. One statement each, so each is a plain (anti-)join.
const char* const kMarkGone[] = {
    R"(UPDATE workdialy w SET gone_at = now() FROM stage_gone g
        WHERE g.table_name = 'workdialy' AND w.site_id = $1 AND w.row_key = g.row_key AND w.gone_at IS NULL)",
    R"(UPDATE workdialy w SET gone_at = now()
        WHERE w.site_id = $1 AND w.gone_at IS NULL AND EXISTS (SELECT 1 FROM stage_whole WHERE table_name = 'workdialy')
          AND NOT EXISTS (SELECT 1 FROM stage_reports s WHERE s.row_key = w.row_key))",
    R"(UPDATE site_rows r SET gone_at = now() FROM stage_gone g
        WHERE g.table_name = r.table_name AND r.site_id = $1 AND r.row_key = g.row_key AND r.gone_at IS NULL)",
    R"(UPDATE site_rows r SET gone_at = now()
        WHERE r.site_id = $1 AND r.gone_at IS NULL AND r.table_name IN (SELECT table_name FROM stage_whole)
          AND NOT EXISTS (SELECT 1 FROM stage_rows s WHERE s.table_name = r.table_name AND s.row_key = r.row_key))",
    R"(UPDATE site_rows r SET gone_at = now()
        WHERE r.site_id = $1 AND r.gone_at IS NULL AND $2
          AND r.table_name NOT IN (SELECT table_name FROM stage_whole))",
};

// Counts a whole table's rows for the progress total. If prepare or step fails it returns 0
// instead of throwing, which affects only the displayed total.
qint64 rowCount(sqlite3* db, const TableShape& table)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QStringLiteral("SELECT count(*) FROM main.%1").arg(quotedName(table.name)).toUtf8();
    qint64 n = 0;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        n = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return n;
}

// Writes the staged rows that differ and marks the gone ones.
void mergeStaged(PgConnection& pg, const MergeInput& input, MergeCounts& counts)
{
    const PgParams site = PgParams().add(input.siteId);
    // Both upserts run before the gone marks. An upsert resets `gone_at` for a row that came back,
    // and the marks, which only touch rows with `gone_at IS NULL`, keep a row's first gone time
    // and never count it twice.
    for (const char* upsert : {kUpsertReports, kUpsertRows}) {
        // Only the report upsert carries the `%1` column placeholder.
        const QString sql = upsert == kUpsertReports
                                ? QString::fromLatin1(upsert).arg(QLatin1StringView(kReportStageColumns))
                                : QString::fromLatin1(upsert);
        const PgResult r = pg.exec(sql, site);
        // Each upsert returns one row: column 0 is the rows inserted, and column 1 is the rows
        // updated.
        counts.added += r.number(0, 0);
        counts.changed += r.number(0, 1);
    }
    for (const char* mark : kMarkGone) {
        PgParams params = PgParams().add(input.siteId);
        // Only the statement that names `$2` gets a second parameter, because the server rejects a
        // bind with more parameters than the statement uses. `$2` is true only in a full run, so
        // tables missing from the file are marked gone only then.
        if (QByteArray(mark).contains("$2"))
            params.add(QByteArray(input.diffs ? "false" : "true"));
        // The count comes from each UPDATE's command tag.
        counts.gone += pg.exec(QString::fromLatin1(mark), params).affected();
    }
}

// `full_run` is true exactly when no diffs were given. The duration runs from the caller's
// `startedAtMs` to now, so it includes work done before the merge. `started_at` divides
// milliseconds by 1000, so 1500 becomes 1.5 seconds past the epoch.
void logRun(PgConnection& pg, const MergeInput& input, const MergeCounts& counts)
{
    pg.exec(QStringLiteral("INSERT INTO sync_runs (site_id, started_at, full_run, rows_sent, rows_new, rows_changed, "
                           "rows_gone, duration_ms, file_path) VALUES ($1, to_timestamp($2::float8 / 1000), $3, $4, "
                           "$5, $6, $7, $8, $9)"),
            PgParams()
                .add(input.siteId)
                .add(input.startedAtMs)
                .add(QByteArray(input.diffs ? "false" : "true"))
                .add(counts.sent)
                .add(counts.added)
                .add(counts.changed)
                .add(counts.gone)
                .add(QDateTime::currentMSecsSinceEpoch() - input.startedAtMs)
                .add(input.filePath));
}

// Sends an already built buffer as one COPY. An empty buffer sends nothing and leaves the staging
// table empty, which the mark statements then read as "nothing listed".
void copyAll(PgConnection& pg, const QString& sql, const QByteArray& lines)
{
    pg.copyIn(sql, [&, done = false](QByteArray& out) mutable {
        out = lines;
        // `std::exchange` returns the old flag: false on the first call (so the buffer is sent)
        // and true afterwards (so the stream ends).
        return !std::exchange(done, true);
    });
}

}  // namespace

// `createStaging` must come first, because every COPY and statement after it names those tables.
// The marks run only after both upserts, and the log runs last, inside the same transaction, so it
// commits or rolls back together with the data.
MergeCounts mergeSnapshot(PgConnection& pg, const MergeInput& input)
{
    const auto note = [&](const char* step) {
        if (input.step)
            input.step(step);
    };
    createStaging(pg);
    sqlite3* db = nullptr;
    // The guard is set up before the error check, so the handle is closed on the throwing path
    // too. `sqlite3_errmsg` reads the handle that open fills even when it fails.
    const int rc = sqlite3_open_v2(input.snapshotPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto close = qScopeGuard([&] { sqlite3_close_v2(db); });
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    SnapshotReader reader(db);

    // In a full run, every synced table is treated as sent whole. `diffs` refers either to the
    // caller's vector or to this local one, and the `TableCopy` pointers taken below point into
    // it.
    std::vector<TableDiff> whole;
    const std::vector<TableDiff>& diffs = input.diffs ? *input.diffs : whole;
    if (!input.diffs) {
        for (const TableShape& t : syncedTables(db))
            whole.push_back(TableDiff{t, true, false, {}, {}});
    }
    std::vector<TableCopy> reportTables, otherTables;
    QByteArray gone, wholeNames;
    qint64 toSend = 0;
    for (const TableDiff& d : diffs) {
        if (!d.vanished) {
            TableCopy c{&d.table, d.whole ? nullptr : &d.changedKeys};
            (d.table.name == kReports ? reportTables : otherTables).push_back(c);
        }
        // Whole, present tables count their rows in the snapshot. Every other table counts its
        // changed keys, which can exceed the rows actually sent when some keys find no row.
        toSend += d.whole && !d.vanished ? rowCount(db, d.table) : qint64(d.changedKeys.size());
        // Whole names include vanished tables. Such a table stages no rows, so the mark statements
        // then set every central row of it as gone.
        if (d.whole) {
            appendCopyText(wholeNames, d.table.name.toUtf8());
            wholeNames += '\n';
        }
        for (const StoredRow& key : d.goneKeys)
            appendGoneLine(gone, d.table.name, key);
    }
    MergeCounts counts;
    // `counts.sent` holds the earlier `copyRows` total, which makes progress cumulative. After
    // 5000 report rows, the 4096th other row reports 9096 of `toSend`.
    const auto sent = [&](qint64 n) {
        if (input.progress)
            input.progress(counts.sent + n, toSend);
    };
    counts.sent += copyRows(pg, reader, reportTables, true, sent);
    counts.sent += copyRows(pg, reader, otherTables, false, sent);
    // Both are copied even when empty, so the mark statements always find their staging tables.
    copyAll(pg, QStringLiteral("COPY stage_gone FROM STDIN"), gone);
    copyAll(pg, QStringLiteral("COPY stage_whole FROM STDIN"), wholeNames);
    // Looked up by key from the central tables, whose statistics may not know yet what this
    // transaction put in them (a first run): indexes keep each look-up one probe, whatever plan.
    // The staged sets are told small where they are (a diff), so the central side is probed by
    // its key instead of read whole; a whole file's rows are not analysed (it would cost more).
    pg.execScript(QStringLiteral("CREATE INDEX ON stage_reports (row_key); CREATE INDEX ON stage_rows (table_name, row_key);"
                                 "ANALYZE stage_gone, stage_whole") +
                  (input.diffs && toSend < 100000 ? QStringLiteral("; ANALYZE stage_reports, stage_rows") : QString()));
    // Named points between steps for the `step` hook. The data is staged but not yet merged.
    note("copied");
    mergeStaged(pg, input, counts);
    note("merged");
    logRun(pg, input, counts);
    return counts;
}

}  // namespace daylo::sync
