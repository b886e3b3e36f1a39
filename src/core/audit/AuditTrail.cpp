/*
 * Keeps a tamper-evident log of operator actions in audit_trail and reads it back. record stamps
 * each entry with the time and the operator and stores the before and after values as compact
 * JSON. It links each row to the previous one with chainHash, and verifyChain replays that chain
 * in id order. recordChanges and OrderChange drop unchanged fields before recording, while rows,
 * totals, actions and operators serve the list window, with rows and totals sharing whereOf for
 * filtering.
 */
#include "core/audit/AuditTrail.h"

#include "core/access/CurrentOperator.h"
#include "core/common/Dates.h"
#include "core/store/Sql.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSqlQuery>

namespace studio::audit {
namespace {

QString compact(const QJsonObject& o) {
    // An empty object gives an empty text rather than "{}", so an entry with nothing to show
    // leaves the column blank.
    return o.isEmpty() ? QString()
                       : QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// rowOf reads columns by position, so this order and rowOf's indexes must change together.
const QString kColumns = QStringLiteral(
    "id, shijian, czybh, czyname, action, kehuid, member, amount, before, after, hash");

Row rowOf(const QSqlQuery& q) {
    Row r;
    r.id = q.value(0).toLongLong();
    r.time = q.value(1).toString();
    r.czybh = q.value(2).toString();
    r.operatorName = q.value(3).toString();
    r.action = q.value(4).toString();
    r.kehuid = q.value(5).toLongLong();
    r.card = q.value(6).toString();
    r.amount = q.value(7).toString();
    r.before = q.value(8).toString();
    r.after = q.value(9).toString();
    r.hash = q.value(10).toString();
    return r;
}

// The filter as a where clause of fixed fragments; every value is bound.
QString whereOf(const Filter& f, sql::Binds& binds) {
    // Empty filter fields add no condition, so an empty filter returns the whole trail.
    QStringList parts;
    if (!f.from.isEmpty()) {
        parts << QStringLiteral("shijian >= :from");
        binds.push_back({QStringLiteral(":from"), f.from});
    }
    if (!f.to.isEmpty()) {
        // The end day is inclusive. With an end day D the bound is the start of D+1, so times late
        // on D still match even though shijian holds both date and time.
        parts << QStringLiteral("shijian < :toNext");
        binds.push_back(
            {QStringLiteral(":toNext"), dates::toText(dates::fromText(f.to).addDays(1))});
    }
    if (!f.czybh.isEmpty()) {
        parts << QStringLiteral("czybh = :czybh");
        binds.push_back({QStringLiteral(":czybh"), f.czybh});
    }
    if (!f.action.isEmpty()) {
        parts << QStringLiteral("action = :action");
        binds.push_back({QStringLiteral(":action"), f.action});
    }
    if (!f.card.trimmed().isEmpty()) {
        parts << QStringLiteral("member = :card");
        binds.push_back({QStringLiteral(":card"), f.card.trimmed()});
    }
    if (f.kehuid != 0) {
        parts << QStringLiteral("kehuid = :kehuid");
        binds.push_back({QStringLiteral(":kehuid"), f.kehuid});
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(u" and ");
}

}  // namespace

// Each hash covers the previous row's hash plus every stored field except id and hash. Editing a
// row therefore changes its own hash, and deleting one changes what the next row must hold.
QString chainHash(const QString& previousHash, const Row& r) {
    // Fields apart by a unit separator, which no field the program writes holds.
    const QChar sep(0x1f);
    // kehuid is hashed as decimal text and the JSON columns as their exact stored text, so
    // verifyChain must rebuild the Row from the same stored strings.
    const QString content = QStringList{previousHash,   r.time,   r.czybh,
                                        r.operatorName, r.action, QString::number(r.kehuid),
                                        r.card,         r.amount, r.before,
                                        r.after}
                                .join(sep);
    return QString::fromLatin1(
        QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void record(const QSqlDatabase& db, const Entry& e) {
    Row r;
    r.time = dates::nowText();
    // An entry without an operator number is charged to the logged-in operator. When a number is
    // given, the name also comes from the entry, even if that name is empty.
    r.czybh = e.czybh.isEmpty() ? CurrentOperator.czybh : e.czybh;
    r.operatorName = e.czybh.isEmpty() ? CurrentOperator.name : e.operatorName;
    r.action = e.action;
    r.kehuid = e.kehuid;
    r.card = e.card;
    r.amount = e.amount.toString();
    r.before = compact(e.before);
    r.after = compact(e.after);
    // The tail of the chain is the row with the highest id, the same order that verifyChain walks.
    const QString previous =
        sql::scalar(db, QStringLiteral("select hash from audit_trail order by id desc limit 1"))
            .toString();
    r.hash = chainHash(previous, r);
    sql::exec(db,
              QStringLiteral("insert into audit_trail (shijian, czybh, czyname, action, kehuid, "
                             "member, amount, before, after, hash) values (:t, :czybh, :name, "
                             ":action, :kehuid, :card, :amount, :before, :after, :hash)"),
              {{QStringLiteral(":t"), r.time},
               {QStringLiteral(":czybh"), r.czybh},
               {QStringLiteral(":name"), r.operatorName},
               {QStringLiteral(":action"), r.action},
               {QStringLiteral(":kehuid"), r.kehuid},
               {QStringLiteral(":card"), r.card},
               {QStringLiteral(":amount"), r.amount},
               {QStringLiteral(":before"), r.before},
               {QStringLiteral(":after"), r.after},
               {QStringLiteral(":hash"), r.hash}});
}

// Keys with equal values on both sides are removed from both objects. Keys present on only one
// side stay, so a field that appeared or vanished is kept.
void changedFields(QJsonObject& before, QJsonObject& after) {
    QStringList same;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.contains(it.key()) && after.value(it.key()) == it.value()) same << it.key();
    for (const QString& key : same) {
        before.remove(key);
        after.remove(key);
    }
}

QString cardOf(const QSqlDatabase& db, qint64 kehuid) {
    return sql::scalar(db, QStringLiteral("select member from dingdan where kehuid=:k"),
                       {{QStringLiteral(":k"), kehuid}})
        .toString();
}

// Column names are placed into the statement text rather than bound, and their values come back as
// text keyed by the same names. When there is no order row the result is an empty object.
QJsonObject orderFields(const QSqlDatabase& db, qint64 kehuid, const QStringList& columns) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select %1 from dingdan where kehuid=:k").arg(columns.join(u',')),
        {{QStringLiteral(":k"), kehuid}});
    QJsonObject o;
    if (!q.next()) return o;
    for (int i = 0; i < columns.size(); ++i) o.insert(columns[i], q.value(i).toString());
    return o;
}

void recordChanges(const QSqlDatabase& db, Entry entry) {
    changedFields(entry.before, entry.after);
    // Nothing is written when no field differs and the amount is zero; a change of money alone is
    // still logged.
    if (entry.before.isEmpty() && entry.after.isEmpty() && entry.amount.isZero()) return;
    record(db, entry);
}

// Reads the card and the listed order columns as they are now. Construct it before the order row
// is changed, so this snapshot is the starting state.
OrderChange::OrderChange(const QSqlDatabase& db, const QString& action, qint64 kehuid,
                         const QStringList& columns)
    : db_(db),
      columns_(columns),
      entry_{action, kehuid, cardOf(db, kehuid), {}, orderFields(db, kehuid, columns)} {}

void OrderChange::record() {
    // The order is read again, and any values already set in entry_.after are laid over the fresh
    // read, so the caller's own entries win. recordChanges then keeps only what differs.
    QJsonObject now = orderFields(db_, entry_.kehuid, columns_);
    for (auto it = entry_.after.begin(); it != entry_.after.end(); ++it)
        now.insert(it.key(), it.value());
    entry_.after = now;
    recordChanges(db_, entry_);
}

QJsonObject orderSnapshot(const QSqlDatabase& db, qint64 kehuid) {
    static const QStringList kFields = {QStringLiteral("name"),      QStringLiteral("namev"),
                                        QStringLiteral("taoxiname"), QStringLiteral("jiage"),
                                        QStringLiteral("dzjine"),    QStringLiteral("dingjin"),
                                        QStringLiteral("pzsk"),      QStringLiteral("xpsk"),
                                        QStringLiteral("qjsk"),      QStringLiteral("qiankuan")};
    return orderFields(db, kehuid, kFields);
}

// Sums bukuan over the order's sk rows through the cents and money SQL functions, then parses the
// result into Money.
Money journalTotal(const QSqlDatabase& db, qint64 kehuid) {
    return Money::parse(
        sql::scalar(db, QStringLiteral("select money(sum(cents(bukuan))) from sk where kehuid=:k"),
                    {{QStringLiteral(":k"), QString::number(kehuid)}})
            .toString());
}

QString ChainCheck::message() const {
    if (intact)
        return QStringLiteral("操作日志完整：已核对 %1 条记录，没有发现改动。").arg(rowsChecked);
    return QStringLiteral(
               "操作日志在第 %1 号记录处断开：这条记录或它前面的记录已在程序以外被修改或删除！")
        .arg(brokenId);
}

// Walks every row in id order, starting from an empty previous hash, and stops at the first row
// whose stored hash does not match; rowsChecked then counts that row too. For example, if rows 1
// to 3 match and row 4 does not, the result has rowsChecked 4 and brokenId 4.
ChainCheck verifyChain(const QSqlDatabase& db) {
    ChainCheck check;
    // Millions of rows on an old studio, read with nothing else in between.
    QSqlQuery q =
        sql::stream(db, QStringLiteral("select %1 from audit_trail order by id").arg(kColumns));
    QString previous;
    while (q.next()) {
        const Row r = rowOf(q);
        ++check.rowsChecked;
        if (chainHash(previous, r) != r.hash) {
            check.intact = false;
            check.brokenId = r.id;
            return check;
        }
        previous = r.hash;
    }
    return check;
}

QList<Row> rows(const QSqlDatabase& db, const Filter& filter) {
    sql::Binds binds;
    // whereOf fills binds with the values its fragments name, so the same filter selects the same
    // rows in rows() and totals().
    const QString where = whereOf(filter, binds);
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select %1 from audit_trail%2 order by id").arg(kColumns, where), binds);
    QList<Row> list;
    while (q.next()) list << rowOf(q);
    return list;
}

QList<Total> totals(const QSqlDatabase& db, const Filter& filter) {
    sql::Binds binds;
    const QString where = whereOf(filter, binds);
    // Gives one total per operator number and action. max(czyname) picks a single name when an
    // operator's stored name varies, and amounts are summed through cents.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select czybh, max(czyname), action, count(*), "
                                           "money(sum(cents(amount))) from audit_trail%1 "
                                           "group by czybh, action order by czybh, action")
                                .arg(where),
                            binds);
    QList<Total> list;
    while (q.next())
        list << Total{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toLongLong(), Money::parse(q.value(4).toString())};
    return list;
}

// Distinct values hop from one index entry to the next, so a trail of millions of
// rows answers as fast as a short one.
QStringList actions(const QSqlDatabase& db) {
    return sql::column(
        db, QStringLiteral("with recursive a(x) as (select min(action) from audit_trail union all "
                           "select (select min(action) from audit_trail where action > a.x) from a "
                           "where a.x is not null) select x from a where x is not null"));
}

QList<OperatorName> operators(const QSqlDatabase& db) {
    QList<OperatorName> list;
    const QStringList numbers = sql::column(
        db, QStringLiteral("with recursive o(x) as (select min(czybh) from audit_trail union all "
                           "select (select min(czybh) from audit_trail where czybh > o.x) from o "
                           "where o.x is not null) select x from o where x is not null"));
    for (const QString& czybh : numbers)
        list << OperatorName{
            czybh, sql::scalar(db,
                               // In the index's own order: the newest row of
                               // the operator without sorting all of theirs.
                               QStringLiteral("select czyname from audit_trail where czybh=:c "
                                              "order by shijian desc, id desc limit 1"),
                               {{QStringLiteral(":c"), czybh}})
                       .toString()};
    return list;
}

}  // namespace studio::audit
