#!/bin/sh
# Runs a command against a throwaway PostgreSQL cluster: initdb in a temporary
# folder, a free port on 127.0.0.1, trust on loopback only; the cluster is stopped
# and removed afterwards whatever the command does. The command finds the server in
# YINGLOU_TEST_POSTGRESQL ("host=127.0.0.1 port=N user=yinglou").
#   scripts/postgresql-cluster.sh ctest -R '^core_'
set -e
PGBIN=${PGBIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
if [ ! -x "$PGBIN/initdb" ]; then
    echo "no PostgreSQL server binaries (install the postgresql package)" >&2
    exit 1
fi
TMP=$(mktemp -d /tmp/yinglou-pg.XXXXXX)
chmod 755 "$TMP"
# initdb refuses to run as root: the cluster then belongs to the postgres user.
if [ "$(id -u)" -eq 0 ]; then
    if id postgres >/dev/null 2>&1; then OWNER=postgres; else OWNER=nobody; fi
    chown "$OWNER" "$TMP"
    AS="runuser -u $OWNER --"
else
    AS=
fi
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
stop() {
    $AS "$PGBIN/pg_ctl" -D "$TMP/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$TMP"
}
trap stop EXIT INT TERM
$AS "$PGBIN/initdb" -D "$TMP/data" -U yinglou --auth=trust -E UTF8 --locale=C.UTF-8 >"$TMP/initdb.log" 2>&1 ||
    { cat "$TMP/initdb.log" >&2; exit 1; }
# A test cluster: nothing it holds needs to survive a power cut.
$AS "$PGBIN/pg_ctl" -D "$TMP/data" -l "$TMP/server.log" -w -o \
    "-c listen_addresses=127.0.0.1 -p $PORT -k $TMP -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { cat "$TMP/server.log" >&2; exit 1; }
export YINGLOU_TEST_POSTGRESQL="host=127.0.0.1 port=$PORT user=yinglou"
echo "PostgreSQL test cluster on 127.0.0.1:$PORT"
set +e
"$@"
status=$?
exit $status
