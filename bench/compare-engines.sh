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
trap 'rm -rf "$WORK"' EXIT
# The copy works on a copy of the folder: the studio itself stays on SQLite.
cp -r "$STUDIO" "$WORK/server"
psql -q -h 127.0.0.1 -p "$PORT" -U yinglou -d postgres -c "create database bench"
"$BUILD/bin/yinglou" --copy-to-postgresql --pg-port "$PORT" --pg-database bench \
    --pg-user yinglou --data-dir "$WORK/server" >/dev/null
"$BUILD/bin/bench_operations" "$STUDIO" "$REPS" >"$WORK/sqlite.txt"
"$BUILD/bin/bench_operations" "$WORK/server" "$REPS" >"$WORK/server.txt"
head -n 2 "$WORK/sqlite.txt"
echo
# Rows are "name (34 columns)  program-ms  baseline-ms  ratio"; both runs list them in
# one order.
awk 'function ms(line,   f) { split(substr(line, 35), f, " "); return f[1] }
     NR == FNR { if ($0 ~ /[0-9]x( |$)/) lite[substr($0, 1, 34)] = ms($0); next }
     FNR == 1 { printf "%-34s %12s %12s %8s\n", "operation", "sqlite ms", "server ms", "ratio" }
     $0 ~ /[0-9]x( |$)/ {
         name = substr($0, 1, 34); t = ms($0)
         if (name in lite) printf "%-34s %12.3f %12.3f %7.2fx%s\n", name, lite[name], t,
             (lite[name] > 0 ? t / lite[name] : 0), (t >= 50 ? "  <- over 50 ms" : "")
     }' "$WORK/sqlite.txt" "$WORK/server.txt"
