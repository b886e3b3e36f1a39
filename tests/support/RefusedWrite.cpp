/*
 * Installs triggers that make a test table reject writes. It uses SQLite or PostgreSQL syntax
 * depending on db's engine. Names, events, conditions and messages are pasted into the SQL as
 * text, which is why callers pass their own constants. refuseWrites fails the statement itself,
 * while refuseCommits lets every statement through and fails the transaction at commit.
 */
#include "support/RefusedWrite.h"

#include "core/store/Engine.h"
#include "core/store/Sql.h"

namespace studio::test {

void refuseWrites(const QSqlDatabase& db, const QString& name, const QString& event,
                  const QString& table, const QString& condition, const QString& message) {
    // The message is a test's own constant, never typed text.
    if (!store::isPostgresql(db)) {
        // For example, name t1, event INSERT, table t, condition new.x > 0 and the default message
        // give CREATE TRIGGER t1 BEFORE INSERT ON t WHEN new.x > 0 BEGIN SELECT RAISE(ABORT, 'disk
        // full'); END.
        sql::exec(db,
                  QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT "
                                 "RAISE(ABORT, '%5'); END")
                      .arg(name, event, table,
                           condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                           message));
        return;
    }
    // PostgreSQL triggers run a function, so one named name_fn is made first. The trigger is per
    // row and takes its condition in parentheses.
    sql::exec(db, QStringLiteral("CREATE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$f$ BEGIN RAISE EXCEPTION '%2'; END $f$")
                      .arg(name, message));
    sql::exec(
        db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE "
                           "FUNCTION %1_fn()")
                .arg(name, event, table,
                     condition.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condition)));
}

void refuseCommits(const QSqlDatabase& db, const QString& name, const QString& table) {
    if (!store::isPostgresql(db)) {
        // A foreign key checked at the commit, broken by a row each write adds.
        sql::exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        sql::exec(db, QStringLiteral("create table %1_parent (id integer primary key)").arg(name));
        sql::exec(db, QStringLiteral("create table %1_child (p integer references %1_parent(id) "
                                     "deferrable initially deferred)")
                          .arg(name));
        // Each trigger inserts a child row pointing at parent 1, which never exists. The deferred
        // key is checked at commit, so that commit fails after every statement has succeeded.
        for (const char* event : {"insert", "update", "delete"})
            sql::exec(db, QStringLiteral("create trigger %1_%2 after %2 on %3 begin insert into "
                                         "%1_child values (1); end")
                              .arg(name, QString::fromLatin1(event), table));
        return;
    }
    sql::exec(db, QStringLiteral("CREATE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$f$ BEGIN RAISE EXCEPTION 'refused at commit'; END $f$")
                      .arg(name));
    // A deferrable constraint trigger runs at commit, so the exception surfaces there.
    sql::exec(db, QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON "
                                 "%2 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
                                 "%1_fn()")
                      .arg(name, table));
}

}  // namespace studio::test
