/*
 * Records who served at a shoot and what the photographer sold, and lists employees and staff rows
 * for the windows. Both saves work the same way: check the input, open a transaction, stop if the
 * order's version no longer matches what was read, take an audit snapshot, write, take the
 * snapshot again and commit. saveShootStaff writes the order's dates, photo count and
 * fuwurenyuanend, the fuwurenyuan row and the sk shot mark. savePhotographerSales writes the sold
 * counts. Both keep the photographer's sheyingshiyeji row through upsertPhotographerRow.
 */
#include "core/orders/ServiceStaff.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::orders {
namespace {

bool blank(const QString& s) {
    return s.trimmed().isEmpty();
}

// The order's shooting columns and its service staff as the trail shows them.
QJsonObject shootFields(const QSqlDatabase& db, qint64 kehuid) {
    static const QStringList kColumns{
        QStringLiteral("paizhaodate"), QStringLiteral("xunpiandate"), QStringLiteral("qujiandate"),
        QStringLiteral("paizhaozhangshu"), QStringLiteral("fuwurenyuanend")};
    static const QStringList kRoles{
        QStringLiteral("sheyingshi"),   QStringLiteral("zaoxingshi"),
        QStringLiteral("huazhuangshi"), QStringLiteral("huazhuangzhuli"),
        QStringLiteral("houqi"),        QStringLiteral("meigongzhuli")};
    // The audit entry shows these order columns plus the six role numbers, read before and after a
    // save.
    QJsonObject o = audit::orderFields(db, kehuid, kColumns);
    // Child tables key on the order number as text, while dingdan is bound with the integer.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select %1 from fuwurenyuan where kehuid=:k order by id")
                                .arg(kRoles.join(u',')),
                            {{QStringLiteral(":k"), QString::number(kehuid)}});
    // Only the first staff row by id goes into the trail. With no staff row the role keys are left
    // out of the object, so a first save shows them as added.
    if (q.next())
        for (int i = 0; i < kRoles.size(); ++i) o.insert(kRoles[i], q.value(i).toString());
    return o;
}

// The sales fields for the trail: the order's selection count plus the photographer, sold count
// and extra photos from the first sheyingshiyeji row.
QJsonObject salesFields(const QSqlDatabase& db, qint64 kehuid) {
    QJsonObject o = audit::orderFields(db, kehuid, {QStringLiteral("xuanpianzhangshu")});
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select sheyingshi, goumai, taoxiws from sheyingshiyeji where kehuid=:k order by id"),
        {{QStringLiteral(":k"), QString::number(kehuid)}});
    if (q.next()) {
        o.insert(QStringLiteral("sheyingshi"), q.value(0).toString());
        o.insert(QStringLiteral("goumai"), q.value(1).toString());
        o.insert(QStringLiteral("taoxiws"), q.value(2).toString());
    }
    return o;
}

// Keeps at most one sheyingshiyeji row current for the order. It updates the row with the lowest
// id when one exists, otherwise it inserts one. Any later rows are left as they are.
void upsertPhotographerRow(const QSqlDatabase& db, const QString& key, const QString& photographer,
                           const QString& selectionDate) {
    const QVariant id = sql::scalar(
        db, QStringLiteral("select id from sheyingshiyeji where kehuid=:k order by id limit 1"),
        {{QStringLiteral(":k"), key}});
    // An invalid QVariant means the order has no sheyingshiyeji row yet.
    if (id.isValid()) {
        sql::exec(
            db,
            QStringLiteral("update sheyingshiyeji set sheyingshi=:who, date1=:date where id=:id"),
            {{QStringLiteral(":who"), photographer},
             {QStringLiteral(":date"), dates::dateOrNull(selectionDate)},
             {QStringLiteral(":id"), id}});
    } else {
        sql::exec(
            db,
            QStringLiteral(
                "insert into sheyingshiyeji (kehuid, sheyingshi, date1) values (:k, :who, :date)"),
            {{QStringLiteral(":k"), key},
             {QStringLiteral(":who"), photographer},
             {QStringLiteral(":date"), dates::dateOrNull(selectionDate)}});
    }
}

}  // namespace

QList<Employee> allEmployees(const QSqlDatabase& db) {
    // Ordered by employee number, which is the order the role lists show.
    QSqlQuery q = sql::exec(db, QStringLiteral("select bm, name from renyuan order by bm"));
    QList<Employee> list;
    while (q.next()) list.append({q.value(0).toString(), q.value(1).toString()});
    return list;
}

QString employeeName(const QSqlDatabase& db, const QString& bm) {
    // An empty number (a role left unfilled) gives an empty name without a query. An unknown
    // number gives an empty name too.
    if (bm.isEmpty()) return {};
    return sql::scalar(db,
                       QStringLiteral("select name from renyuan where bm=:bm order by id limit 1"),
                       {{QStringLiteral(":bm"), bm}})
        .toString();
}

QList<ShootStaffRow> shootStaffRows(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select id, date2, sheyingshi, zaoxingshi, huazhuangshi, huazhuangzhuli, "
                       "houqi, meigongzhuli from fuwurenyuan where kehuid=:k order by id"),
        {{QStringLiteral(":k"), QString::number(kehuid)}});
    QList<ShootStaffRow> rows;
    while (q.next()) {
        ShootStaffRow r;
        r.id = q.value(0).toLongLong();
        // Same normalisation as shownDate: the stored date comes back as "yyyy-MM-dd", or "" when
        // it cannot be read.
        r.date2 = dates::toText(dates::fromText(q.value(1).toString()));
        r.roles = {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                   q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
        rows.append(r);
    }
    return rows;
}

Status saveShootStaff(const QSqlDatabase& db, qint64 kehuid, ShootStaffInput& in) {
    // The shoot date, selection date, photo count and photographer are required. The other five
    // roles and the pickup date may be blank.
    if (blank(in.photoCount) || blank(in.shootDate) || blank(in.selectionDate) ||
        blank(in.roles.sheyingshi))
        return Status::failure(
            QStringLiteral("拍照张数、拍照时间、选片时间、摄影师不能为空，请填写！"));
    for (const QString* d : {&in.shootDate, &in.selectionDate, &in.pickupDate}) {
        // A blank date skips the format check, so a blank pickup date passes.
        if (!blank(*d) && !dates::isValidText(*d))
            return Status::failure(QStringLiteral("日期格式不正确，请按“年-月-日”填写！"));
    }
    const QString key = QString::number(kehuid);
    Transaction tx(db);
    // Checked inside the transaction, so nobody can change the order between this check and the
    // writes. On a mismatch the function returns before the commit.
    if (Status current = versionStatus(db, kehuid, in.version); !current) return current;
    audit::Entry entry{QStringLiteral("录入服务人员"),
                       kehuid,
                       audit::cardOf(db, kehuid),
                       {},
                       shootFields(db, kehuid)};
    // coalesce keeps the stored date whenever dateOrNull gives null. For example, a blank pickup
    // date leaves qujiandate as it was, while the shoot and selection dates, already required,
    // always overwrite.
    sql::exec(db,
              QStringLiteral("update dingdan set paizhaodate=coalesce(:pz, paizhaodate), "
                             "xunpiandate=coalesce(:xp, xunpiandate), "
                             "qujiandate=coalesce(:qj, qujiandate), paizhaozhangshu=:count, "
                             "fuwurenyuanend=1 where kehuid=:k"),
              {{QStringLiteral(":pz"), dates::dateOrNull(in.shootDate)},
               {QStringLiteral(":xp"), dates::dateOrNull(in.selectionDate)},
               {QStringLiteral(":qj"), dates::dateOrNull(in.pickupDate)},
               {QStringLiteral(":count"), in.photoCount.trimmed()},
               {QStringLiteral(":k"), kehuid}});
    const sql::Binds roles{{QStringLiteral(":k"), key},
                           {QStringLiteral(":date2"), dates::dateOrNull(in.shootDate)},
                           {QStringLiteral(":r1"), in.roles.sheyingshi},
                           {QStringLiteral(":r2"), in.roles.zaoxingshi},
                           {QStringLiteral(":r3"), in.roles.huazhuangshi},
                           {QStringLiteral(":r4"), in.roles.huazhuangzhuli},
                           {QStringLiteral(":r5"), in.roles.houqi},
                           {QStringLiteral(":r6"), in.roles.meigongzhuli}};
    // The given rowId is used only when that row belongs to this order. A zero, stale or foreign
    // id falls through to the insert, and rowId is replaced with the new row's id.
    const bool exists =
        in.rowId > 0 &&
        sql::scalar(db,
                    QStringLiteral("select count(*) from fuwurenyuan where id=:id and kehuid=:k"),
                    {{QStringLiteral(":id"), in.rowId}, {QStringLiteral(":k"), key}})
                .toInt() > 0;
    if (exists) {
        sql::Binds b = roles;
        b.push_back({QStringLiteral(":id"), in.rowId});
        sql::exec(db,
                  QStringLiteral("update fuwurenyuan set kehuid=:k, date2=:date2, sheyingshi=:r1, "
                                 "zaoxingshi=:r2, huazhuangshi=:r3, "
                                 "huazhuangzhuli=:r4, houqi=:r5, meigongzhuli=:r6 where id=:id"),
                  b);
    } else {
        in.rowId = sql::insert(
            db,
            QStringLiteral(
                "insert into fuwurenyuan (kehuid, date2, sheyingshi, zaoxingshi, huazhuangshi, "
                "huazhuangzhuli, houqi, meigongzhuli) values (:k, :date2, :r1, :r2, :r3, :r4, :r5, "
                ":r6)"),
            roles);
    }
    // sheyingshiyeji stores the photographer's name, not the employee number. The name is looked
    // up here, so an unknown number stores an empty name.
    upsertPhotographerRow(db, key, employeeName(db, in.roles.sheyingshi), in.selectionDate);
    // Only this order's sk rows with yeji '1' get the shot mark.
    sql::exec(db, QStringLiteral("update sk set yipai=1 where kehuid=:k and yeji='1'"),
              {{QStringLiteral(":k"), key}});
    // The after snapshot is taken once every write is done, so the trail compares the complete
    // before and after states.
    entry.after = shootFields(db, kehuid);
    audit::recordChanges(db, entry);
    tx.commit();
    return Status::success();
}

Status savePhotographerSales(const QSqlDatabase& db, qint64 kehuid, const PhotographerSales& s) {
    // A blank photographer or selection date means the staff have not been entered yet, which is
    // why that message is shown.
    if (blank(s.photographer) || blank(s.selectionDate) || blank(s.sold))
        return Status::failure(QStringLiteral("请先操作录入服务人员"));
    // The sold count must parse as a decimal. The extra photo count is optional but must parse
    // when it is given.
    if (!Decimal::tryParse(s.sold) || (!blank(s.extraPhotos) && !Decimal::tryParse(s.extraPhotos)))
        return Status::failure(QStringLiteral("张数只能是数字！"));
    const QString key = QString::number(kehuid);
    Transaction tx(db);
    if (Status current = versionStatus(db, kehuid, s.version); !current) return current;
    audit::Entry entry{QStringLiteral("摄影师销售"),
                       kehuid,
                       audit::cardOf(db, kehuid),
                       {},
                       salesFields(db, kehuid)};
    // Runs before the update below so that an sheyingshiyeji row exists for it to reach.
    upsertPhotographerRow(db, key, s.photographer, s.selectionDate);
    // This update reaches every sheyingshiyeji row of the order. taoxizs is copied from the
    // order's zengsongzhangshu. When extraPhotos is blank, :keep is 1 and the stored taoxiws
    // stays; otherwise it is overwritten.
    sql::exec(
        db,
        QStringLiteral("update sheyingshiyeji set goumai=:sold, taoxizs=(select "
                       "zengsongzhangshu from dingdan where kehuid=:kid), "
                       "taoxiws=case when :keep = 1 then taoxiws else :ws end where kehuid=:k"),
        {{QStringLiteral(":sold"), s.sold.trimmed()},
         {QStringLiteral(":kid"), kehuid},
         {QStringLiteral(":keep"), blank(s.extraPhotos) ? 1 : 0},
         {QStringLiteral(":ws"), s.extraPhotos.trimmed()},
         {QStringLiteral(":k"), key}});
    // The order row holds the same sold count as xuanpianzhangshu.
    sql::exec(db, QStringLiteral("update dingdan set xuanpianzhangshu=:sold where kehuid=:kid"),
              {{QStringLiteral(":sold"), s.sold.trimmed()}, {QStringLiteral(":kid"), kehuid}});
    entry.after = salesFields(db, kehuid);
    audit::recordChanges(db, entry);
    tx.commit();
    return Status::success();
}

}  // namespace studio::orders
