#!/bin/sh
# Runs the core test programs with the store on a throwaway PostgreSQL cluster
# (scripts/postgresql-cluster.sh), from the build folder. Each test studio is a
# database of its own on that cluster.
set -e
cd "$(dirname "$0")/../build"
# The programs that pass on the server. Off the list, as they test SQLite's files
# themselves: tst_store, tst_backups, tst_powercut, tst_crash, tst_maintenance
# (backups, compacting, clearing through attached files), tst_hostile_input (file
# checks), tst_access (the password bytes of the database file), tst_audit (edits
# the file with the standard sqlite3 shell). The window programs on the list are
# those whose own fixtures read on both engines; the others' fixtures use SQLite's
# trigger bodies, date('now') or group_concat with a separator, or test the file
# tools, which a server studio refuses.
ON_SERVER="
core_tst_sql_functions
core_tst_server_copy
core_tst_concurrency
core_tst_payments
core_tst_booking
core_tst_workflow
core_tst_shooting_stage
core_tst_staff
core_tst_stages
core_tst_stages_prints
core_tst_stages_endtoend
core_tst_customer_query
core_tst_catalogue
core_tst_catalogue_export
core_tst_goodslines
core_tst_photo_store
core_tst_reminders
core_tst_sideservices
core_tst_money
core_tst_lunar
core_tst_stock
core_tst_shoot
core_tst_customer_import
core_tst_bookingprint
core_tst_catalogue_staff
core_tst_customer_care
core_tst_finance
core_tst_order_records
core_tst_reports
ui_tst_booking_customer
ui_tst_booking_print
ui_tst_catalogue_windows
ui_tst_customer_windows
ui_tst_finance_windows
ui_tst_goodslines_editor
ui_tst_import_window
ui_tst_order_records_windows
ui_tst_photo_windows
ui_tst_reportpreview
ui_tst_shooting_window
ui_tst_staff_windows
"
INCLUDE=$(echo $ON_SERVER | sed 's/ /|/g')
exec ../scripts/postgresql-cluster.sh env QT_QPA_PLATFORM=offscreen \
    ctest -j2 --output-on-failure -R "^($INCLUDE)\$"
