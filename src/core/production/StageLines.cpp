#include "core/production/StageLines.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlRecord>
#include <algorithm>

namespace studio::production {
namespace {

QString tableOf(const StageLine& l) {
    return l.package ? QStringLiteral("txzengjia1") : QStringLiteral("txzengjia3");
}

QList<StageLine> linesOf(const QSqlDatabase& db, bool package, const QString& key) {
    const QString statement =
        package ? QStringLiteral(
                      "select l.id, l.zspid1, l.kehuname, l.shuliang, l.houqi, l.houqidate, "
                      "l.houqiren, l.qjf, l.date1, "
                      "coalesce((select bz = 0 from shangpin where spid = l.zspid1 limit 1), 0) "
                      "from txzengjia1 l where l.kehuid1 = :k order by l.id")
                : QStringLiteral(
                      "select l.id, l.zspid3, l.kehuname, l.shuliang, l.houqi, l.houqidate, "
                      "l.houqiren, l.qjf, l.date1, "
                      "coalesce((select bz = 0 from shangpin where spid = l.zspid3 limit 1), 0) "
                      "from txzengjia3 l where l.kehuid3 = :k order by l.id");
    QSqlQuery q = sql::exec(db, statement, {{QStringLiteral(":k"), key}});
    QList<StageLine> lines;
    while (q.next()) {
        StageLine l;
        l.id = q.value(0).toLongLong();
        l.package = package;
        l.spid = q.value(1).toString();
        l.name = q.value(2).toString();
        l.quantity = q.value(3).toString();
        l.finished = q.value(4).toInt() != 0;
        l.finishedOn = dates::toText(dates::fromText(q.value(5).toString()));
        l.finishedBy = q.value(6).toString();
        l.collected = q.value(7).toInt() != 0;
        l.collectedOn = dates::toText(dates::fromText(q.value(8).toString()));
        l.serviceGoods = q.value(9).toInt() != 0;
        lines.append(l);
    }
    return lines;
}

// Lines are updated by row; a line another window has since rewritten (new row
// numbers) is not silently skipped: the whole save fails and is rolled back.
void updateLine(const QSqlDatabase& db, const QString& statement, const sql::Binds& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    if (q.numRowsAffected() != 1) throw DbError(statement, QStringLiteral("stale goods lines"));
}

}  // namespace

QList<StageLine> stageLines(const QSqlDatabase& db, qint64 kehuid) {
    const QString key = QString::number(kehuid);
    return linesOf(db, true, key) + linesOf(db, false, key);
}

Status toggleFinished(StageLine& line, const QDate& today) {
    if (line.finished && line.collected)
        return Status::failure(QStringLiteral("该商品已经被客户取走，不能取消“已完成”！"));
    line.finished = !line.finished;
    if (line.finished) {
        if (line.finishedOn.isEmpty()) line.finishedOn = dates::toText(today);
    } else {
        line.finishedOn.clear();
        line.finishedBy.clear();
    }
    return Status::success();
}

void saveProduction(const QSqlDatabase& db, const QList<StageLine>& lines) {
    Transaction tx(db);
    for (const StageLine& l : lines) {
        updateLine(db,
                   QStringLiteral("update %1 set houqi=:h, houqidate=:d, houqiren=:r where id=:id")
                       .arg(tableOf(l)),
                   {{QStringLiteral(":h"), l.finished ? 1 : 0},
                    {QStringLiteral(":d"), dates::dateOrNull(l.finishedOn)},
                    {QStringLiteral(":r"), l.finishedBy},
                    {QStringLiteral(":id"), l.id}});
    }
    tx.commit();
}

QList<UnfinishedItem> unfinishedItems(const QSqlDatabase& db) {
    QList<UnfinishedItem> items;
    for (const bool package : {true, false}) {
        const QString table = package ? QStringLiteral("txzengjia1") : QStringLiteral("txzengjia3");
        const QString key = package ? QStringLiteral("kehuid1") : QStringLiteral("kehuid3");
        // Lines belong to their order by number; a card's other orders do not matter.
        QSqlQuery q = sql::exec(
            db, QStringLiteral(
                    "select d.member, l.%2, d.name, d.namev, d.qujiandate, l.kehuname, l.shuliang "
                    "from %1 l join dingdan d on l.%2 = cast(d.kehuid as text) "
                    "where l.houqi = 0 and d.xpend = 1 and d.qjend = 0 order by d.kehuid, l.id")
                    .arg(table, key));
        while (q.next()) {
            items.append({package, q.value(0).toString(), q.value(1).toString(),
                          q.value(2).toString(), q.value(3).toString(),
                          dates::toText(dates::fromText(q.value(4).toString())),
                          q.value(5).toString(), q.value(6).toString()});
        }
    }
    return items;
}

Status toggleCollected(StageLine& line, const QDate& today) {
    if (!line.finished) return Status::failure(QStringLiteral("只有制作完成了的件才能取走！"));
    line.collected = !line.collected;
    if (line.collected && line.collectedOn.isEmpty()) line.collectedOn = dates::toText(today);
    return Status::success();
}

Status savePickup(const QSqlDatabase& db, qint64 kehuid, const QList<StageLine>& lines,
                  const QString& employee, bool* closed) {
    if (closed) *closed = false;
    if (employee.trimmed().isEmpty()) return Status::failure(QStringLiteral("取件门市不能为空！"));
    for (const StageLine& l : lines) {
        if (l.collected && !l.finished)
            return Status::failure(QStringLiteral("只有制作完成了的件才能取走！"));
    }
    Transaction tx(db);
    sql::exec(db, QStringLiteral("update dingdan set qujianfuzeren=:who where kehuid=:k"),
              {{QStringLiteral(":who"), employee}, {QStringLiteral(":k"), kehuid}});
    for (const StageLine& l : lines) {
        updateLine(db,
                   QStringLiteral("update %1 set qjf=:q, date1=:d where id=:id").arg(tableOf(l)),
                   {{QStringLiteral(":q"), l.collected ? 1 : 0},
                    {QStringLiteral(":d"), dates::dateOrNull(l.collectedOn)},
                    {QStringLiteral(":id"), l.id}});
    }
    const QString key = QString::number(kehuid);
    sql::exec(db,
              QStringLiteral("update txzengjia1 set pdf=1 where kehuid1=:k and qjf=1 and zspid1 in "
                             "(select spid from shangpin where bz=0)"),
              {{QStringLiteral(":k"), key}});
    sql::exec(db,
              QStringLiteral("update txzengjia3 set pdf=1 where kehuid3=:k and qjf=1 and zspid3 in "
                             "(select spid from shangpin where bz=0)"),
              {{QStringLiteral(":k"), key}});
    const int open =
        sql::scalar(
            db,
            QStringLiteral("select (select count(*) from txzengjia1 where kehuid1=:k and qjf=0) + "
                           "(select count(*) from txzengjia3 where kehuid3=:k and qjf=0)"),
            {{QStringLiteral(":k"), key}})
            .toInt();
    if (open == 0) {
        sql::exec(db, QStringLiteral("update dingdan set qjend=1 where kehuid=:k"),
                  {{QStringLiteral(":k"), kehuid}});
        if (closed) *closed = true;
    }
    tx.commit();
    return Status::success();
}

bool arrearsOutstanding(const QString& qiankuan) {
    const auto value = Money::tryParse(qiankuan);
    return value.has_value() && value->cents() > 0;
}

bool hasSatisfactionSurvey(const QSqlDatabase& db, qint64 kehuid) {
    if (!db.record(QStringLiteral("manyidu")).contains(QStringLiteral("kehuid"))) return false;
    return sql::scalar(db, QStringLiteral("select count(*) from manyidu where kehuid=:k"),
                       {{QStringLiteral(":k"), QString::number(kehuid)}})
               .toInt() > 0;
}

QList<orders::OrderRow> overduePickups(const QSqlDatabase& db, const QDate& today,
                                       const QString& branch) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select kehuid, member, sgid, name, namev, qujiandate, "
                                           "npostb, vpostb, tel, vtel, addr, nwork, taoxiname, "
                                           "fuzeren, er from dingdan where qjend=0 and "
                                           "qujiandate < :t1 and qujiandate <> '' "
                                           "and gsid=:gsid order by qujiandate, kehuid"),
                            {{QStringLiteral(":t1"), dates::toText(today.addDays(1))},
                             {QStringLiteral(":gsid"), branch}});
    return orders::readOrderRows(q);
}

int fillUncollectedSheet(const QSqlDatabase& db, qint64 kehuid) {
    const QString key = QString::number(kehuid);
    Transaction tx(db);
    sql::exec(db, QStringLiteral("delete from center"));
    QList<QStringList> package, added;
    QSqlQuery p = sql::exec(
        db,
        QStringLiteral(
            "select zspid1, shuliang from txzengjia1 where kehuid1=:a and qjf=0 order by id"),
        {{QStringLiteral(":a"), key}});
    while (p.next()) package.append({p.value(0).toString(), p.value(1).toString()});
    QSqlQuery a = sql::exec(db,
                            QStringLiteral("select zspid3, jiage, kehuname, shuliang from "
                                           "txzengjia3 where kehuid3=:b and qjf=0 order by id"),
                            {{QStringLiteral(":b"), key}});
    while (a.next())
        added.append({a.value(0).toString(), a.value(1).toString(), a.value(2).toString(),
                      a.value(3).toString()});
    const int rows = std::max(package.size(), added.size());
    for (int i = 0; i < rows; ++i) {
        const QStringList pk = i < package.size() ? package[i] : QStringList{QString(), QString()};
        const QStringList ad =
            i < added.size() ? added[i] : QStringList{QString(), QString(), QString(), QString()};
        auto text = [](const QString& s, bool has) { return has ? QVariant(s) : QVariant(); };
        const bool hasP = i < package.size(), hasA = i < added.size();
        sql::exec(db,
                  QStringLiteral("insert into center (spid1, sl1, spid3, jiage, spname, sl3) "
                                 "values (:s1, :l1, :s3, :j, :n, :l3)"),
                  {{QStringLiteral(":s1"), text(pk[0], hasP)},
                   {QStringLiteral(":l1"), text(pk[1], hasP)},
                   {QStringLiteral(":s3"), text(ad[0], hasA)},
                   {QStringLiteral(":j"), text(ad[1], hasA)},
                   {QStringLiteral(":n"), text(ad[2], hasA)},
                   {QStringLiteral(":l3"), text(ad[3], hasA)}});
    }
    tx.commit();
    return rows;
}

}  // namespace studio::production
