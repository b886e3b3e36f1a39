/*
 * Holds the process-wide logged-in operator and answers rights checks by reading that operator's
 * row afresh on each call. A column not known to isRightColumn is refused before any query, and a
 * missing row or database error counts as no right.
 */
#include "core/access/CurrentOperator.h"

#include "core/access/RightColumns.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

studio::access::OperatorIdentity CurrentOperator;

namespace studio::access {

bool HasRight(const QSqlDatabase& db, const QString& czybh, const QString& column) {
    if (!isRightColumn(column)) return false;
    try {
        QSqlQuery q = sql::exec(db, QStringLiteral("select * from czydmb where czybh=:cctv"),
                                {{QStringLiteral(":cctv"), czybh}});
        if (!q.next()) return false;
        // Any nonzero value in the column means the right is held.
        return q.value(column).toInt() != 0;
    } catch (const DbError&) {
        return false;
    }
}

bool HasRight(const QString& column) {
    return HasRight(store::mainDb(), CurrentOperator.czybh, column);
}

}  // namespace studio::access
