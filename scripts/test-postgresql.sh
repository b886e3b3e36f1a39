#!/bin/sh
# Runs the core test programs with the store on a throwaway PostgreSQL cluster
# (scripts/postgresql-cluster.sh), from the build folder. Each test studio is a
# database of its own on that cluster.
set -e
cd "$(dirname "$0")/../build"
# The programs known to pass on the server. The others test SQLite's files
# themselves (tst_store, tst_backups, tst_powercut, tst_crash, tst_maintenance) or
# still use queries and fixtures only SQLite reads; they join this list as they pass.
ON_SERVER="
core_tst_sql_functions
core_tst_payments
core_tst_catalogue
core_tst_catalogue_export
core_tst_goodslines
core_tst_photo_store
core_tst_reminders
core_tst_sideservices
core_tst_money
core_tst_lunar
"
INCLUDE=$(echo $ON_SERVER | sed 's/ /|/g')
exec ../scripts/postgresql-cluster.sh env QT_QPA_PLATFORM=offscreen \
    ctest -j2 --output-on-failure -R "^($INCLUDE)\$"
