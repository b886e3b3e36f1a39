/*
 * Handles single-item sales kept in liuwai: checking and saving a sale with its goods lines,
 * taking pickup payments, deleting, finding and listing sales, and the arrears export. A sale is
 * tied to its goods lines (txzengjia3.kehuid3) and to its payments in the sk journal (sk.kehuid)
 * by its number, "LW" plus its row id. That number is also written to liuwai.kehuid once the id is
 * known. Saving, taking a pickup and deleting each run inside one Transaction and record an audit
 * entry before committing. The arrears after a pickup are recomputed from the stored lines and
 * payments, not from the form.
 */
#include "core/finance/SingleItem.h"

#include "core/audit/AuditTrail.h"
#include "core/common/Dates.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>
#include <algorithm>

namespace studio::finance {
namespace {

const QString kNumber = QStringLiteral(":n");
// These xiangmu values tell deposit rows from pickup rows in sk. takeSalePickup sums only rows
// written with kPickupItem into sk2, so a payment written under another text is not counted there.
const QString kDepositItem = QStringLiteral("流外收款");
const QString kPickupItem = QStringLiteral("流外补款");
// Single-item customers are not couples: the second name of a journal row says so.
const QString kNoSecondName = QStringLiteral("无");

// saleRows reads the columns by index in this order, so a column added here must be read at the
// matching position there.
const QString kSaleColumns = QStringLiteral(
    "id, kehuid, name, tel, addr, sk, skdate, qjdate, sk2, sk2date, qiankuan, qjf, ren, beizhu");

// Stored dates are cut to the day. A text dates::fromText cannot read is shown as stored instead
// of blank.
QString shownDate(const QVariant& stored) {
    const QDate d = dates::fromText(stored.toString());
    return d.isValid() ? dates::toText(d) : stored.toString();
}

QList<SaleRow> saleRows(QSqlQuery q) {
    QList<SaleRow> rows;
    while (q.next()) {
        SaleRow r;
        r.id = q.value(0).toLongLong();
        r.kehuid = q.value(1).toString();
        r.name = q.value(2).toString();
        r.tel = q.value(3).toString();
        r.addr = q.value(4).toString();
        r.sk = q.value(5).toString();
        r.skdate = shownDate(q.value(6));
        r.qjdate = shownDate(q.value(7));
        r.sk2 = q.value(8).toString();
        r.sk2date = shownDate(q.value(9));
        r.qiankuan = q.value(10).toString();
        // Any non-zero qjf counts as picked up.
        r.qjf = q.value(11).toInt() != 0;
        r.ren = q.value(12).toString();
        r.beizhu = q.value(13).toString();
        rows.append(r);
    }
    return rows;
}

// where is placed into the statement as text, so callers pass fixed fragments and give their
// values as binds. Rows come in id order.
QList<SaleRow> selectSales(const QSqlDatabase& db, const QString& where, const sql::Binds& binds) {
    return saleRows(sql::exec(
        db, QStringLiteral("select %1 from liuwai where %2 order by id").arg(kSaleColumns, where),
        binds));
}

// Half-open day range, as in the reports: to is included by binding the day after it as :end. A
// single day d binds d and d + 1.
sql::Binds periodBinds(const QDate& from, const QDate& to) {
    return {{QStringLiteral(":from"), dates::toText(from)},
            {QStringLiteral(":end"), dates::toText(to.addDays(1))}};
}

// The number a stored sale is filed under (its own column, else the one its key gives).
QString storedNumber(const QSqlDatabase& db, qint64 id, bool* found) {
    // found tells whether the query gave a value. A sale whose kehuid is empty is still filed
    // under saleNumber(id), the number saveSale gives it.
    const QVariant n = sql::scalar(db, QStringLiteral("select kehuid from liuwai where id=:id"),
                                   {{QStringLiteral(":id"), id}});
    *found = n.isValid();
    const QString text = n.toString();
    return text.isEmpty() ? saleNumber(id) : text;
}

SaleResult refused(const QString& title, const QString& message) {
    SaleResult r;
    r.title = title;
    r.message = message;
    return r;
}

// Checks run in a fixed order, and only the first failure is reported: required fields, then both
// dates, then the deposit as a number, then the lengths.
std::optional<SaleResult> fieldRefusal(const SaleDraft& d) {
    const QString hint = QStringLiteral("提示");
    if (d.name.trimmed().isEmpty() || d.depositDate.trimmed().isEmpty() ||
        d.pickupDate.trimmed().isEmpty() || d.deposit.trimmed().isEmpty())
        return refused(hint, QStringLiteral("客户姓名，收款日期，取件日期，定金不能为空！"));
    if (!dates::isValidText(d.depositDate.trimmed()) || !dates::isValidText(d.pickupDate.trimmed()))
        return refused(hint, QStringLiteral("收款日期和取件日期必须是日期，如2026-12-13！"));
    if (!Money::tryParse(d.deposit.trimmed()))
        return refused(hint, QStringLiteral("定金必须是数字！"));
    // Lengths are counted on the trimmed text in UTF-16 units and match the schema widths of
    // liuwai.name, addr and ren. A nine-character name gives "客户姓名太长，最多只能有8个字。".
    const struct {
        const QString& text;
        const char16_t* caption;
        int width;
    } widths[] = {{d.name, u"客户姓名", 8}, {d.card, u"会员卡号", 30}, {d.staff, u"门市人员", 8}};
    for (const auto& w : widths)
        if (w.text.trimmed().size() > w.width)
            return refused(hint, QStringLiteral("%1太长，最多只能有%2个字。")
                                     .arg(QString::fromUtf16(w.caption))
                                     .arg(w.width));
    return std::nullopt;
}

// Normalises a typed date to the stored day text. takeSalePickup treats an empty result as an
// unreadable date.
QString dayOf(const QString& text) {
    return dates::toText(dates::fromText(text.trimmed()));
}

}  // namespace

// Starts from the booking variant and changes only the three flags below. saleFigures builds its
// grid with this variant.
orders::GoodsVariant saleGoodsVariant() {
    orders::GoodsVariant v = orders::GoodsVariant::booking();
    v.priceTypedInGrid = false;
    v.widenWindowForCatalogue = false;
    v.addedListOnly = true;
    return v;
}

// Id 17 gives "LW17"; saleKeyOf turns it back into 17.
QString saleNumber(qint64 id) {
    return QStringLiteral("LW") + QString::number(id);
}

std::optional<qint64> saleKeyOf(const QString& typed) {
    // The typed text is trimmed and upper-cased, and gets "LW" in front when it holds none, so
    // "lw17" and "17" both give 17. Only the text after the first two characters is parsed, so
    // "17LW" or "A LW17" give no key.
    QString text = typed.trimmed().toUpper();
    if (!text.contains(QStringLiteral("LW"))) text.prepend(QStringLiteral("LW"));
    bool ok = false;
    const qint64 id = text.mid(2).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

QString proposedSaleNumber(const QSqlDatabase& db) {
    const QVariant seq = store::lastIssuedKey(db, QStringLiteral("liuwai"));
    const qint64 largest =
        sql::scalar(db, QStringLiteral("select coalesce(max(id), 0) from liuwai")).toLongLong();
    // The proposal is one past the larger of the last key the engine issued for liuwai and the
    // largest stored id: issued 40 and largest 38 give "LW41". The number actually stored comes
    // from the insert in saveSale.
    return saleNumber(std::max(seq.isValid() ? seq.toLongLong() : 0, largest) + 1);
}

SaleResult saveSale(const QSqlDatabase& db, const SaleDraft& d) {
    // Nothing is written until every check passes: the form fields, then at least one added goods
    // line, then the goods-line check.
    if (auto r = fieldRefusal(d)) return *r;
    if (!d.lines || d.lines->dataRows(orders::GoodsGrid::Added) == 0)
        return refused(QStringLiteral("提示"), QStringLiteral("忘了给该客户添加商品里了吧？"));
    // The goods-line issue is returned in lineIssue as well as in the title and message.
    if (auto issue = orders::checkBeforeSave(*d.lines, orders::SaveCheck::Booking)) {
        SaleResult r = refused(issue->title, issue->text);
        r.lineIssue = issue;
        return r;
    }
    const orders::GoodsLines& lines = *d.lines;
    orders::OrderAmounts amounts;
    amounts.dingjin = d.deposit.trimmed();
    // Receivable and arrears come from the goods lines, with only the deposit filled in as
    // dingjin. qiankuan is stored as this arrears text.
    const orders::MoneyFigures figures = orders::computeMoneyFigures(lines, amounts);
    // fieldRefusal has already checked that the deposit parses, so parse reads a valid number
    // here.
    const Money deposit = Money::parse(d.deposit.trimmed());
    const QString card = d.card.trimmed();

    Transaction tx(db);
    // kehuid is left out of the insert because the number is built from the generated id. It is
    // written right after.
    const qint64 id = sql::insert(
        db,
        QStringLiteral("insert into liuwai (name, tel, addr, sk, skdate, qjdate, qiankuan, qjf, "
                       "ren, beizhu) values (:name, :tel, :addr, :sk, :skdate, :qjdate, :qk, 0, "
                       ":ren, :beizhu)"),
        {{QStringLiteral(":name"), d.name.trimmed()},
         {QStringLiteral(":tel"), d.tel.trimmed()},
         {QStringLiteral(":addr"), card},
         {QStringLiteral(":sk"), deposit.toString()},
         {QStringLiteral(":skdate"), dayOf(d.depositDate)},
         {QStringLiteral(":qjdate"), dayOf(d.pickupDate)},
         {QStringLiteral(":qk"), figures.arrearsText()},
         {QStringLiteral(":ren"), d.staff.trimmed()},
         {QStringLiteral(":beizhu"), d.remarks}});
    const QString number = saleNumber(id);
    sql::exec(db, QStringLiteral("update liuwai set kehuid=:n where id=:id"),
              {{kNumber, number}, {QStringLiteral(":id"), id}});
    // Any lines already filed under this number are removed first, so txzengjia3 holds exactly
    // this grid's lines for the sale.
    sql::exec(db, QStringLiteral("delete from txzengjia3 where kehuid3=:n"), {{kNumber, number}});
    sql::StatementCache statements(db);
    using C = orders::AddedCol;
    const orders::GoodsGrid added = orders::GoodsGrid::Added;
    // Each added row becomes one txzengjia3 row with pdf and qjf at 0 and houqi at 1. An empty
    // card binds NULL as member.
    for (int row = 0; row < lines.dataRows(added); ++row) {
        auto cell = [&](int column) { return lines.cell(added, row, column); };
        statements.exec(
            QStringLiteral("insert into txzengjia3 (kehuid3, zspid3, kehuname, jiage, shuliang, "
                           "ren, date1, pdf, qjf, mianji, houqi, member) values (:n, :spid, "
                           ":goods, :price, :qty, :ren, :date, 0, 0, :area, 1, :member)"),
            {{kNumber, number},
             {QStringLiteral(":spid"), cell(C::Spid)},
             {QStringLiteral(":goods"), cell(C::Name)},
             {QStringLiteral(":price"), cell(C::Price)},
             {QStringLiteral(":qty"), cell(C::Quantity)},
             {QStringLiteral(":ren"), cell(C::Staff)},
             {QStringLiteral(":date"), dates::dateOrNull(cell(C::Date))},
             {QStringLiteral(":area"), cell(C::Area)},
             {QStringLiteral(":member"), card.isEmpty() ? QVariant() : QVariant(card)}});
    }
    // The deposit goes to the journal as class '2', the second-stage class, on the deposit day and
    // for the given branch. kehuname1 is written as "无", and so is member when there is no card.
    sql::exec(db,
              QStringLiteral("insert into sk (kehuid, xiangmu, bukuandate, kehuname, kehuname1, "
                             "bukuan, yeji, ren, member, gsid, yipai) values (:n, :item, :date, "
                             ":name, :name1, :amount, '2', :ren, :member, :gsid, 0)"),
              {{kNumber, number},
               {QStringLiteral(":item"), kDepositItem},
               {QStringLiteral(":date"), dayOf(d.depositDate)},
               {QStringLiteral(":name"), d.name.trimmed()},
               {QStringLiteral(":name1"), kNoSecondName},
               {QStringLiteral(":amount"), deposit.toString()},
               {QStringLiteral(":ren"), d.staff.trimmed()},
               {QStringLiteral(":member"), card.isEmpty() ? kNoSecondName : card},
               {QStringLiteral(":gsid"), d.branch}});
    // The audit entry carries the card and the deposit, and as after values the number, name and
    // arrears. It is recorded inside the transaction, before the commit.
    audit::Entry entry{QStringLiteral("单项收款"), 0, card, deposit};
    entry.after = {{QStringLiteral("number"), number},
                   {QStringLiteral("name"), d.name.trimmed()},
                   {QStringLiteral("qiankuan"), figures.arrearsText()}};
    audit::record(db, entry);
    tx.commit();
    SaleResult r;
    r.id = id;
    r.number = number;
    // A figure the computation leaves empty comes back as zero.
    r.receivable = figures.receivable.value_or(Money());
    r.arrears = figures.arrears.value_or(Money());
    return r;
}

std::optional<SaleRow> findSale(const QSqlDatabase& db, qint64 id) {
    const QList<SaleRow> rows =
        selectSales(db, QStringLiteral("id=:id"), {{QStringLiteral(":id"), id}});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// Rows are read in id order, and their ids are kept as keys alongside. The grid is cleared, filled
// with the stored rows and then marked as saved.
void loadSaleLines(orders::GoodsLines& lines, const QString& number) {
    QSqlQuery q = sql::exec(lines.database(),
                            QStringLiteral("select id, zspid3, kehuname, jiage, shuliang, ren, "
                                           "date1, pdf, qjf, mianji from txzengjia3 "
                                           "where kehuid3=:n order by id"),
                            {{kNumber, number}});
    std::vector<QStringList> rows;
    std::vector<qint64> keys;
    // pdf and qjf are handed to the grid as the texts "true" and "false"; any non-zero value gives
    // "true".
    auto flag = [](const QVariant& v) {
        return v.toInt() != 0 ? QStringLiteral("true") : QStringLiteral("false");
    };
    while (q.next()) {
        keys.push_back(q.value(0).toLongLong());
        rows.push_back({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString(), shownDate(q.value(6)),
                        flag(q.value(7)), flag(q.value(8)), q.value(9).toString()});
    }
    lines.clearAll();
    lines.setStoredRows(orders::GoodsGrid::Added, rows, keys);
    lines.markSaved();
}

// Exact match on the stored name; salesNameContaining does the partial search.
QList<SaleRow> salesNamed(const QSqlDatabase& db, const QString& name) {
    return selectSales(db, QStringLiteral("name=:a"), {{QStringLiteral(":a"), name}});
}

SaleFigures saleFigures(const QSqlDatabase& db, const QString& number) {
    orders::GoodsLines lines(db, saleGoodsVariant());
    loadSaleLines(lines, number);
    SaleFigures f;
    // Receivable is computed from the stored lines with no order amounts. Received sums every
    // journal payment under the number, deposit and pickups alike.
    f.receivable = orders::computeMoneyFigures(lines, {}).receivable.value_or(Money());
    f.received = Money::fromCents(
        sql::scalar(
            db, QStringLiteral("select coalesce(sum(cents(bukuan)), 0) from sk where kehuid=:n"),
            {{kNumber, number}})
            .toLongLong());
    return f;
}

SalePickupResult takeSalePickup(const QSqlDatabase& db, qint64 id, const SalePickupInput& in,
                                const QString& branch, const QDate& today) {
    SalePickupResult r;
    const QString amountText = in.amount.trimmed();
    // A blank amount means zero: the pickup is still recorded and the arrears are refreshed, but
    // no payment row is written. Only a non-blank text that does not parse is refused.
    const auto amount =
        amountText.isEmpty() ? std::optional<Money>(Money()) : Money::tryParse(amountText);
    if (!amount) {
        r.message = QStringLiteral("取件收款必须是数字！");
        return r;
    }
    // A blank date takes today. A typed date is normalised, and an unreadable one is refused.
    const QString date = in.date.trimmed().isEmpty() ? dates::toText(today) : dayOf(in.date);
    if (date.isEmpty()) {
        r.message = QStringLiteral("收款时间必须是日期，如2026-12-13！");
        return r;
    }
    // The inputs are checked before the transaction opens. The not-found return leaves it without
    // a commit.
    Transaction tx(db);
    const std::optional<SaleRow> sale = findSale(db, id);
    if (!sale) {
        r.message = QStringLiteral("没有该编号的客户，请检查输入的编号！");
        return r;
    }
    // A row with an empty kehuid is looked up under saleNumber(id), as storedNumber does.
    const QString number = sale->kehuid.isEmpty() ? saleNumber(id) : sale->kehuid;
    if (!amount->isZero()) {
        sql::exec(
            db,
            QStringLiteral("insert into sk (kehuid, xiangmu, bukuandate, kehuname, kehuname1, "
                           "bukuan, ren, member, yeji, gsid, yipai) values (:n, :item, :date, "
                           ":name, :name1, :amount, :ren, :member, '2', :gsid, 0)"),
            {{kNumber, number},
             {QStringLiteral(":item"), kPickupItem},
             {QStringLiteral(":date"), date},
             {QStringLiteral(":name"), sale->name},
             {QStringLiteral(":name1"), kNoSecondName},
             {QStringLiteral(":amount"), amount->toString()},
             {QStringLiteral(":ren"), in.staff},
             {QStringLiteral(":member"),
              in.card.trimmed().isEmpty() ? QVariant() : QVariant(in.card.trimmed())},
             {QStringLiteral(":gsid"), branch}});
    }
    // Finishing marks every line of the sale as picked up. It then sets pdf on those lines whose
    // goods have bz = 0 in shangpin.
    if (in.finished) {
        sql::exec(db, QStringLiteral("update txzengjia3 set qjf=1 where kehuid3=:n"),
                  {{kNumber, number}});
        sql::exec(db,
                  QStringLiteral("update txzengjia3 set pdf=1 where kehuid3=:n and qjf=1 and "
                                 "zspid3 in (select spid from shangpin where bz=0)"),
                  {{kNumber, number}});
    }
    // sk2 holds all pickup payments of the sale, not just this one: an earlier 100.00 and now
    // 50.00 store "150.00". The deposit row is left out by its xiangmu.
    const Money pickups = Money::fromCents(
        sql::scalar(db,
                    QStringLiteral("select coalesce(sum(cents(bukuan)), 0) from sk "
                                   "where kehuid=:n and xiangmu=:item"),
                    {{kNumber, number}, {QStringLiteral(":item"), kPickupItem}})
            .toLongLong());
    // The arrears are recomputed after the insert, so they already include this payment. sk2date
    // and qjf are overwritten even when the amount is zero, and qjf returns to 0 when finished is
    // unset.
    const SaleFigures figures = saleFigures(db, number);
    r.arrears = figures.arrears().toString();
    sql::exec(db,
              QStringLiteral("update liuwai set sk2=:sk2, sk2date=:date, qjf=:qjf, qiankuan=:qk "
                             "where id=:id"),
              {{QStringLiteral(":sk2"), pickups.toString()},
               {QStringLiteral(":date"), date},
               {QStringLiteral(":qjf"), sql::boolValue(in.finished)},
               {QStringLiteral(":qk"), r.arrears},
               {QStringLiteral(":id"), id}});
    // before holds the stored arrears re-printed through Money, and after holds the new arrears.
    // The entry's amount is this payment, which is zero for a blank amount.
    audit::Entry entry{QStringLiteral("单项取件收款"), 0, sale->addr, *amount};
    entry.before = {{QStringLiteral("number"), number},
                    {QStringLiteral("qiankuan"), Money::parse(sale->qiankuan).toString()}};
    entry.after = {{QStringLiteral("number"), number}, {QStringLiteral("qiankuan"), r.arrears}};
    audit::record(db, entry);
    tx.commit();
    r.ok = true;
    r.amount = amount->toString();
    return r;
}

bool deleteSale(const QSqlDatabase& db, qint64 id) {
    Transaction tx(db);
    bool found = false;
    const QString number = storedNumber(db, id, &found);
    // Returns false, changing nothing, when no sale has this id.
    if (!found) return false;
    audit::Entry entry{QStringLiteral("删除单项"), 0, {}, {}};
    // The audit amount is the negated sum of the sale's journal payments, read before they are
    // deleted.
    entry.amount = -Money::parse(
        sql::scalar(db, QStringLiteral("select money(sum(cents(bukuan))) from sk where kehuid=:n"),
                    {{kNumber, number}})
            .toString());
    entry.before = {{QStringLiteral("number"), number}};
    audit::record(db, entry);
    // Payments go first, then lines, then the sale row. The first two are found by number; the
    // sale row is found by id.
    sql::exec(db, QStringLiteral("delete from sk where kehuid=:n"), {{kNumber, number}});
    sql::exec(db, QStringLiteral("delete from txzengjia3 where kehuid3=:n"), {{kNumber, number}});
    sql::exec(db, QStringLiteral("delete from liuwai where id=:id"), {{QStringLiteral(":id"), id}});
    tx.commit();
    return true;
}

QList<SaleRow> salesByDepositDate(const QSqlDatabase& db, const QDate& from, const QDate& to,
                                  bool collected) {
    // Sales whose deposit day lies in [from, to], taken only from open or only from picked-up
    // sales as collected says.
    sql::Binds binds = periodBinds(from, to);
    binds.emplace_back(QStringLiteral(":c"), sql::boolValue(collected));
    return selectSales(db, QStringLiteral("skdate >= :from and skdate < :end and qjf = :c"), binds);
}

QList<SaleRow> salesNameContaining(const QSqlDatabase& db, const QString& text) {
    // The pattern comes from sql::likeContains and is matched with backslash as the escape
    // character, as the escape clause declares.
    return selectSales(db, QStringLiteral("name like :p escape '\\'"),
                       {{QStringLiteral(":p"), sql::likeContains(text)}});
}

// Open sales (qjf = 0) that are due for pickup on that day.
QList<SaleRow> salesDueOn(const QSqlDatabase& db, const QDate& day) {
    return selectSales(db, QStringLiteral("qjf = 0 and qjdate >= :from and qjdate < :end"),
                       periodBinds(day, day));
}

// Filtered by deposit day. Any non-zero arrears count, negative ones too.
QList<SaleRow> salesInArrears(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    return selectSales(db,
                       QStringLiteral("skdate >= :from and skdate < :end and cents(qiankuan) <> 0"),
                       periodBinds(from, to));
}

reports::ExportTable arrearsTable(const QList<SaleRow>& rows) {
    using reports::TableCell;
    reports::ExportTable t;
    t.title = QStringLiteral("客户欠款表");
    t.headings = {QStringLiteral("客户编号"),     QStringLiteral("客户姓名"),
                  QStringLiteral("客户欠款"),     QStringLiteral("定金收款"),
                  QStringLiteral("定金收款时间"), QStringLiteral("取件收款"),
                  QStringLiteral("取件收款时间"), QStringLiteral("取件时间"),
                  QStringLiteral("是否已取走？"), QStringLiteral("客户电话")};
    // Cells follow the heading order. Money columns go through moneyOrText, and qjf prints as 取走了
    // or 没取走.
    for (const SaleRow& r : rows)
        t.rows.push_back({r.kehuid, r.name, TableCell::moneyOrText(r.qiankuan),
                          TableCell::moneyOrText(r.sk), r.skdate, TableCell::moneyOrText(r.sk2),
                          r.sk2date, r.qjdate,
                          r.qjf ? QStringLiteral("取走了") : QStringLiteral("没取走"), r.tel});
    return t;
}

std::optional<CardCustomer> customerOfCard(const QSqlDatabase& db, const QString& card) {
    // Several orders may carry the card; the first in kehuid order gives namev and vpostb. When no
    // order carries the card, the result is nullopt.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select namev, vpostb from dingdan where member=:m order by kehuid"),
        {{QStringLiteral(":m"), card.trimmed()}});
    if (!q.next()) return std::nullopt;
    return CardCustomer{q.value(0).toString(), q.value(1).toString()};
}

}  // namespace studio::finance
