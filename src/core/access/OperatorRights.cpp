/*
 * Backs the rights editor: lists the operators it may edit, reads one operator's right columns
 * into a column-to-flag map and writes such a map back. editorColumns fixes the set and order of
 * columns once from rightBoxes, and both readRights and storeRights go only through that list, so
 * a key outside it never reaches the SQL text.
 */
#include "core/access/OperatorRights.h"

#include "core/access/Operators.h"
#include "core/access/RightColumns.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::access {

const QStringList& editorColumns() {
    // Built once on first use; boxes sharing a column add it only once, at its first position.
    static const QStringList columns = [] {
        QStringList list;
        for (const RightBox& box : rightBoxes()) {
            const QString c = QString::fromLatin1(box.column);
            if (!list.contains(c)) list << c;
        }
        return list;
    }();
    return columns;
}

QList<OperatorChoice> editableOperators(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select czybh, name from czydmb where czybh<>:super order by rowid"),
        {{QStringLiteral(":super"), superUserNumber()}});
    QList<OperatorChoice> list;
    while (q.next()) list.append({q.value(0).toString(), q.value(1).toString()});
    return list;
}

RightValues readRights(const QSqlDatabase& db, const QString& czybh) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select * from czydmb where czybh=:cctv"),
                            {{QStringLiteral(":cctv"), czybh}});
    const bool found = q.next();
    RightValues values;
    // When the row is missing, found is false and every column reads false.
    for (const QString& c : editorColumns()) values.insert(c, found && q.value(c).toInt() != 0);
    return values;
}

void storeRights(const QSqlDatabase& db, const QString& czybh, const RightValues& values) {
    QStringList assignments;
    sql::Binds binds{{QStringLiteral(":czybh"), czybh}};
    // Column names come from the program's own list; only values are bound.
    for (const QString& c : editorColumns()) {
        const auto it = values.constFind(c);
        // Columns absent from values keep their stored value.
        if (it == values.constEnd()) continue;
        assignments << QStringLiteral("%1=:%1").arg(c);
        binds.push_back({u':' + c, sql::boolValue(it.value())});
    }
    // With no known key there is nothing to set, so no statement runs.
    if (assignments.isEmpty()) return;
    // For values {a: true} the statement becomes "update czydmb set a=:a where czybh=:czybh".
    sql::exec(db,
              QStringLiteral("update czydmb set %1 where czybh=:czybh").arg(assignments.join(u',')),
              binds);
}

}  // namespace studio::access
