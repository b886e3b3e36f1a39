/*
 * Reads and writes the zhiwei table, where each row is a position with the discount and gift
 * rights an operator in it starts with. Reads turn rows into Position values through fromQuery.
 * savePosition validates the name and the discount, refuses a name another row already holds, then
 * inserts or updates depending on the id.
 */
#include "core/access/Positions.h"

#include "core/access/Operators.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::access {
namespace {

constexpr int kNameWidth = 20;

Position fromQuery(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toInt() != 0};
}

}  // namespace

QList<Position> listPositions(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select id, zhiwei, dazhe, zengjiasp from zhiwei order by id"));
    QList<Position> list;
    while (q.next()) list.append(fromQuery(q));
    return list;
}

std::optional<Position> positionNamed(const QSqlDatabase& db, const QString& zhiwei) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select id, zhiwei, dazhe, zengjiasp from zhiwei where zhiwei=:z order by id"),
        {{QStringLiteral(":z"), zhiwei}});
    // If several rows share the name, the one with the lowest id is returned.
    if (!q.next()) return std::nullopt;
    return fromQuery(q);
}

Status savePosition(const QSqlDatabase& db, Position& p) {
    if (p.zhiwei.trimmed().isEmpty()) return Status::failure(QStringLiteral("请填写职位名称！"));
    // size() counts UTF-16 units, so 20 Chinese characters pass and 21 do not.
    if (p.zhiwei.size() > kNameWidth)
        return Status::failure(QStringLiteral("职位名称不能超过20个字！"));
    if (Status s = checkDiscount(p.dazhe); !s) return s;
    // The operator window finds a position's rights by its name.
    const int sameName =
        sql::scalar(db, QStringLiteral("select count(*) from zhiwei where zhiwei=:z and id<>:id"),
                    {{QStringLiteral(":z"), p.zhiwei}, {QStringLiteral(":id"), p.id}})
            .toInt();
    // id<>:id leaves the position itself out, so re-saving an unchanged name passes. A new row has
    // id 0 and is compared with every stored row.
    if (sameName > 0)
        return Status::failure(QStringLiteral("职位“%1”已经有了，请换一个名称！").arg(p.zhiwei));
    const sql::Binds binds{{QStringLiteral(":z"), p.zhiwei},
                           {QStringLiteral(":d"), p.dazhe.trimmed()},
                           {QStringLiteral(":g"), sql::boolValue(p.zengjiasp)},
                           {QStringLiteral(":id"), p.id}};
    // The insert binds only the first three values. The new key is written back into p, so a
    // second save updates the row instead of inserting it again.
    if (p.id == 0) {
        p.id = sql::insert(
            db, QStringLiteral("insert into zhiwei (zhiwei, dazhe, zengjiasp) values (:z, :d, :g)"),
            {binds[0], binds[1], binds[2]});
    } else {
        sql::exec(
            db, QStringLiteral("update zhiwei set zhiwei=:z, dazhe=:d, zengjiasp=:g where id=:id"),
            binds);
    }
    // The caller's copy now matches the trimmed discount that was stored; the name is stored
    // untrimmed.
    p.dazhe = p.dazhe.trimmed();
    return Status::success();
}

void deletePosition(const QSqlDatabase& db, qint64 id) {
    sql::exec(db, QStringLiteral("delete from zhiwei where id=:id"), {{QStringLiteral(":id"), id}});
}

}  // namespace studio::access
