/*
 * Reads and saves the production and pickup marks of an order's goods lines. These are kept in
 * txzengjia1 (package lines, keyed by kehuid1) and txzengjia3 (added lines, keyed by kehuid3).
 * stageLines loads both tables, and toggleFinished and toggleCollected change one line in memory.
 * saveProduction and savePickup then compare each draft line with the same line in read and write
 * only the changed ones. They also add those lines to the audit trail and return the new order
 * version, all in one transaction that starts with a version check. The remaining functions report
 * across orders: unfinished lines, overdue pickups, and one order's uncollected lines laid out for
 * printing.
 */
#include "core/production/StageLines.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QJsonArray>
#include <QSqlRecord>
#include <algorithm>

namespace studio::production {
namespace {

// The flag picks the table; every statement pairs txzengjia1 with kehuid1 and txzengjia3 with
// kehuid3.
QString tableOf(const StageLine& l) {
    return l.package ? QStringLiteral("txzengjia1") : QStringLiteral("txzengjia3");
}

// The last column is 1 when the line's goods has a shangpin row with bz 0. It is 0 when bz is not
// 0 or when no shangpin row exists.
QList<StageLine> linesOf(const QSqlDatabase& db, bool package, const QString& key) {
    const QString statement =
        package ? QStringLiteral(
                      "select l.id, l.zspid1, l.kehuname, l.shuliang, l.houqi, l.houqidate, "
                      "l.houqiren, l.qjf, l.date1, "
                      "coalesce((select case when bz = 0 then 1 else 0 end from shangpin where "
                      "spid = l.zspid1 "
                      "limit 1), 0) "
                      "from txzengjia1 l where l.kehuid1 = :k order by l.id")
                : QStringLiteral(
                      "select l.id, l.zspid3, l.kehuname, l.shuliang, l.houqi, l.houqidate, "
                      "l.houqiren, l.qjf, l.date1, "
                      "coalesce((select case when bz = 0 then 1 else 0 end from shangpin where "
                      "spid = l.zspid3 "
                      "limit 1), 0) "
                      "from txzengjia3 l where l.kehuid3 = :k order by l.id");
    // key is the order number as text, the form that kehuid1 and kehuid3 are compared with here.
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
        // Dates pass through dates::fromText and dates::toText, so the draft holds them in one
        // text form.
        l.finishedOn = dates::toText(dates::fromText(q.value(5).toString()));
        l.finishedBy = q.value(6).toString();
        l.collected = q.value(7).toInt() != 0;
        l.collectedOn = dates::toText(dates::fromText(q.value(8).toString()));
        l.serviceGoods = q.value(9).toInt() != 0;
        lines.append(l);
    }
    return lines;
}

// Lines are updated by row; a line that is no longer the order's fails the whole save.
void updateLine(const QSqlDatabase& db, const QString& statement, const sql::Binds& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    // Exactly one row must change. The where clause also names the order, so a line that was
    // deleted or moved to another order matches none, and the throw means the caller's commit is
    // never reached.
    if (q.numRowsAffected() != 1) throw DbError(statement, QStringLiteral("stale goods lines"));
}

// The line as read, when the draft has it.
const StageLine* readLine(const QList<StageLine>& read, const StageLine& line) {
    // Both id and table must match, since the two tables number their rows independently.
    for (const StageLine& r : read)
        if (r.id == line.id && r.package == line.package) return &r;
    return nullptr;
}

// A line as the trail shows it: which line, and its production or pickup marks.
QJsonObject productionJson(const StageLine& l) {
    return {{QStringLiteral("spid"), l.spid},
            {QStringLiteral("houqi"), l.finished ? 1 : 0},
            {QStringLiteral("houqidate"), l.finishedOn},
            {QStringLiteral("houqiren"), l.finishedBy}};
}

QJsonObject pickupJson(const StageLine& l) {
    return {{QStringLiteral("spid"), l.spid},
            {QStringLiteral("qjf"), l.collected ? 1 : 0},
            {QStringLiteral("date1"), l.collectedOn}};
}

QString closedOrderRefusal() {
    return QStringLiteral("该定单已经取件完成，已取走的件不能再改！");
}

}  // namespace

QList<StageLine> stageLines(const QSqlDatabase& db, qint64 kehuid) {
    const QString key = QString::number(kehuid);
    // Package lines come first, then added lines, each in id order.
    return linesOf(db, true, key) + linesOf(db, false, key);
}

Status toggleFinished(StageLine& line, const QDate& today) {
    // A collected line cannot lose its finished mark; every other combination may be toggled.
    if (line.finished && line.collected)
        return Status::failure(QStringLiteral("该商品已经被客户取走，不能取消“已完成”！"));
    line.finished = !line.finished;
    if (line.finished) {
        // Finishing again keeps an earlier date; unfinishing clears both the date and the worker.
        if (line.finishedOn.isEmpty()) line.finishedOn = dates::toText(today);
    } else {
        line.finishedOn.clear();
        line.finishedBy.clear();
    }
    return Status::success();
}

orders::SaveOutcome saveProduction(const QSqlDatabase& db, const ProductionDraft& d) {
    Transaction tx(db);
    // The version check comes before any write, so a refused save changes nothing.
    if (auto refusal = orders::versionRefusal(db, d.kehuid, d.version)) return *refusal;
    const QString key = QString::number(d.kehuid);
    QJsonArray before, after;
    for (const StageLine& l : d.lines) {
        const StageLine* was = readLine(d.read, l);
        // Unchanged lines are skipped. A line missing from read is always written and shows null
        // as its before value.
        if (was && was->finished == l.finished && was->finishedOn == l.finishedOn &&
            was->finishedBy == l.finishedBy)
            continue;
        before.append(was ? QJsonValue(productionJson(*was)) : QJsonValue());
        after.append(productionJson(l));
        // updateLine throws when the line no longer belongs to this order.
        updateLine(
            db,
            QStringLiteral("update %1 set houqi=:h, houqidate=:d, houqiren=:r where id=:id "
                           "and %2=:k")
                .arg(tableOf(l), l.package ? QStringLiteral("kehuid1") : QStringLiteral("kehuid3")),
            {{QStringLiteral(":h"), l.finished ? 1 : 0},
             {QStringLiteral(":d"), dates::dateOrNull(l.finishedOn)},
             {QStringLiteral(":r"), l.finishedBy},
             {QStringLiteral(":id"), l.id},
             {QStringLiteral(":k"), key}});
    }
    // Called even when no line changed, with both arrays empty.
    audit::recordChanges(db, {QStringLiteral("后期制作"),
                              d.kehuid,
                              audit::cardOf(db, d.kehuid),
                              {},
                              {{QStringLiteral("lines"), before}},
                              {{QStringLiteral("lines"), after}}});
    orders::SaveOutcome outcome;
    // The version is read after the writes and before commit; it is 0 when orderVersion gives
    // none.
    outcome.version = orders::orderVersion(db, d.kehuid).value_or(0);
    tx.commit();
    return outcome;
}

QList<UnfinishedItem> unfinishedItems(const QSqlDatabase& db) {
    QList<UnfinishedItem> items;
    for (const bool package : {true, false}) {
        // Only lines with houqi 0 are listed, and only for orders whose xpend is 1 and qjend is 0.
        // Package lines of all orders come first, then added lines. The join casts d.kehuid to
        // text so it can be compared with the line's key column.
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

// Checks run in order: an unfinished line is refused first, then un-collecting on a closed order.
Status toggleCollected(StageLine& line, const QDate& today, bool orderClosed) {
    if (!line.finished) return Status::failure(QStringLiteral("只有制作完成了的件才能取走！"));
    if (line.collected && orderClosed) return Status::failure(closedOrderRefusal());
    line.collected = !line.collected;
    // Collecting again keeps an earlier date.
    if (line.collected && line.collectedOn.isEmpty()) line.collectedOn = dates::toText(today);
    return Status::success();
}

PickupOutcome savePickup(const QSqlDatabase& db, const PickupDraft& d) {
    PickupOutcome outcome;
    // Each refusal sets outcome's status to the failure and returns a copy of it.
    auto refuse = [&outcome](const QString& message) {
        outcome.status = Status::failure(message);
        return outcome;
    };
    // These checks need no database and run before the transaction opens.
    if (d.employee.trimmed().isEmpty()) return refuse(QStringLiteral("取件门市不能为空！"));
    for (const StageLine& l : d.lines) {
        if (l.collected && !l.finished)
            return refuse(QStringLiteral("只有制作完成了的件才能取走！"));
    }
    Transaction tx(db);
    if (auto refusal = orders::versionRefusal(db, d.kehuid, d.version)) {
        // PickupOutcome extends orders::SaveOutcome, and the refusal is copied into that base
        // part.
        static_cast<orders::SaveOutcome&>(outcome) = *refusal;
        return outcome;
    }
    const QString key = QString::number(d.kehuid);
    static const QStringList kOrderColumns{QStringLiteral("qujianfuzeren"),
                                           QStringLiteral("qjend")};
    // Opened before any order column is written and recorded only after qjend may have changed.
    audit::OrderChange change(db, QStringLiteral("取件"), d.kehuid, kOrderColumns);
    QJsonArray linesBefore, linesAfter;
    // Read before any write. It is used below to refuse un-collecting on a closed order and to
    // keep a closed order from being closed again.
    const bool wasClosed =
        sql::scalar(db, QStringLiteral("select qjend from dingdan where kehuid=:k"),
                    {{QStringLiteral(":k"), d.kehuid}})
            .toInt() != 0;
    // The pickup clerk is written on every save that passes the checks, even when no line changes.
    sql::exec(db, QStringLiteral("update dingdan set qujianfuzeren=:who where kehuid=:k"),
              {{QStringLiteral(":who"), d.employee}, {QStringLiteral(":k"), d.kehuid}});
    for (const StageLine& l : d.lines) {
        const StageLine* was = readLine(d.read, l);
        if (was && was->collected == l.collected && was->collectedOn == l.collectedOn) continue;
        // On a closed order, a line that is now not collected is refused when it was collected as
        // read or is missing from read. This return skips commit after the clerk update and any
        // earlier line updates.
        if (wasClosed && !l.collected && (!was || was->collected))
            return refuse(closedOrderRefusal());
        linesBefore.append(was ? QJsonValue(pickupJson(*was)) : QJsonValue());
        linesAfter.append(pickupJson(l));
        updateLine(
            db,
            QStringLiteral("update %1 set qjf=:q, date1=:d where id=:id and %2=:k")
                .arg(tableOf(l), l.package ? QStringLiteral("kehuid1") : QStringLiteral("kehuid3")),
            {{QStringLiteral(":q"), l.collected ? 1 : 0},
             {QStringLiteral(":d"), dates::dateOrNull(l.collectedOn)},
             {QStringLiteral(":id"), l.id},
             {QStringLiteral(":k"), key}});
    }
    // pdf is set to 1 on every collected line of the order whose goods has bz 0, in both tables,
    // not only on the lines this save changed.
    sql::exec(db,
              QStringLiteral("update txzengjia1 set pdf=1 where kehuid1=:k and qjf=1 and pdf=0 and "
                             "zspid1 in (select spid from shangpin where bz=0)"),
              {{QStringLiteral(":k"), key}});
    sql::exec(db,
              QStringLiteral("update txzengjia3 set pdf=1 where kehuid3=:k and qjf=1 and pdf=0 and "
                             "zspid3 in (select spid from shangpin where bz=0)"),
              {{QStringLiteral(":k"), key}});
    // Counts the order's uncollected lines in both tables: 3 collected package lines and 1
    // uncollected added line give 1, so the order stays open.
    const int open =
        sql::scalar(
            db,
            QStringLiteral("select (select count(*) from txzengjia1 where kehuid1=:k and qjf=0) + "
                           "(select count(*) from txzengjia3 where kehuid3=:k and qjf=0)"),
            {{QStringLiteral(":k"), key}})
            .toInt();
    // An order is only ever closed here, never reopened; closed reports just this transition.
    if (open == 0 && !wasClosed) {
        sql::exec(db, QStringLiteral("update dingdan set qjend=1 where kehuid=:k"),
                  {{QStringLiteral(":k"), d.kehuid}});
        outcome.closed = true;
    }
    // Lines enter the trail only when at least one line was written.
    if (!linesAfter.isEmpty()) {
        change.entry().before.insert(QStringLiteral("lines"), linesBefore);
        change.entry().after.insert(QStringLiteral("lines"), linesAfter);
    }
    change.record();
    outcome.version = orders::orderVersion(db, d.kehuid).value_or(0);
    tx.commit();
    return outcome;
}

bool arrearsOutstanding(const QString& qiankuan) {
    // Only a parsable amount above zero counts; text that fails to parse counts as no arrears.
    const auto value = Money::tryParse(qiankuan);
    return value.has_value() && value->cents() > 0;
}

bool hasSatisfactionSurvey(const QSqlDatabase& db, qint64 kehuid) {
    // Without a manyidu table that holds a kehuid column, the answer is false and no query runs.
    // QSqlDatabase::record gives an empty record for an unknown table.
    if (!db.record(QStringLiteral("manyidu")).contains(QStringLiteral("kehuid"))) return false;
    return sql::scalar(db, QStringLiteral("select count(*) from manyidu where kehuid=:k"),
                       {{QStringLiteral(":k"), QString::number(kehuid)}})
               .toInt() > 0;
}

QList<orders::OrderRow> overduePickups(const QSqlDatabase& db, const QDate& today,
                                       const QString& branch) {
    // qujiandate is compared as text with tomorrow's date text, so orders due today are included
    // and empty dates are left out. Only orders of the given gsid whose qjend is 0 are listed.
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

std::vector<orders::PrintSheetRow> uncollectedSheet(const QSqlDatabase& db, qint64 kehuid) {
    const QString key = QString::number(kehuid);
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
    // Package and added lines are paired by position. For example, 3 uncollected package lines and
    // 1 added line give 3 rows, and the last two have only spid1 and sl1 filled.
    const int rows = std::max(package.size(), added.size());
    std::vector<orders::PrintSheetRow> sheet;
    for (int i = 0; i < rows; ++i) {
        orders::PrintSheetRow r;
        if (i < package.size()) {
            r.spid1 = package[i][0];
            r.sl1 = package[i][1];
        }
        if (i < added.size()) {
            r.spid3 = added[i][0];
            r.jiage = added[i][1];
            r.spname = added[i][2];
            r.sl3 = added[i][3];
        }
        sheet.push_back(r);
    }
    return sheet;
}

}  // namespace studio::production
