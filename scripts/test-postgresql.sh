#!/bin/sh
# Runs the core test programs with the store on a throwaway PostgreSQL cluster
# (scripts/postgresql-cluster.sh), from the build folder. Each test studio is a
# database of its own on that cluster.
set -e
cd "$(dirname "$0")/../build"
# Programs that test SQLite's files themselves (file marks, WAL, power cuts,
# backups and restores of the files, raw file access) and programs whose queries do
# not run on the server yet.
SQLITE_ONLY="
core_tst_store
core_tst_backups
core_tst_powercut
core_tst_crash
"
EXCLUDE=$(echo $SQLITE_ONLY | sed 's/ /|/g')
exec ../scripts/postgresql-cluster.sh env QT_QPA_PLATFORM=offscreen \
    ctest -j2 --output-on-failure -R '^core_' -E "^($EXCLUDE)\$"
