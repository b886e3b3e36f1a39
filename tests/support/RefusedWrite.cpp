#include "support/RefusedWrite.h"

#include "core/store/Engine.h"
#include "core/store/Sql.h"

namespace studio::test {

void refuseWrites(const QSqlDatabase& db, const QString& name, const QString& event,
                  const QString& table, const QString& condition, const QString& message) {
    // The message is a test's own constant, never typed text.
    if (!store::isPostgresql(db)) {
        sql::exec(db,
                  QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT "
                                 "RAISE(ABORT, '%5'); END")
                      .arg(name, event, table,
                           condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                           message));
        return;
    }
    sql::exec(db, QStringLiteral("CREATE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$f$ BEGIN RAISE EXCEPTION '%2'; END $f$")
                      .arg(name, message));
    sql::exec(
        db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE "
                           "FUNCTION %1_fn()")
                .arg(name, event, table,
                     condition.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condition)));
}

}  // namespace studio::test
