#!/bin/sh
# bench_operations on a studio's SQLite folder and on a copy of it on PostgreSQL over
# loopback, side by side with the ratio of the two. Runs its own throwaway cluster:
#   bench/compare-engines.sh BUILD_DIR STUDIO_DIR [repetitions]
set -e
[ $# -ge 2 ] || { echo "usage: $0 BUILD_DIR STUDIO_DIR [repetitions]" >&2; exit 1; }
BUILD=$(cd "$1" && pwd)
STUDIO=$(cd "$2" && pwd)
REPS=${3:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
if [ -z "$YINGLOU_TEST_POSTGRESQL" ]; then
    exec "$HERE/../scripts/postgresql-cluster.sh" "$0" "$BUILD" "$STUDIO" "$REPS"
fi
PORT=$(echo "$YINGLOU_TEST_POSTGRESQL" | sed 's/.*port=\([0-9]*\).*/\1/')
WORK=$(mktemp -d /tmp/yinglou-bench.XXXXXX)
# A database of its own on the server, gone afterwards (the server may be one kept
# for other work).
DB=bench_$$
trap 'rm -rf "$WORK"; psql -q -h 127.0.0.1 -p "$PORT" -U yinglou -d postgres -c "drop database if exists $DB" >/dev/null 2>&1' EXIT
# The copy works on a copy of the folder: the studio itself stays on SQLite.
cp -r "$STUDIO" "$WORK/server"
psql -q -h 127.0.0.1 -p "$PORT" -U yinglou -d postgres -c "create database $DB"
"$BUILD/bin/yinglou" --copy-to-postgresql --pg-port "$PORT" --pg-database "$DB" \
    --pg-user yinglou --data-dir "$WORK/server" >/dev/null
"$BUILD/bin/bench_operations" "$STUDIO" "$REPS" >"$WORK/sqlite.txt"
"$BUILD/bin/bench_operations" "$WORK/server" "$REPS" >"$WORK/server.txt"
head -n 2 "$WORK/sqlite.txt"
echo
# Rows are "name  program-ms  baseline-ms  ratio", maybe followed by a remark ("<- target
# missed", "(baseline refused: …)"); a name may be longer than its column. Both runs
# list the rows in one order; the program's time is compared, whatever the baseline did.
awk 'function parse(line,   n, f, i, name) {
         sub(/  (<-|\().*$/, "", line)
         n = split(line, f, " ")
         if (n < 4 || f[n-2] !~ /^([0-9.]+|-)$/ || f[n-1] !~ /^([0-9.]+|-)$/) return ""
         name = f[1]
         for (i = 2; i <= n - 3; ++i) name = name " " f[i]
         ms = f[n-2]
         return name
     }
     NR == FNR { k = parse($0); if (k != "" && ms != "-") lite[k] = ms; next }
     FNR == 1 { printf "%-40s %10s %10s %8s\n", "operation", "sqlite ms", "server ms", "ratio" }
     {
         k = parse($0)
         if (k == "" || !(k in lite)) next
         if (ms == "-") { printf "%-40s %10.3f %10s %8s  (refused on the server)\n", k, lite[k], "-", "-"; next }
         printf "%-40s %10.3f %10.3f %7.2fx%s\n", k, lite[k], ms,
             (lite[k] > 0 ? ms / lite[k] : 0), (ms >= 50 ? "  <- over 50 ms" : "")
     }' "$WORK/sqlite.txt" "$WORK/server.txt"
