/*
 * Reads an order row into the three correction views (flow status, flow dates, couple data) and
 * writes each back. Every save checks the typed dates first, then opens a transaction and refuses
 * through versionRefusal if the order's version differs from the one read. Only then does it hand
 * column/value pairs to updateAudited, which lets updateChangedColumns write just the columns
 * whose value differs and records before and after in the audit trail. done reads the resulting
 * version inside the transaction and then commits, so the returned version belongs to the state
 * just written.
 */
#include "core/orders/OrderEditing.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/StageOrder.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlRecord>

namespace studio::orders {
namespace {

const QString kBadDate = QStringLiteral("日期格式不正确，请按“年-月-日”填写！");

// Amount columns of an order: "500" and "500.00" are the same amount.
bool isAmountColumn(const QString& column) {
    static const QStringList amounts{QStringLiteral("jiage"),    QStringLiteral("dzjine"),
                                     QStringLiteral("dingjin"),  QStringLiteral("pzsk"),
                                     QStringLiteral("xpsk"),     QStringLiteral("qjsk"),
                                     QStringLiteral("qiankuan"), QStringLiteral("xuanpiandazhe")};
    return amounts.contains(column);
}

// Compares by the column's type in the dingdan schema. Marks count as equal when both are zero or
// both nonzero, so 1 and 2 match. Null and whitespace-only text both count as "". For dates only
// the day matters, so a stored value with a time of day equals the same day typed without one.
// Amounts compare as money ("500" equals "500.00"); anything else compares as trimmed text.
bool sameValue(const QString& column, const QVariant& stored, const QVariant& wanted) {
    const schema::Table* table = schema::findTable(QStringLiteral("dingdan"));
    // A table or column missing from the schema leaves the type empty, so the value falls through
    // to the amount and text comparisons.
    const schema::Column* c = table ? table->column(column) : nullptr;
    const QString type = c ? c->type : QString();
    if (type == u"bool") return (stored.toInt() != 0) == (wanted.toInt() != 0);
    const QString was = stored.isNull() ? QString() : stored.toString().trimmed();
    const QString now = wanted.isNull() ? QString() : wanted.toString().trimmed();
    if (type == u"datetime") {
        // One empty side and one filled side differ; two empty sides are the same.
        if (was.isEmpty() || now.isEmpty()) return was.isEmpty() == now.isEmpty();
        const QDate a = dates::fromText(was), b = dates::fromText(now);
        // When either side fails to parse as a date, the texts are compared instead.
        return a.isValid() && b.isValid() ? a == b : was == now;
    }
    if (isAmountColumn(column)) {
        const auto a = Money::tryParse(was), b = Money::tryParse(now);
        // If either side is not a money amount, the amount check gives way to the text comparison
        // below.
        if (a && b) return *a == *b;
    }
    return was == now;
}

// Each typed date must be one; empty is allowed.
bool datesValid(std::initializer_list<const QString*> texts) {
    // Text that is only whitespace counts as empty and passes.
    for (const QString* t : texts)
        if (!t->trimmed().isEmpty() && !dates::isValidText(*t)) return false;
    return true;
}

QString shown(const QSqlRecord& r, const char* column) {
    return r.value(QLatin1String(column)).toString();
}

QString shownDateOf(const QSqlRecord& r, const char* column) {
    return shownDate(r.value(QLatin1String(column)));
}

// Writes the changed columns and records them in the audit trail; a save that
// changes nothing leaves no trail row.
void updateAudited(const QSqlDatabase& db, const QString& action, qint64 kehuid,
                   const QList<ColumnValue>& values) {
    // The before snapshot must be taken before the write; updateChangedColumns reads the row again
    // itself.
    const QSqlRecord was = orderRecord(db, kehuid);
    const QStringList written = updateChangedColumns(db, kehuid, values);
    if (written.isEmpty()) return;
    // Read again after the update, so the trail's after values are what the database now holds
    // rather than what was passed in.
    const QSqlRecord now = orderRecord(db, kehuid);
    // The entry is tagged with the order's card (member) as stored after the write.
    audit::Entry entry{action, kehuid, now.value(QStringLiteral("member")).toString()};
    // Only the columns actually written enter the entry.
    for (const QString& column : written) {
        entry.before.insert(column, QJsonValue::fromVariant(was.value(column)));
        entry.after.insert(column, QJsonValue::fromVariant(now.value(column)));
    }
    audit::record(db, entry);
}

SaveOutcome done(const QSqlDatabase& db, qint64 kehuid, Transaction& tx) {
    SaveOutcome outcome;
    // Read before commit, inside the same transaction as the writes; a missing order yields
    // version 0.
    outcome.version = orderVersion(db, kehuid).value_or(0);
    tx.commit();
    return outcome;
}

// Collects the first column of each result row as a number, in the statement's own order.
QList<qint64> numbers(const QSqlDatabase& db, const QString& statement, const sql::Binds& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    QList<qint64> list;
    while (q.next()) list.append(q.value(0).toLongLong());
    return list;
}

}  // namespace

// Reads the stored row once and builds one update containing only the differing columns, each
// bound under a placeholder named after its column. For example, with stored yyend 1 and values
// {yyend true, tel "123"} against a different stored tel, only tel is written and the result is
// ["tel"].
QStringList updateChangedColumns(const QSqlDatabase& db, qint64 kehuid,
                                 const QList<ColumnValue>& values) {
    const QSqlRecord stored = orderRecord(db, kehuid);
    QStringList assignments, written;
    sql::Binds binds{{QStringLiteral(":k"), kehuid}};
    for (const auto& [column, value] : values) {
        // Columns the stored row lacks are skipped, and so is everything when the order does not
        // exist, because an empty record contains no column.
        if (!stored.contains(column) || sameValue(column, stored.value(column), value)) continue;
        const QString placeholder = u':' + column;
        assignments << column + u'=' + placeholder;
        binds.push_back({placeholder, value});
        written << column;
    }
    // When nothing differs, no statement runs and the empty list tells updateAudited to leave no
    // trail row.
    if (!assignments.isEmpty())
        sql::exec(
            db, QStringLiteral("update dingdan set %1 where kehuid=:k").arg(assignments.join(u',')),
            binds);
    return written;
}

QList<qint64> allOrderNumbers(const QSqlDatabase& db) {
    return numbers(db, QStringLiteral("select kehuid from dingdan order by kehuid desc"), {});
}

QList<qint64> cardOrdersNewestFirst(const QSqlDatabase& db, const QString& card) {
    return numbers(
        db, QStringLiteral("select kehuid from dingdan where member=:mb order by kehuid desc"),
        {{QStringLiteral(":mb"), card}});
}

QString secondOpenOrderMessage() {
    return QStringLiteral(
        "该卡号已经有一个没有完成取件的定单，一个卡号只能有一个未完成的定单，不能把这个定单改为未取"
        "件！");
}

// Returns nullopt when no order has this number; nonzero stored marks read as true, and the
// version is read from the same row as the values.
std::optional<FlowStatus> flowStatus(const QSqlDatabase& db, qint64 kehuid) {
    const QSqlRecord r = orderRecord(db, kehuid);
    if (r.isEmpty()) return std::nullopt;
    FlowStatus s;
    s.kehuid = kehuid;
    s.name = shown(r, "name");
    s.namev = shown(r, "namev");
    s.yyend = r.value(QStringLiteral("yyend")).toInt() != 0;
    s.fuwurenyuanend = r.value(QStringLiteral("fuwurenyuanend")).toInt() != 0;
    s.xpend = r.value(QStringLiteral("xpend")).toInt() != 0;
    s.qjend = r.value(QStringLiteral("qjend")).toInt() != 0;
    s.yuyuedate = shownDateOf(r, "yuyuedate");
    s.paizhaodate = shownDateOf(r, "paizhaodate");
    s.xunpiandate = shownDateOf(r, "xunpiandate");
    s.qujiandate = shownDateOf(r, "qujiandate");
    s.liuchengbeizhu = shown(r, "liuchengbeizhu");
    s.version = r.value(QStringLiteral("version")).toLongLong();
    return s;
}

SaveOutcome saveFlowStatus(const QSqlDatabase& db, const FlowStatusDraft& d) {
    const FlowStatus& s = d.status;
    // Dates are checked before the transaction opens, so a bad date is refused without touching
    // the database.
    if (!datesValid({&s.yuyuedate, &s.paizhaodate, &s.xunpiandate, &s.qujiandate}))
        return SaveOutcome::refused(kBadDate);
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, s.kehuid, d.version)) return *refusal;
    // The one-open-order-per-card rule is only checked when the save leaves 取件 cleared; setting it
    // never conflicts.
    if (!s.qjend) {
        // Joins the order to every other order with the same card and counts those still without
        // 取件. An order whose card is null matches nothing in the join, so it is never refused
        // here.
        const int others =
            sql::scalar(db,
                        QStringLiteral("select count(*) from dingdan o join dingdan me on "
                                       "o.member = me.member where me.kehuid = :k and "
                                       "o.kehuid <> me.kehuid and o.qjend = 0"),
                        {{QStringLiteral(":k"), s.kehuid}})
                .toInt();
        if (others > 0) return SaveOutcome::refused(secondOpenOrderMessage());
    }
    // The remark goes in untrimmed, but sameValue compares trimmed text, so a change made only of
    // surrounding spaces is not written.
    updateAudited(db, QStringLiteral("修改状态"), s.kehuid,
                  {{QStringLiteral("yyend"), sql::boolValue(s.yyend)},
                   {QStringLiteral("fuwurenyuanend"), sql::boolValue(s.fuwurenyuanend)},
                   {QStringLiteral("xpend"), sql::boolValue(s.xpend)},
                   {QStringLiteral("qjend"), sql::boolValue(s.qjend)},
                   {QStringLiteral("yuyuedate"), dates::dateOrNull(s.yuyuedate)},
                   {QStringLiteral("paizhaodate"), dates::dateOrNull(s.paizhaodate)},
                   {QStringLiteral("xunpiandate"), dates::dateOrNull(s.xunpiandate)},
                   {QStringLiteral("qujiandate"), dates::dateOrNull(s.qujiandate)},
                   {QStringLiteral("liuchengbeizhu"), s.liuchengbeizhu}});
    return done(db, s.kehuid, tx);
}

// Returns nullopt when the order is missing; like flowStatus, it reads the version together with
// the values shown.
std::optional<FlowDates> flowDates(const QSqlDatabase& db, qint64 kehuid) {
    const QSqlRecord r = orderRecord(db, kehuid);
    if (r.isEmpty()) return std::nullopt;
    FlowDates f;
    f.kehuid = kehuid;
    f.name = shown(r, "name");
    f.namev = shown(r, "namev");
    f.yuyuedate = shownDateOf(r, "yuyuedate");
    f.paizhaodate = shownDateOf(r, "paizhaodate");
    f.xunpiandate = shownDateOf(r, "xunpiandate");
    f.qujiandate = shownDateOf(r, "qujiandate");
    f.jiehundate = shownDateOf(r, "jiehundate");
    f.version = r.value(QStringLiteral("version")).toLongLong();
    return f;
}

SaveOutcome saveFlowDates(const QSqlDatabase& db, const FlowDates& f,
                          std::optional<qint64> version) {
    // Unlike saveFlowStatus, this one also checks the wedding date, and it carries no open-order
    // rule.
    if (!datesValid({&f.yuyuedate, &f.paizhaodate, &f.xunpiandate, &f.qujiandate, &f.jiehundate}))
        return SaveOutcome::refused(kBadDate);
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, f.kehuid, version)) return *refusal;
    // Names are trimmed before comparison and writing.
    updateAudited(db, QStringLiteral("修改流程"), f.kehuid,
                  {{QStringLiteral("name"), f.name.trimmed()},
                   {QStringLiteral("namev"), f.namev.trimmed()},
                   {QStringLiteral("yuyuedate"), dates::dateOrNull(f.yuyuedate)},
                   {QStringLiteral("paizhaodate"), dates::dateOrNull(f.paizhaodate)},
                   {QStringLiteral("xunpiandate"), dates::dateOrNull(f.xunpiandate)},
                   {QStringLiteral("qujiandate"), dates::dateOrNull(f.qujiandate)},
                   {QStringLiteral("jiehundate"), dates::dateOrNull(f.jiehundate)}});
    return done(db, f.kehuid, tx);
}

// Returns nullopt when the order is missing.
std::optional<OrderCouple> orderCouple(const QSqlDatabase& db, qint64 kehuid) {
    const QSqlRecord r = orderRecord(db, kehuid);
    if (r.isEmpty()) return std::nullopt;
    OrderCouple c;
    c.kehuid = kehuid;
    c.namev = shown(r, "namev");
    c.jiehundate = shownDateOf(r, "jiehundate");
    c.vaddr = shown(r, "vaddr");
    c.vwork = shown(r, "vwork");
    c.name = shown(r, "name");
    c.tel = shown(r, "tel");
    c.npostb = shown(r, "npostb");
    c.addr = shown(r, "addr");
    c.nwork = shown(r, "nwork");
    c.version = r.value(QStringLiteral("version")).toLongLong();
    return c;
}

SaveOutcome saveOrderCouple(const QSqlDatabase& db, const OrderCouple& c,
                            std::optional<qint64> version) {
    // Only the wedding date is a date here; the other fields are free text and are trimmed before
    // writing.
    if (!datesValid({&c.jiehundate})) return SaveOutcome::refused(kBadDate);
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, c.kehuid, version)) return *refusal;
    updateAudited(db, QStringLiteral("修改客户资料"), c.kehuid,
                  {{QStringLiteral("namev"), c.namev.trimmed()},
                   {QStringLiteral("jiehundate"), dates::dateOrNull(c.jiehundate)},
                   {QStringLiteral("vaddr"), c.vaddr.trimmed()},
                   {QStringLiteral("vwork"), c.vwork.trimmed()},
                   {QStringLiteral("name"), c.name.trimmed()},
                   {QStringLiteral("tel"), c.tel.trimmed()},
                   {QStringLiteral("npostb"), c.npostb.trimmed()},
                   {QStringLiteral("addr"), c.addr.trimmed()},
                   {QStringLiteral("nwork"), c.nwork.trimmed()}});
    return done(db, c.kehuid, tx);
}

}  // namespace studio::orders
