/*
 * Serves two bookable services, BridalMakeup and the other Service value, with one set of
 * functions. texts(service) supplies each service's table, types table, journal key prefix,
 * journal items and missing-fields message, and says whether its time carries a clock time.
 * Saving, supplements and cancellation each run in a Transaction that also writes journal rows in
 * sk and audit entries. Reads go through kColumns and bookingFrom, and period queries use
 * period(), which makes the end day inclusive. The rest lists and edits type names, totals
 * turnover per staff member, builds the printed sheets' data and looks up a couple by card in
 * dingdan.
 */
#include "core/sideservices/ServiceBookings.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QDateTime>
#include <QSqlQuery>

namespace studio::sideservices {
namespace {

// bookingFrom reads by position: kehuid at 0, then the 16 text fields from 1 in exactly this
// order.
const QString kColumns = QStringLiteral(
    "kehuid, name, namev, yuyuedate, jiehundate, paishedate, dingjin, addr, addrv, tel, tel1, "
    "shexiangshi, leixing, jiage, guangpan, bukuan, beizhu");

QString textOf(const QSqlQuery& q, int i) {
    return q.value(i).toString();
}

ServiceBooking bookingFrom(const QSqlQuery& q) {
    ServiceBooking b;
    b.kehuid = q.value(0).toLongLong();
    QString* fields[] = {&b.name,       &b.namev,    &b.yuyuedate,   &b.jiehundate,
                         &b.paishedate, &b.dingjin,  &b.addr,        &b.addrv,
                         &b.tel,        &b.tel1,     &b.shexiangshi, &b.leixing,
                         &b.jiage,      &b.guangpan, &b.bukuan,      &b.beizhu};
    // 16 must equal the size of fields and the number of columns after kehuid in kColumns.
    for (int i = 0; i < 16; ++i) *fields[i] = textOf(q, i + 1);
    return b;
}

QList<ServiceBooking> bookingsOf(QSqlQuery q) {
    QList<ServiceBooking> rows;
    while (q.next()) rows.append(bookingFrom(q));
    return rows;
}

// Binds an inclusive day range as from <= value < to+1; from and to both day D also catch values
// later on D that carry a time.
sql::Binds period(const QDate& from, const QDate& to) {
    return {{QStringLiteral(":from"), dates::toText(from)},
            {QStringLiteral(":toNext"), dates::toText(to.addDays(1))}};
}

// Joins a booking to its journal rows, e.g. prefix xnhz and id 7 give xnhz7.
QString journalKey(Service service, qint64 id) {
    return texts(service).keyPrefix + QString::number(id);
}

// Writes one sk row dated today, with the booking's staff in ren and performanceClass in yeji.
// saveBooking passes "1" for deposits and takeSupplement passes "2" for supplements.
void addJournalRow(const QSqlDatabase& db, Service service, const ServiceBooking& b,
                   const QString& item, const Money& amount, const QString& performanceClass,
                   const QString& branch, const QDate& today) {
    sql::exec(db,
              QStringLiteral(
                  "insert into sk (kehuid, member, xiangmu, bukuan, bukuandate, ren, kehuname, "
                  "kehuname1, gsid, yeji) values (:kehuid, :member, :item, :amount, :date, :ren, "
                  ":name, :namev, :gsid, :yeji)"),
              {{QStringLiteral(":kehuid"), journalKey(service, b.kehuid)},
               {QStringLiteral(":member"), texts(service).keyPrefix},
               {QStringLiteral(":item"), item},
               {QStringLiteral(":amount"), amount.toString()},
               {QStringLiteral(":date"), dates::toText(today)},
               {QStringLiteral(":ren"), b.shexiangshi},
               {QStringLiteral(":name"), b.name},
               {QStringLiteral(":namev"), b.namev},
               {QStringLiteral(":gsid"), branch},
               {QStringLiteral(":yeji"), performanceClass}});
}

QVariant dateOrNull(const QString& typed) {
    return dates::dateOrNull(typed);
}

// The service's name in the trail ("新娘化妆", "婚礼摄像").
QString serviceName(Service service) {
    // This relies on each depositItem starting with the four-character service name.
    return texts(service).depositItem.left(4);
}

// A booking's journal total: what its deletion takes out of the books.
Money journalTotalOf(const QSqlDatabase& db, const QString& key) {
    // The sum is taken in cents by the SQL functions, over every journal row carrying this key.
    return Money::parse(
        sql::scalar(db, QStringLiteral("select money(sum(cents(bukuan))) from sk where kehuid=:k"),
                    {{QStringLiteral(":k"), key}})
            .toString());
}

}  // namespace

// Both sets are built once, on the first call, and any value other than BridalMakeup gets the
// video texts. The fields are positional, so their order must follow ServiceTexts.
const ServiceTexts& texts(Service service) {
    static const ServiceTexts makeup{
        QStringLiteral("xinniangzhuang"),
        QStringLiteral("xinniangzhuangleixing"),
        QStringLiteral("xnhz"),
        QStringLiteral("新娘化妆定金"),
        QStringLiteral("新娘化妆补款"),
        QStringLiteral("化妆日期、化妆类型、总体价格、化妆师不能为空！"),
        true};
    static const ServiceTexts video{
        QStringLiteral("hunlishexiang"),
        QStringLiteral("hunlishexiangleixing"),
        QStringLiteral("hlsx"),
        QStringLiteral("婚礼摄像定金收款"),
        QStringLiteral("婚礼摄像补款"),
        QStringLiteral("拍摄日期、拍摄类型、总体价格、摄像师不能为空！"),
        false};
    return service == Service::BridalMakeup ? makeup : video;
}

// The table name always comes from texts, never from a caller's string; highest id first.
QList<qint64> bookingIds(const QSqlDatabase& db, Service service) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select kehuid from %1 order by kehuid desc").arg(texts(service).table));
    QList<qint64> ids;
    while (q.next()) ids.append(q.value(0).toLongLong());
    return ids;
}

// The maximum plus one, or 1 for an empty table. This is a proposal only, since saveBooking's
// insert leaves kehuid to the database.
qint64 proposedId(const QSqlDatabase& db, Service service) {
    return sql::scalar(db, QStringLiteral("select coalesce(max(kehuid), 0) + 1 from %1")
                               .arg(texts(service).table))
        .toLongLong();
}

// Returns an empty optional when no row in the service's table has this id.
std::optional<ServiceBooking> loadBooking(const QSqlDatabase& db, Service service, qint64 id) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select %1 from %2 where kehuid=:id").arg(kColumns, texts(service).table),
        {{QStringLiteral(":id"), id}});
    if (!q.next()) return std::nullopt;
    return bookingFrom(q);
}

// Services without a time keep only dates::dateOrNull's text. Services with a time try each format
// in turn and normalise to kDateTimeFormat, so an hour of one digit is accepted and a bare date
// reads as midnight. An empty result means no format matched.
QString serviceTimeText(Service service, const QString& typed) {
    const QString t = typed.trimmed();
    if (!texts(service).withTime) return dates::dateOrNull(t).toString();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm",
                               "yyyy-MM-dd H:mm", "yyyy-MM-dd"}) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid()) return at.toString(QString::fromLatin1(dates::kDateTimeFormat));
    }
    return {};
}

SaveResult saveBooking(const QSqlDatabase& db, Service service, const ServiceBooking& draft,
                       const QString& branch, const QDate& today) {
    const ServiceTexts& t = texts(service);
    // An unreadable time comes back empty, so it is refused with the same missing-fields message.
    const QString when = serviceTimeText(service, draft.paishedate);
    if (when.isEmpty() || draft.dingjin.trimmed().isEmpty() ||
        draft.shexiangshi.trimmed().isEmpty() || draft.leixing.trimmed().isEmpty() ||
        draft.jiage.trimmed().isEmpty())
        return {Status::failure(t.missingFields), 0};
    const auto price = Money::tryParse(draft.jiage.trimmed());
    if (!price) return {Status::failure(QStringLiteral("输入非法价格，请检查！")), 0};
    // A bad deposit only matters for a new booking, because an edit never rewrites the stored
    // deposit.
    const auto deposit = Money::tryParse(draft.dingjin.trimmed());
    if (!deposit && draft.kehuid == 0)
        return {Status::failure(QStringLiteral("输入非法定金，请检查！")), 0};

    Transaction tx(db);
    ServiceBooking b = draft;
    b.paishedate = when;
    b.jiage = price->toString();
    // These binds are shared by insert and update; :dingjin is added only for an insert and :id
    // only for an update.
    sql::Binds binds{{QStringLiteral(":name"), b.name},
                     {QStringLiteral(":namev"), b.namev},
                     {QStringLiteral(":yuyuedate"), dateOrNull(b.yuyuedate)},
                     {QStringLiteral(":jiehundate"), dateOrNull(b.jiehundate)},
                     {QStringLiteral(":paishedate"), when},
                     {QStringLiteral(":addr"), b.addr},
                     {QStringLiteral(":addrv"), b.addrv},
                     {QStringLiteral(":tel"), b.tel},
                     {QStringLiteral(":tel1"), b.tel1},
                     {QStringLiteral(":staff"), b.shexiangshi},
                     {QStringLiteral(":kind"), b.leixing},
                     {QStringLiteral(":jiage"), b.jiage},
                     {QStringLiteral(":guangpan"), b.guangpan},
                     {QStringLiteral(":beizhu"), b.beizhu}};
    if (b.kehuid == 0) {
        b.dingjin = deposit->toString();
        binds.push_back({QStringLiteral(":dingjin"), b.dingjin});
        b.kehuid = sql::insert(
            db,
            QStringLiteral("insert into %1 (name, namev, yuyuedate, jiehundate, paishedate, addr, "
                           "addrv, tel, tel1, shexiangshi, leixing, jiage, guangpan, beizhu, "
                           "dingjin) values (:name, :namev, :yuyuedate, :jiehundate, :paishedate, "
                           ":addr, :addrv, :tel, :tel1, :staff, :kind, :jiage, :guangpan, "
                           ":beizhu, :dingjin)")
                .arg(t.table),
            binds);
        // The deposit is booked once, on insert, in class "1", and the audit entry carries its
        // amount.
        addJournalRow(db, service, b, t.depositItem, *deposit, QStringLiteral("1"), branch, today);
        audit::Entry entry{t.depositItem, 0, journalKey(service, b.kehuid), *deposit};
        entry.after = {{QStringLiteral("name"), b.name}, {QStringLiteral("jiage"), b.jiage}};
        audit::record(db, entry);
    } else {
        binds.push_back({QStringLiteral(":id"), b.kehuid});
        const QSqlQuery q = sql::exec(
            db,
            QStringLiteral("update %1 set name=:name, namev=:namev, yuyuedate=:yuyuedate, "
                           "jiehundate=:jiehundate, paishedate=:paishedate, addr=:addr, "
                           "addrv=:addrv, tel=:tel, tel1=:tel1, shexiangshi=:staff, leixing=:kind, "
                           "jiage=:jiage, guangpan=:guangpan, beizhu=:beizhu where kehuid=:id")
                .arg(t.table),
            binds);
        // When no row changed, the booking was deleted meanwhile, and returning before commit
        // means nothing is committed.
        if (q.numRowsAffected() != 1)
            return {Status::failure(QStringLiteral("该客户资料已经被删除！")), 0};
        // Edits record no amount in the audit entry, only the name and price after the change.
        audit::Entry entry{QStringLiteral("修改") + serviceName(service), 0,
                           journalKey(service, b.kehuid)};
        entry.after = {{QStringLiteral("name"), b.name}, {QStringLiteral("jiage"), b.jiage}};
        audit::record(db, entry);
    }
    tx.commit();
    return {Status::success(), b.kehuid};
}

QString supplementPreview(const QString& storedTotal, const QString& typed) {
    // Adds the typed amount to the stored total without validating or writing anything; e.g. a
    // stored 100.00 plus 50 previews 150.00.
    return (Money::parse(storedTotal) + Money::parse(typed.trimmed())).toString();
}

SupplementResult takeSupplement(const QSqlDatabase& db, Service service, qint64 id,
                                const QString& amount, const QString& branch, const QDate& today) {
    const QString typed = amount.trimmed();
    if (typed.isEmpty()) return {Status::failure(QStringLiteral("补款金额不能为空！")), {}};
    const auto money = Money::tryParse(typed);
    if (!money) return {Status::failure(QStringLiteral("输入非法金额，请检查！")), {}};
    Transaction tx(db);
    // The booking as stored now: an unsaved or deleted one takes no payment.
    const auto booking = id > 0 ? loadBooking(db, service, id) : std::nullopt;
    if (!booking) return {Status::failure(QStringLiteral("请先保存该客户的资料，再补款！")), {}};
    // The new total is built from the stored bukuan read inside this transaction; e.g. 100.00
    // stored plus 50.00 typed stores 150.00.
    const QString total = (Money::parse(booking->bukuan) + *money).toString();
    sql::exec(
        db,
        QStringLiteral("update %1 set bukuan=:total where kehuid=:id").arg(texts(service).table),
        {{QStringLiteral(":total"), total}, {QStringLiteral(":id"), id}});
    // The journal row takes names and staff from the stored booking, not from anything on screen.
    addJournalRow(db, service, *booking, texts(service).supplementItem, *money, QStringLiteral("2"),
                  branch, today);
    audit::Entry entry{texts(service).supplementItem, 0, journalKey(service, id), *money};
    // The before and after totals in the trail show how far the running total moved.
    entry.before = {{QStringLiteral("bukuan"), Money::parse(booking->bukuan).toString()}};
    entry.after = {{QStringLiteral("bukuan"), total}};
    audit::record(db, entry);
    tx.commit();
    return {Status::success(), total};
}

void cancelBooking(const QSqlDatabase& db, Service service, qint64 id) {
    Transaction tx(db);
    // The audit entry comes first because the total must be read before the journal rows are
    // deleted.
    audit::record(db, {QStringLiteral("删除") + serviceName(service), 0, journalKey(service, id),
                       -journalTotalOf(db, journalKey(service, id))});
    sql::exec(db, QStringLiteral("delete from %1 where kehuid=:id").arg(texts(service).table),
              {{QStringLiteral(":id"), id}});
    sql::exec(db, QStringLiteral("delete from sk where kehuid=:key"),
              {{QStringLiteral(":key"), journalKey(service, id)}});
    tx.commit();
}

QList<ServiceType> serviceTypes(const QSqlDatabase& db, Service service) {
    // Types come back in id order, that is, in the order they were added.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select id, leixing from %1 order by id").arg(texts(service).typesTable));
    QList<ServiceType> types;
    while (q.next()) types.append({q.value(0).toLongLong(), q.value(1).toString()});
    return types;
}

Status addServiceType(const QSqlDatabase& db, Service service, const QString& name) {
    const QString kind = name.trimmed();
    // The name is trimmed before both the empty check and the duplicate check.
    if (kind.isEmpty()) return Status::failure(QStringLiteral("类型名称不能为空！"));
    const QString table = texts(service).typesTable;
    // An exact match on the trimmed name is refused before the insert.
    if (sql::scalar(db, QStringLiteral("select count(*) from %1 where leixing=:k").arg(table),
                    {{QStringLiteral(":k"), kind}})
            .toInt() > 0)
        return Status::failure(QStringLiteral("该类型已经存在！"));
    sql::exec(db, QStringLiteral("insert into %1 (leixing) values (:k)").arg(table),
              {{QStringLiteral(":k"), kind}});
    return Status::success();
}

void deleteServiceType(const QSqlDatabase& db, Service service, qint64 id) {
    // Only the type row is deleted; bookings hold leixing as their own text.
    sql::exec(db, QStringLiteral("delete from %1 where id=:id").arg(texts(service).typesTable),
              {{QStringLiteral(":id"), id}});
}

QList<StaffTurnover> turnover(const QSqlDatabase& db, Service service, const QDate& from,
                              const QDate& to) {
    // Sums jiage in cents per staff member over bookings timed in the period. Money::fromCents
    // converts each sum back.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select shexiangshi, sum(cents(jiage)) from %1 where paishedate >= :from "
                       "and paishedate < :toNext group by shexiangshi order by shexiangshi")
            .arg(texts(service).table),
        period(from, to));
    QList<StaffTurnover> rows;
    while (q.next())
        rows.append({q.value(0).toString(), Money::fromCents(q.value(1).toLongLong())});
    return rows;
}

QList<ServiceBooking> staffBookings(const QSqlDatabase& db, Service service, const QString& staff,
                                    const QDate& from, const QDate& to) {
    sql::Binds binds = period(from, to);
    binds.push_back({QStringLiteral(":staff"), staff});
    // coalesce lets an empty staff string match bookings whose shexiangshi is NULL.
    return bookingsOf(sql::exec(
        db,
        QStringLiteral("select %1 from %2 where paishedate >= :from and paishedate < :toNext and "
                       "coalesce(shexiangshi, '') = :staff order by paishedate, kehuid")
            .arg(kColumns, texts(service).table),
        binds));
}

QList<ServiceBooking> bookingsBetween(const QSqlDatabase& db, Service service, const QDate& from,
                                      const QDate& to) {
    return bookingsOf(
        sql::exec(db,
                  QStringLiteral("select %1 from %2 where paishedate >= :from and paishedate < "
                                 ":toNext order by paishedate, kehuid")
                      .arg(kColumns, texts(service).table),
                  period(from, to)));
}

int countOn(const QSqlDatabase& db, Service service, const QDate& day) {
    // A single day's count is the period from day to day.
    return sql::scalar(db,
                       QStringLiteral("select count(*) from %1 where paishedate >= :from and "
                                      "paishedate < :toNext")
                           .arg(texts(service).table),
                       period(day, day))
        .toInt();
}

QString sheetTemplate(Service service) {
    return service == Service::BridalMakeup ? QStringLiteral("新娘妆") : QStringLiteral("婚礼摄像");
}

QString sheetCaption(Service service) {
    return service == Service::BridalMakeup ? QStringLiteral("新娘妆打印")
                                            : QStringLiteral("婚礼摄像打印");
}

reports::ReportDataSet studioSheetRow(const QSqlDatabase& settings) {
    const reports::ReportData company = reports::companyValues(settings);
    // The five captions and the five company values must stay in the same order.
    reports::ReportDataSet row({QStringLiteral("影楼名称"), QStringLiteral("影楼地址"),
                                QStringLiteral("影楼电话"), QStringLiteral("抬头内容"),
                                QStringLiteral("影楼标志")});
    row.addRow(
        QStringList{company.text(QStringLiteral("gsname")), company.text(QStringLiteral("gsaddr")),
                    company.text(QStringLiteral("gstel1")), company.text(QStringLiteral("neirong")),
                    company.text(QStringLiteral("logo"))});
    return row;
}

reports::ReportData bookingSheetData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                     Service service, qint64 id) {
    const bool makeup = service == Service::BridalMakeup;
    // The captions for time, staff and type depend on the service. Only the non-makeup sheet also
    // gets the guangpan column.
    QString aliases =
        QStringLiteral(
            "kehuid as 客户编号, name as 男宾姓名, namev as 女宾姓名, yuyuedate as 预约时间, "
            "jiehundate as 结婚时间, paishedate as %1, dingjin as 预约定金, addr as 男宾地址, "
            "addrv as 女宾地址, tel as 男宾电话, tel1 as 女宾电话, shexiangshi as %2, leixing as "
            "%3, "
            "jiage as 总体价格, bukuan as 补款汇总, beizhu as 备注")
            .arg(makeup ? QStringLiteral("化妆时间") : QStringLiteral("拍摄时间"),
                 makeup ? QStringLiteral("化妆师") : QStringLiteral("摄像师"),
                 makeup ? QStringLiteral("化妆类型") : QStringLiteral("摄像类型"));
    if (!makeup) aliases += QStringLiteral(", guangpan as 光盘张数");
    reports::ReportData data = reports::companyValues(settings);
    data.setDataSet(
        QStringLiteral("a2"),
        reports::ReportDataSet::fromQuery(sql::exec(
            main,
            QStringLiteral("select %1 from %2 where kehuid=:id").arg(aliases, texts(service).table),
            {{QStringLiteral(":id"), id}})));
    // a1 is the same studio row the rental sheet uses.
    data.setDataSet(QStringLiteral("a1"), studioSheetRow(settings));
    return data;
}

std::optional<CoupleFromOrder> coupleOfCard(const QSqlDatabase& db, const QString& card) {
    // The card is trimmed for both the query and the check. The lowest kehuid wins, and its
    // jiehundate is reparsed and reformatted through dates::fromText and dates::toText.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select name, namev, npostb, vpostb, jiehundate, addr, "
                                           "vaddr from dingdan where member=:card order by kehuid "
                                           "limit 1"),
                            {{QStringLiteral(":card"), card.trimmed()}});
    if (card.trimmed().isEmpty() || !q.next()) return std::nullopt;
    return CoupleFromOrder{textOf(q, 0),
                           textOf(q, 1),
                           textOf(q, 2),
                           textOf(q, 3),
                           dates::toText(dates::fromText(textOf(q, 4))),
                           textOf(q, 5),
                           textOf(q, 6)};
}

}  // namespace studio::sideservices
