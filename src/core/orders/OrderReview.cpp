/*
 * Gathers what the order viewer and the order review show of one order, and writes the only thing
 * the review may change. orderSheet reads the order record first and stops when it is empty.
 * Otherwise it adds the VIP mark, the supplementary total, the payments and the goods costs, which
 * orderCosts builds from listCost over two line tables. saveReview runs its version check, its
 * audited update and its read of the raised version inside one transaction, and commits only after
 * all three. orderRecordData turns a sheet, the selection goods lines and the stored money figures
 * into named data sets and texts for the printed record.
 */
#include "core/orders/OrderReview.h"

#include "core/access/CurrentOperator.h"
#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

namespace studio::orders {
namespace {

// Every keyed lookup in this file binds the order number as its decimal text, so 1024 is bound as
// "1024".
QString keyText(qint64 kehuid) {
    return QString::number(kehuid);
}

// Σ purchase price × quantity over one list of the order, in cents, rounded per
// line as the money figures are.
qint64 listCost(const QSqlDatabase& db, const char* table, const char* key, const char* spid,
                qint64 kehuid) {
    // Per line, the subquery takes the first catalogue purchase price of the line's goods, or null
    // when the goods is missing. The price in cents times the quantity in cents, divided by 100,
    // gives the line's cost in cents, rounded before summing. If cents() gives 1250 for 12.50 and
    // 300 for a quantity of 3, the line costs round(1250 × 300 / 100.0) = 3750. coalesce makes an
    // order with no lines cost 0. The table and column names are spliced in as text and come from
    // the literals in orderCosts.
    return sql::scalar(
               db,
               QStringLiteral(
                   "select coalesce(sum(cast(round(cents((select spjiaga1 from shangpin where "
                   "spid = t.%3 limit 1)) * cents(t.shuliang) / 100.0) as integer)), 0) "
                   "from %1 t where t.%2 = :key")
                   .arg(QLatin1String(table), QLatin1String(key), QLatin1String(spid)),
               {{QStringLiteral(":key"), keyText(kehuid)}})
        .toLongLong();
}

// Collects the first column of every result row as an integer, keeping the statement's own row
// order.
QList<qint64> numbers(const QSqlDatabase& db, const QString& statement, const sql::Binds& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    QList<qint64> list;
    while (q.next()) list.append(q.value(0).toLongLong());
    return list;
}

// Columns of the printed "dingdan" data set, in print order, split from one space-separated
// literal. Any name ending in "date" is printed through shownDate.
const QStringList kRecordColumns =
    QStringLiteral(
        "kehuid member sgid gsid name namev tel npostb vtel vpostb "
        "jiehundate yuyuedate paizhaodate xunpiandate qujiandate "
        "taoxiname jiage zengsongzhangshu paizhaozhangshu "
        "xuanpianzhangshu dzjine xuanpiandazhe dingjin pzsk xpsk qjsk "
        "fuzeren er liuchengbeizhu")
        .split(u' ');

}  // namespace

// The package cost is summed over txzengjia1 and the added cost over txzengjia3; txzengjia2 is not
// counted.
OrderCosts orderCosts(const QSqlDatabase& db, qint64 kehuid) {
    return {Money::fromCents(listCost(db, "txzengjia1", "kehuid1", "zspid1", kehuid)),
            Money::fromCents(listCost(db, "txzengjia3", "kehuid3", "zspid3", kehuid))};
}

OrderSheet orderSheet(const QSqlDatabase& db, qint64 kehuid) {
    OrderSheet sheet;
    sheet.order = orderRecord(db, kehuid);
    // An empty record means there is no such order. The sheet then keeps its defaults: version 0,
    // not VIP, no payments, zero money.
    if (sheet.order.isEmpty()) return sheet;
    // The window keeps this version and hands it back as ReviewDraft::version, so saveReview can
    // refuse the save if the order changed in between.
    sheet.version = sheet.order.value(QStringLiteral("version")).toLongLong();
    sheet.vip = isVipCard(db, sheet.order.value(QStringLiteral("member")).toString());
    // Sums every bukuan row of the order; with no rows, coalesce gives 0.
    sheet.supplementary = Money::fromCents(
        sql::scalar(db,
                    QStringLiteral("select coalesce(sum(cents(bukuan)), 0) from bukuan where "
                                   "kehuid=:key"),
                    {{QStringLiteral(":key"), keyText(kehuid)}})
            .toLongLong());
    sheet.payments = orderPayments(db, kehuid);
    sheet.costs = orderCosts(db, kehuid);
    return sheet;
}

QList<qint64> cardOrderNumbers(const QSqlDatabase& db, const QString& card) {
    // Rows come in ascending order number.
    return numbers(db, QStringLiteral("select kehuid from dingdan where member=:m order by kehuid"),
                   {{QStringLiteral(":m"), card}});
}

QList<qint64> ordersBookedBetween(const QSqlDatabase& db, const QString& branch, const QDate& from,
                                  const QDate& to) {
    // The upper bound is the day after `to`, and it is exclusive, so all of `to` counts even when
    // the stored value carries a time. For 1 to 31 March the query asks for yuyuedate >= 1 March
    // and < 1 April.
    return numbers(db,
                   QStringLiteral("select kehuid from dingdan where gsid=:gsid and "
                                  "yuyuedate >= :t1 and yuyuedate < :t2 order by kehuid desc"),
                   {{QStringLiteral(":gsid"), branch},
                    {QStringLiteral(":t1"), dates::toText(from)},
                    {QStringLiteral(":t2"), dates::toText(to.addDays(1))}});
}

SaveOutcome saveReview(const QSqlDatabase& db, const ReviewDraft& d) {
    // The transaction is opened first, so the version read, which locks the row on a server, and
    // the update belong to one transaction. A refusal returns without committing.
    Transaction tx(db);
    if (auto refusal = versionRefusal(db, d.kehuid, d.version)) return *refusal;
    static const QStringList kColumns{QStringLiteral("shenheren"), QStringLiteral("shenhebeizhu")};
    // Built before the update and recorded after it, naming only the two columns this save writes.
    audit::OrderChange change(db, QStringLiteral("审核"), d.kehuid, kColumns);
    sql::exec(db,
              QStringLiteral("update dingdan set shenheren=:who, shenhebeizhu=:remark where "
                             "kehuid=:k"),
              {{QStringLiteral(":who"), CurrentOperator.name},
               {QStringLiteral(":remark"), d.remark},
               {QStringLiteral(":k"), d.kehuid}});
    change.record();
    SaveOutcome outcome;
    // Read after the update, because the store's trigger has just raised the version. The window
    // uses the new value as its expected version for the next save.
    outcome.version = orderVersion(db, d.kehuid).value_or(0);
    tx.commit();
    return outcome;
}

QString orderRecordTemplate() {
    return QStringLiteral("定单明细");
}

reports::ReportData orderRecordData(const QSqlDatabase& db, qint64 kehuid) {
    reports::ReportData data;
    const OrderSheet sheet = orderSheet(db, kehuid);
    reports::ReportDataSet order(kRecordColumns);
    // With no order, the "dingdan" set keeps its columns but has no row.
    if (!sheet.order.isEmpty()) {
        QStringList row;
        for (const QString& c : kRecordColumns) {
            const QVariant value = sheet.order.value(c);
            row << (c.endsWith(QStringLiteral("date")) ? shownDate(value)
                                                       : reports::ReportDataSet::text(value));
        }
        order.addRow(row);
    }
    data.setDataSet(QStringLiteral("dingdan"), order);

    // The goods rows come from the selection variant of the goods lines, loaded afresh, not from
    // the sheet.
    GoodsLines lines(db, GoodsVariant::selection());
    loadLines(lines, kehuid);
    reports::ReportDataSet goods({QStringLiteral("leibie"), QStringLiteral("spid"),
                                  QStringLiteral("spname"), QStringLiteral("jiage"),
                                  QStringLiteral("shuliang"), QStringLiteral("ren")});
    // Package rows print an empty jiage and no ren value, and replaced rows also have no ren. Only
    // added rows carry the staff member.
    for (int r = 0; r < lines.dataRows(GoodsGrid::Package); ++r)
        goods.addRow(QStringList{QStringLiteral("套系商品"),
                                 lines.cell(GoodsGrid::Package, r, PackageCol::Spid),
                                 lines.cell(GoodsGrid::Package, r, PackageCol::Name), QString(),
                                 lines.cell(GoodsGrid::Package, r, PackageCol::Quantity)});
    for (int r = 0; r < lines.dataRows(GoodsGrid::Replaced); ++r)
        goods.addRow(QStringList{QStringLiteral("被替换商品"),
                                 lines.cell(GoodsGrid::Replaced, r, ReplacedCol::Spid),
                                 lines.cell(GoodsGrid::Replaced, r, ReplacedCol::Name),
                                 lines.cell(GoodsGrid::Replaced, r, ReplacedCol::Price),
                                 lines.cell(GoodsGrid::Replaced, r, ReplacedCol::Quantity)});
    for (int r = 0; r < lines.dataRows(GoodsGrid::Added); ++r)
        goods.addRow(QStringList{QStringLiteral("增加商品"),
                                 lines.cell(GoodsGrid::Added, r, AddedCol::Spid),
                                 lines.cell(GoodsGrid::Added, r, AddedCol::Name),
                                 lines.cell(GoodsGrid::Added, r, AddedCol::Price),
                                 lines.cell(GoodsGrid::Added, r, AddedCol::Quantity),
                                 lines.cell(GoodsGrid::Added, r, AddedCol::Staff)});
    data.setDataSet(QStringLiteral("lines"), goods);

    reports::ReportDataSet payments({QStringLiteral("xiangmu"), QStringLiteral("bukuan"),
                                     QStringLiteral("bukuandate"), QStringLiteral("ren")});
    for (const PaymentRow& p : sheet.payments)
        payments.addRow(
            QStringList{p.item, p.amount.toString(), dates::toText(p.date), p.employee});
    data.setDataSet(QStringLiteral("payments"), payments);

    // Receivable, received and arrears come from the stored figures and are not worked out from
    // the payment rows above.
    const StoredFigures figures = storedFigures(db, kehuid);
    data.setText(QStringLiteral("yingshou"), figures.receivable.toString());
    data.setText(QStringLiteral("yishou"), figures.received.toString());
    data.setText(QStringLiteral("qiankuan"), figures.arrears().toString());
    data.setText(QStringLiteral("bukuan"), sheet.supplementary.toString());
    data.setText(QStringLiteral("taoxichengben"), sheet.costs.package.toString());
    data.setText(QStringLiteral("erxiaochengben"), sheet.costs.added.toString());
    data.setText(QStringLiteral("chengben"), sheet.costs.total().toString());
    data.setText(QStringLiteral("shenheren"),
                 sheet.order.value(QStringLiteral("shenheren")).toString());
    data.setText(QStringLiteral("shenhebeizhu"),
                 sheet.order.value(QStringLiteral("shenhebeizhu")).toString());
    return data;
}

}  // namespace studio::orders
