#!/usr/bin/env bash
# sync_bench.sh [REPORTS]: times daylo-db sync against a throwaway PostgreSQL server, on a file
# of REPORTS reports (1000000) made by daylo-db bulk. Prints the table of bench/README.md and
# the summary lines. Run from the source folder after ./test (or a build of daylo-db).
# The floor of the first full sync is psql's \copy of the same rows (sqlite3's CSV of the
# 21 columns) into a table of the same columns.
set -eu
reports=${1:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
db=$root/build/bin/daylo-db
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
work=$(mktemp -d)
chmod 755 "$work"
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
pid=
cleanup() { [ -n "$pid" ] && kill -QUIT "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
[ "$(id -u)" -eq 0 ] && chown postgres: "$work"
as_pg "$bin/initdb" -D "$work/data" -U postgres --encoding=UTF8 --locale=C --no-sync >/dev/null
as_pg "$bin/pg_ctl" -D "$work/data" -w -l "$work/data/server.log" \
  -o "-c listen_addresses= -k $work/data -c log_min_duration_statement=${DAYLO_BENCH_LOG_MS:--1}" start >/dev/null
pid=$(head -1 "$work/data/postmaster.pid")
conn="host=$work/data port=5432 dbname=postgres user=postgres"
file=$work/site.sqlite
"$db" bulk --reports "$reports" --until 2026-12-01 "$file" >/dev/null
"$db" sync-setup --to "$conn" --site bench >/dev/null
ms() { date +%s%3N; }

# The floor: the same rows, as CSV, through psql's \copy.
psql "$conn" -qc "CREATE TABLE floor (dialy_id bigint, user_id text, work_date text, starttime text, endtime text,
  wdata1 text, wdata2 text, wdata3 text, w_tanka text, rtime text, atime text, ztime text, ntime text, mtime text,
  ktime text, daykind text, r_tanka text, z_tanka text, n_tanka text, m_tanka text, notes text)"
t0=$(ms)
sqlite3 -csv "$file" "SELECT * FROM workdialy" | psql "$conn" -qc "\\copy floor FROM STDIN CSV"
floor=$(( $(ms) - t0 ))

t0=$(ms)
"$db" sync --to "$conn" --site bench --state "$work/state" "$file" >/dev/null
full=$(( $(ms) - t0 ))

t0=$(ms)
"$db" sync --to "$conn" --site bench --state "$work/state" "$file" >/dev/null
unchanged=$(( $(ms) - t0 ))

sqlite3 "$file" "UPDATE workdialy SET notes = 'changed' WHERE dialy_id IN (SELECT dialy_id FROM workdialy ORDER BY random() LIMIT 200);
  DELETE FROM workdialy WHERE dialy_id IN (SELECT dialy_id FROM workdialy ORDER BY random() LIMIT 50);
  INSERT INTO workdialy (dialy_id, user_id, work_date, notes)
    SELECT (SELECT max(dialy_id) FROM workdialy) + value, '001', '2026/11/30', 'new'
      FROM generate_series(1, 50);"
t0=$(ms)
"$db" sync --to "$conn" --site bench --state "$work/state" "$file" >/dev/null
changes=$(( $(ms) - t0 ))

printf '| %-38s | %10s |\n' "sync of $reports reports" "ms"
printf '| %-38s | %10s |\n' "psql \\copy of the same rows (floor)" "$floor"
printf '| %-38s | %10s |\n' "first full sync" "$full"
printf '| %-38s | %10s |\n' "run with nothing changed" "$unchanged"
printf '| %-38s | %10s |\n' "run after 300 changes" "$changes"
echo "reports: $reports"
awk -v f="$full" -v l="$floor" 'BEGIN { printf "sync-full-ratio: %.2f\n", f / l }'
echo "sync-unchanged-ms: $unchanged"
echo "sync-300-changes-ms: $changes"
[ -n "${DAYLO_BENCH_LOG_MS:-}" ] && grep -a "duration" "$work/data/server.log" | cut -c1-200
exit 0
