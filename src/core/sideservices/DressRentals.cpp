/*
 * Keeps dress rentals in table hscz and books their rent payments as rows in the journal table sk.
 * Those journal rows are keyed by the prefix hscz followed by the rental's kehuid. Every read goes
 * through kColumns and rentalFrom, which must list the same 21 columns in the same order.
 * saveRental validates and normalises the amounts, then within one Transaction it writes the
 * rental, adds a journal row for each payment not booked before, and records an audit entry.
 * cancelRental removes the rental and its journal rows and records their total as a negative audit
 * amount. The remaining functions are queries and the printed sheet's data.
 */
#include "core/sideservices/DressRentals.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/reports/ReportCompany.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::sideservices {
namespace {

// rentalFrom reads by position, so kehuid must stay at index 0 and qjend at index 20.
const QString kColumns = QStringLiteral(
    "kehuid, sgid, name, namev, tel, addr, hsbh, trydate, jiehundate, qujiandate, huanjiandate, "
    "asize, yajin, huanyajin, zujin1, zujin2, zujin3, jiage, beizhu, menshi, qjend");

const QString kKeyPrefix = QStringLiteral("hscz");

// Copies columns 1..19 as text into the fields, in kColumns order. qjend becomes true for any
// nonzero stored value.
DressRental rentalFrom(const QSqlQuery& q) {
    DressRental r;
    r.kehuid = q.value(0).toLongLong();
    QString* fields[] = {&r.sgid,     &r.name,    &r.namev,      &r.tel,        &r.addr,
                         &r.hsbh,     &r.trydate, &r.jiehundate, &r.qujiandate, &r.huanjiandate,
                         &r.asize,    &r.yajin,   &r.huanyajin,  &r.zujin[0],   &r.zujin[1],
                         &r.zujin[2], &r.jiage,   &r.beizhu,     &r.menshi};
    // The count 19 must equal the size of fields; a field added to one list and not the other
    // shifts every later column.
    for (int i = 0; i < 19; ++i) *fields[i] = q.value(i + 1).toString();
    r.qjend = q.value(20).toInt() != 0;
    return r;
}

// Takes the query by value and drains it, keeping the SQL's row order.
QList<DressRental> rentalsOf(QSqlQuery q) {
    QList<DressRental> rows;
    while (q.next()) rows.append(rentalFrom(q));
    return rows;
}

// An amount as stored: "" stays "", a number becomes "0.00", anything else refuses.
std::optional<QString> amountText(const QString& typed) {
    // Whitespace alone counts as empty. Valid input is stored in Money's own string form, not as
    // typed.
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QString();
    const auto m = Money::tryParse(t);
    if (!m) return std::nullopt;
    return m->toString();
}

}  // namespace

// Highest id first, the same order findRentals uses.
QList<qint64> rentalIds(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select kehuid from hscz order by kehuid desc"));
    QList<qint64> ids;
    while (q.next()) ids.append(q.value(0).toLongLong());
    return ids;
}

// The maximum plus one, or 1 for an empty table. This is only shown to the user: saveRental's
// insert leaves kehuid to the database.
qint64 proposedRentalId(const QSqlDatabase& db) {
    return sql::scalar(db, QStringLiteral("select coalesce(max(kehuid), 0) + 1 from hscz"))
        .toLongLong();
}

// Returns an empty optional when no row has this id.
std::optional<DressRental> loadRental(const QSqlDatabase& db, qint64 id) {
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select %1 from hscz where kehuid=:id").arg(kColumns),
                  {{QStringLiteral(":id"), id}});
    if (!q.next()) return std::nullopt;
    return rentalFrom(q);
}

// index must be 0, 1 or 2, since it indexes the array directly.
QString rentPaymentItem(int index) {
    static const QString items[] = {QStringLiteral("婚纱出租一次收款"),
                                    QStringLiteral("婚纱出租二次收款"),
                                    QStringLiteral("婚纱出租三次收款")};
    return items[index];
}

RentalSaveResult saveRental(const QSqlDatabase& db, const DressRental& draft, const QString& branch,
                            const QDate& today) {
    // All checks run before the transaction opens, so a refused draft writes nothing.
    if (draft.hsbh.trimmed().isEmpty() || draft.jiage.trimmed().isEmpty())
        return {Status::failure(QStringLiteral("婚纱编号，实际租价不能为空！")), 0, 0};
    const auto price = Money::tryParse(draft.jiage.trimmed());
    if (!price) return {Status::failure(QStringLiteral("输入非法价格，请检查！")), 0, 0};
    // The function works on a copy: the caller's draft stays as typed, while r carries the
    // normalised price and amounts.
    DressRental r = draft;
    r.jiage = price->toString();
    // Each optional amount goes through amountText. The first invalid amount refuses the whole
    // save.
    for (QString* amount : {&r.yajin, &r.huanyajin, &r.zujin[0], &r.zujin[1], &r.zujin[2]}) {
        const auto text = amountText(*amount);
        if (!text) return {Status::failure(QStringLiteral("输入非法金额，请检查！")), 0, 0};
        *amount = *text;
    }

    // The stored rental is read inside the transaction, so the booked check and the writes that
    // depend on it see the same state.
    Transaction tx(db);
    // For a new rental booked stays all false, so every filled payment gets booked.
    std::array<bool, 3> booked{};
    if (r.kehuid != 0) {
        const auto stored = loadRental(db, r.kehuid);
        if (!stored) return {Status::failure(QStringLiteral("该客户资料已经被删除！")), 0, 0};
        // A payment once booked is the journal's; the rental keeps what was booked.
        for (int i = 0; i < 3; ++i) {
            // For example, a stored zujin1 of "100.00" and an edited "150.00" leave the slot at
            // "100.00" and book nothing for it. An empty stored slot with a typed amount is booked
            // below.
            booked[i] = !stored->zujin[i].isEmpty();
            if (booked[i]) r.zujin[i] = stored->zujin[i];
        }
    }
    // The four dates go through dates::dateOrNull, and the dress number is stored trimmed,
    // matching the check above.
    sql::Binds binds{{QStringLiteral(":sgid"), r.sgid},
                     {QStringLiteral(":name"), r.name},
                     {QStringLiteral(":namev"), r.namev},
                     {QStringLiteral(":tel"), r.tel},
                     {QStringLiteral(":addr"), r.addr},
                     {QStringLiteral(":hsbh"), r.hsbh.trimmed()},
                     {QStringLiteral(":trydate"), dates::dateOrNull(r.trydate)},
                     {QStringLiteral(":jiehundate"), dates::dateOrNull(r.jiehundate)},
                     {QStringLiteral(":qujiandate"), dates::dateOrNull(r.qujiandate)},
                     {QStringLiteral(":huanjiandate"), dates::dateOrNull(r.huanjiandate)},
                     {QStringLiteral(":asize"), r.asize},
                     {QStringLiteral(":yajin"), r.yajin},
                     {QStringLiteral(":huanyajin"), r.huanyajin},
                     {QStringLiteral(":zujin1"), r.zujin[0]},
                     {QStringLiteral(":zujin2"), r.zujin[1]},
                     {QStringLiteral(":zujin3"), r.zujin[2]},
                     {QStringLiteral(":jiage"), r.jiage},
                     {QStringLiteral(":beizhu"), r.beizhu},
                     {QStringLiteral(":menshi"), r.menshi},
                     {QStringLiteral(":qjend"), sql::boolValue(r.qjend)}};
    // The database picks kehuid on insert; the returned id feeds the journal key, the audit entry
    // and the result.
    if (r.kehuid == 0) {
        r.kehuid = sql::insert(
            db,
            QStringLiteral(
                "insert into hscz (sgid, name, namev, tel, addr, hsbh, trydate, jiehundate, "
                "qujiandate, huanjiandate, asize, yajin, huanyajin, zujin1, zujin2, zujin3, "
                "jiage, beizhu, menshi, qjend) values (:sgid, :name, :namev, :tel, :addr, :hsbh, "
                ":trydate, :jiehundate, :qujiandate, :huanjiandate, :asize, :yajin, :huanyajin, "
                ":zujin1, :zujin2, :zujin3, :jiage, :beizhu, :menshi, :qjend)"),
            binds);
    } else {
        // :id is bound only for the update, since the insert statement has no such parameter.
        binds.push_back({QStringLiteral(":id"), r.kehuid});
        sql::exec(
            db,
            QStringLiteral("update hscz set sgid=:sgid, name=:name, namev=:namev, tel=:tel, "
                           "addr=:addr, hsbh=:hsbh, trydate=:trydate, jiehundate=:jiehundate, "
                           "qujiandate=:qujiandate, huanjiandate=:huanjiandate, asize=:asize, "
                           "yajin=:yajin, huanyajin=:huanyajin, zujin1=:zujin1, zujin2=:zujin2, "
                           "zujin3=:zujin3, jiage=:jiage, beizhu=:beizhu, menshi=:menshi, "
                           "qjend=:qjend where kehuid=:id"),
            binds);
    }
    // taken sums only the payments booked in this save. For example, a new rental with 200.00 and
    // 300.00 filled books two rows, returns count 2 and audits 500.00.
    int count = 0;
    Money taken;
    for (int i = 0; i < 3; ++i) {
        if (booked[i] || r.zujin[i].isEmpty()) continue;
        // Money::parse sees only values amountText has already accepted.
        taken += Money::parse(r.zujin[i]);
        sql::exec(db,
                  QStringLiteral(
                      "insert into sk (kehuid, kehuname, kehuname1, xiangmu, bukuan, bukuandate, "
                      "ren, member, yeji, gsid) values (:kehuid, :name, :namev, :item, :amount, "
                      ":date, :ren, :member, '1', :gsid)"),
                  {{QStringLiteral(":kehuid"), kKeyPrefix + QString::number(r.kehuid)},
                   {QStringLiteral(":name"), r.name},
                   {QStringLiteral(":namev"), r.namev},
                   {QStringLiteral(":item"), rentPaymentItem(i)},
                   {QStringLiteral(":amount"), r.zujin[i]},
                   {QStringLiteral(":date"), dates::toText(today)},
                   {QStringLiteral(":ren"), r.menshi},
                   {QStringLiteral(":member"), kKeyPrefix},
                   {QStringLiteral(":gsid"), branch}});
        ++count;
    }
    // The audit action is chosen from draft.kehuid, because r.kehuid is already set once an insert
    // has run.
    audit::Entry entry{
        draft.kehuid == 0 ? QStringLiteral("婚纱出租") : QStringLiteral("修改婚纱出租"), 0,
        kKeyPrefix + QString::number(r.kehuid), taken};
    entry.after = {{QStringLiteral("hsbh"), r.hsbh.trimmed()},
                   {QStringLiteral("jiage"), r.jiage},
                   {QStringLiteral("name"), r.name}};
    audit::record(db, entry);
    // The commit comes after the audit entry, so the rental, its journal rows and the trail are
    // written together.
    tx.commit();
    return {Status::success(), r.kehuid, count};
}

void cancelRental(const QSqlDatabase& db, qint64 id) {
    Transaction tx(db);
    const QString key = kKeyPrefix + QString::number(id);
    // The audit amount is minus the sum of the rental's journal rows. It is summed through the SQL
    // functions cents and money, and it is read here because those rows are deleted below.
    audit::record(db, {QStringLiteral("删除婚纱出租"), 0, key,
                       -Money::parse(sql::scalar(db,
                                                 QStringLiteral("select money(sum(cents(bukuan))) "
                                                                "from sk where kehuid=:k"),
                                                 {{QStringLiteral(":k"), key}})
                                         .toString())});
    // Both deletes run in the same transaction, so the rental and its journal rows go together.
    sql::exec(db, QStringLiteral("delete from hscz where kehuid=:id"),
              {{QStringLiteral(":id"), id}});
    sql::exec(db, QStringLiteral("delete from sk where kehuid=:key"),
              {{QStringLiteral(":key"), kKeyPrefix + QString::number(id)}});
    tx.commit();
}

// The text is trimmed and wrapped by sql::likeContains, with backslash as the LIKE escape. The
// column searched is namev when byBride is set, otherwise name.
QList<DressRental> findRentals(const QSqlDatabase& db, bool byBride, const QString& text) {
    return rentalsOf(sql::exec(
        db,
        QStringLiteral("select %1 from hscz where %2 like :p escape '\\' order by kehuid desc")
            .arg(kColumns, byBride ? QStringLiteral("namev") : QStringLiteral("name")),
        {{QStringLiteral(":p"), sql::likeContains(text.trimmed())}}));
}

// The end is exclusive at the day after to, so a fitting stored with any time on the last day
// still matches; from and to both day D select D up to, but not including, D+1.
QList<DressRental> fittingsBetween(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    return rentalsOf(
        sql::exec(db,
                  QStringLiteral("select %1 from hscz where trydate >= :from and trydate < :toNext "
                                 "order by trydate, kehuid")
                      .arg(kColumns),
                  {{QStringLiteral(":from"), dates::toText(from)},
                   {QStringLiteral(":toNext"), dates::toText(to.addDays(1))}}));
}

// A single calendar day is the period from day to day.
QList<DressRental> fittingsOn(const QSqlDatabase& db, const QDate& day) {
    return fittingsBetween(db, day, day);
}

// Holds three parts: the company values first, then a2 with the one rental under Chinese captions
// and qjend shown as 是 or 否, then a1 with the studio row from studioSheetRow.
reports::ReportData rentalSheetData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                    qint64 id) {
    reports::ReportData data = reports::companyValues(settings);
    data.setDataSet(
        QStringLiteral("a2"),
        reports::ReportDataSet::fromQuery(sql::exec(
            main,
            QStringLiteral(
                "select kehuid as 客户编号, sgid as 手工编号, name as 男宾姓名, namev as 女宾姓名, "
                "tel as 女宾手机, addr as 女宾地址, hsbh as 礼服编号, trydate as 试穿时间, "
                "jiehundate as 结婚时间, qujiandate as 取件时间, huanjiandate as 还件时间, "
                "asize as 礼服尺寸, yajin as 礼服押金, huanyajin as 返还押金, zujin1 as 一次交款, "
                "zujin2 as 二次交款, zujin3 as 三次交款, beizhu as 备注, menshi as 门市人员, "
                "case when qjend <> 0 then '是' else '否' end as 是否还件, jiage as 套系价格 "
                "from hscz where kehuid=:id"),
            {{QStringLiteral(":id"), id}})));
    data.setDataSet(QStringLiteral("a1"), studioSheetRow(settings));
    return data;
}

}  // namespace studio::sideservices
