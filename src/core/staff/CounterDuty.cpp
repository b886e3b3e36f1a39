/*
 * Records and lists the counter's walk-ins (table zhigui) and sets their count against orders for
 * the signing success rate. Every query selects rows by the half-open condition adate >= :from and
 * adate < :end, with the bounds from periodBinds. The list queries share kColumns and walkInRows,
 * which appends a where clause and turns each row into a WalkIn with its dates shown as day text.
 * saveWalkIn checks the draft before it opens its transaction, so a refused draft writes nothing.
 */
#include "core/staff/CounterDuty.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace studio::staff {
namespace {

// Ends with a space and names 13 columns in the order walkInRows reads them by index; any where
// clause given to walkInRows is appended directly after it.
const QString kColumns = QStringLiteral(
    "select id, name, namev, tel, jiehundate, worker, addr, zixunneirong, bijiaoguojijia, vic, "
    "lianxi, menshi, adate from zhigui ");

// A stored value that reads as a date is shown as day text; anything else, an empty value
// included, is returned as stored.
QString dayText(const QVariant& stored) {
    const QDate d = dates::fromText(stored.toString());
    return d.isValid() ? dates::toText(d) : stored.toString();
}

QList<WalkIn> walkInRows(const QSqlDatabase& db, const QString& where, const sql::Binds& binds) {
    QSqlQuery q = sql::exec(db, kColumns + where + QStringLiteral(" order by adate, id"), binds);
    QList<WalkIn> rows;
    while (q.next()) {
        WalkIn w;
        w.id = q.value(0).toLongLong();
        w.name = q.value(1).toString();
        w.namev = q.value(2).toString();
        w.tel = q.value(3).toString();
        w.jiehundate = dayText(q.value(4));
        w.worker = q.value(5).toString();
        w.addr = q.value(6).toString();
        w.zixunneirong = q.value(7).toString();
        w.bijiaoguojijia = q.value(8).toString();
        w.vic = q.value(9).toString();
        // saveWalkIn stores lianxi as 1 or 0; here any non-zero number counts as a walk-in to
        // follow up.
        w.lianxi = q.value(10).toInt() != 0;
        w.menshi = q.value(11).toString();
        w.adate = dayText(q.value(12));
        rows.append(w);
    }
    return rows;
}

// Supplies the two bounds for the condition adate >= :from and adate < :end that every query in
// this file uses.
sql::Binds periodBinds(const Period& p) {
    return {{QStringLiteral(":from"), p.fromText()}, {QStringLiteral(":end"), p.endText()}};
}

}  // namespace

QStringList signingEstimates() {
    return {QStringLiteral("底"), QStringLiteral("高"), QStringLiteral("极高"),
            QStringLiteral("歇脚"), QStringLiteral("中")};
}

QString defaultEstimate() {
    return QStringLiteral("高");
}

int walkInsOn(const QSqlDatabase& db, const QDate& day) {
    return sql::scalar(db,
                       QStringLiteral("select count(*) from zhigui where adate >= :from and "
                                      "adate < :end"),
                       periodBinds(Period::day(day)))
        .toInt();
}

// The trimmed telephone is required and a wedding date is checked only when one was typed. The
// visit date is always overwritten with today, and an empty estimate becomes the default; both
// changes land in the caller's struct before the insert.
Status saveWalkIn(const QSqlDatabase& db, WalkIn& w, const QDate& today) {
    if (w.tel.trimmed().isEmpty()) return Status::failure(QStringLiteral("客人电话必须填写！"));
    if (!w.jiehundate.trimmed().isEmpty() && !dates::isValidText(w.jiehundate))
        return Status::failure(QStringLiteral("日期格式不正确，请按“年-月-日”填写！"));
    w.adate = dates::toText(today);
    if (w.vic.isEmpty()) w.vic = defaultEstimate();
    Transaction tx(db);
    // The insert returns the new key, which becomes w.id; notes, compared studios, estimate and
    // counter staff are stored untrimmed, the other texts trimmed.
    w.id = sql::insert(
        db,
        QStringLiteral("insert into zhigui (name, namev, tel, jiehundate, worker, addr, "
                       "zixunneirong, bijiaoguojijia, vic, lianxi, menshi, adate) values (:name, "
                       ":namev, :tel, :wed, :worker, :addr, :notes, :compared, :vic, :follow, "
                       ":menshi, :adate)"),
        {{QStringLiteral(":name"), w.name.trimmed()},
         {QStringLiteral(":namev"), w.namev.trimmed()},
         {QStringLiteral(":tel"), w.tel.trimmed()},
         {QStringLiteral(":wed"), dates::dateOrNull(w.jiehundate.trimmed())},
         {QStringLiteral(":worker"), w.worker.trimmed()},
         {QStringLiteral(":addr"), w.addr.trimmed()},
         {QStringLiteral(":notes"), w.zixunneirong},
         {QStringLiteral(":compared"), w.bijiaoguojijia},
         {QStringLiteral(":vic"), w.vic},
         {QStringLiteral(":follow"), w.lianxi ? 1 : 0},
         {QStringLiteral(":menshi"), w.menshi},
         {QStringLiteral(":adate"), w.adate}});
    tx.commit();
    return Status::success();
}

QStringList comparedStudioOptions(const QSqlDatabase& db) {
    // An empty record means the survey table dc2 is not in the database, so an empty list is
    // returned instead of running a query on it.
    if (db.record(QStringLiteral("dc2")).isEmpty()) return {};
    // xiangmuid is compared as an integer so 10 sorts after 9; at most 12 studios are offered.
    return sql::column(db, QStringLiteral("select xiangmu from dc2 order by "
                                          "cast(xiangmuid as integer), id limit 12"));
}

// Adding visitors before dividing by 2 × visitors rounds the half up. Example: 1 booking and 3
// walk-ins give (20000 + 4) / 8 = 2500, "25.00%"; 2 bookings of 3 visitors give 40003 / 6 = 6667,
// "66.67%".
QString SuccessRate::rateText() const {
    if (visitors() == 0) return QStringLiteral("0.00%");
    // Hundredths of a percent, rounded half up.
    const qint64 hundredths = (qint64(bookings) * 20000 + visitors()) / (2 * visitors());
    return QStringLiteral("%1.%2%")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Walk-ins are counted by their visit date in zhigui, bookings by the order's yuyuedate in
// dingdan, both over the same bounds.
SuccessRate successRate(const QSqlDatabase& db, const Period& period) {
    SuccessRate r;
    r.walkIns = sql::scalar(db,
                            QStringLiteral("select count(*) from zhigui where adate >= :from and "
                                           "adate < :end"),
                            periodBinds(period))
                    .toInt();
    r.bookings = sql::scalar(db,
                             QStringLiteral("select count(*) from dingdan where yuyuedate >= :from "
                                            "and yuyuedate < :end"),
                             periodBinds(period))
                     .toInt();
    return r;
}

// followUpOnly adds lianxi = 1, which matches the 1 that saveWalkIn stores for a walk-in to follow
// up.
QList<WalkIn> walkIns(const QSqlDatabase& db, const Period& period, bool followUpOnly) {
    return walkInRows(db,
                      followUpOnly
                          ? QStringLiteral("where adate >= :from and adate < :end and lianxi = 1")
                          : QStringLiteral("where adate >= :from and adate < :end"),
                      periodBinds(period));
}

// coalesce lets an empty menshi match walk-ins stored with no counter staff as well as those
// stored with an empty one.
QList<WalkIn> walkInsOf(const QSqlDatabase& db, const Period& period, const QString& menshi) {
    sql::Binds b = periodBinds(period);
    b.emplace_back(QStringLiteral(":m"), menshi);
    return walkInRows(db,
                      QStringLiteral("where adate >= :from and adate < :end and "
                                     "coalesce(menshi, '') = :m"),
                      b);
}

}  // namespace studio::staff
