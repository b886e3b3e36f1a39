/*
 * Keeps packages in taoxi and the goods each one includes in taoxishangpin1, joined to shangpin by
 * goods number for names and purchase prices. checkPackage normalises a package in place before an
 * add or update. savePackageGoods replaces a package's whole line list inside one Transaction, and
 * deletePackage clears both goods tables and the package together. packageCost multiplies each
 * line's purchase price by its quantity to total a package's cost.
 */
#include "core/catalogue/Packages.h"

#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace studio::catalogue {
namespace {

bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

Package read(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString()};
}

// Takes the package by reference, so the trimmed fields and the reformatted price are what add and
// update then store: "1999" becomes "1999.00". The photo count is only checked, not rewritten.
Status checkPackage(Package& p) {
    p.taoxiid = p.taoxiid.trimmed();
    p.taoxiname = p.taoxiname.trimmed();
    p.taoxijiage = p.taoxijiage.trimmed();
    p.zs = p.zs.trimmed();
    if (p.taoxiid.isEmpty() || p.taoxiname.isEmpty() || p.taoxijiage.isEmpty() || p.zs.isEmpty())
        return Status::failure(QStringLiteral("套系编号、套系名称、套系价格、套系张数不能为空！"));
    // Digits only, so packages() can order by the number cast to an integer.
    if (!isDigits(p.taoxiid)) return Status::failure(QStringLiteral("套系编号只能是数字！"));
    const auto price = Money::tryParse(p.taoxijiage);
    if (!price || price->cents() < 0)
        return Status::failure(QStringLiteral("套系价格必须是数字！"));
    p.taoxijiage = price->toString();
    const auto photos = Decimal::tryParse(p.zs);
    if (!photos || photos->units < 0)
        return Status::failure(QStringLiteral("套系张数必须是数字！"));
    return Status::success();
}

sql::Binds binds(const Package& p) {
    return {{QStringLiteral(":id"), p.taoxiid},
            {QStringLiteral(":name"), p.taoxiname},
            {QStringLiteral(":price"), p.taoxijiage},
            {QStringLiteral(":zs"), p.zs}};
}

}  // namespace

// With numericOrder, the cast puts "6" before "10", and equal numbers such as "01" and "1" fall
// back to text order.
std::vector<Package> packages(const QSqlDatabase& db, bool numericOrder) {
    // Packages have no key of their own; rowid is the order they were made in.
    QSqlQuery q = sql::exec(
        db, numericOrder
                ? QStringLiteral("select taoxiid, taoxiname, taoxijiage, zs from taoxi "
                                 "order by cast(taoxiid as integer), taoxiid")
                : QStringLiteral(
                      "select taoxiid, taoxiname, taoxijiage, zs from taoxi order by rowid"));
    std::vector<Package> list;
    while (q.next()) list.push_back(read(q));
    return list;
}

std::optional<Package> package(const QSqlDatabase& db, const QString& taoxiid) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select taoxiid, taoxiname, taoxijiage, zs from taoxi where taoxiid = :a"),
        {{QStringLiteral(":a"), taoxiid}});
    if (!q.next()) return std::nullopt;
    return read(q);
}

// Reports the first number, in creation order, that is not all digits, so the operator can correct
// it before a numeric sort.
Status checkPackageNumbers(const QSqlDatabase& db) {
    const QStringList numbers =
        sql::column(db, QStringLiteral("select taoxiid from taoxi order by rowid"));
    for (const QString& number : numbers) {
        if (!isDigits(number.trimmed()))
            return Status::failure(
                QStringLiteral("套系编号:") + number +
                QStringLiteral(
                    "不是合法的整数，请修改成整数在排序。排序是按照整数的大小进行比较的。"));
    }
    return Status::success();
}

Status addPackage(const QSqlDatabase& db, Package p) {
    if (Status s = checkPackage(p); !s) return s;
    if (package(db, p.taoxiid))
        return Status::failure(QStringLiteral("套系编号已经存在，请修改套系编号。"));
    sql::exec(db,
              QStringLiteral("insert into taoxi (taoxiid, taoxiname, taoxijiage, zs) "
                             "values (:id, :name, :price, :zs)"),
              binds(p));
    return Status::success();
}

Status updatePackage(const QSqlDatabase& db, Package p) {
    if (Status s = checkPackage(p); !s) return s;
    if (!package(db, p.taoxiid)) return Status::failure(QStringLiteral("该套系已经不存在了。"));
    sql::exec(db,
              QStringLiteral("update taoxi set taoxiname = :name, taoxijiage = :price, zs = :zs "
                             "where taoxiid = :id"),
              binds(p));
    return Status::success();
}

// Both goods tables are cleared before the package row, all in one transaction.
void deletePackage(const QSqlDatabase& db, const QString& taoxiid) {
    const sql::Binds id{{QStringLiteral(":id"), taoxiid}};
    Transaction tx(db);
    sql::exec(db, QStringLiteral("delete from taoxishangpin1 where taoxiid = :id"), id);
    sql::exec(db, QStringLiteral("delete from taoxishangpin2 where taoxiid = :id"), id);
    sql::exec(db, QStringLiteral("delete from taoxi where taoxiid = :id"), id);
    tx.commit();
}

// The left join keeps a line whose goods item has since been deleted, with an empty name; rowid
// order returns lines in the order savePackageGoods inserted them.
std::vector<PackageGoodsLine> packageGoods(const QSqlDatabase& db, const QString& taoxiid) {
    QSqlQuery q = sql::exec(db, QStringLiteral(R"(
select t.spid1, t.shuliang, s.spname, s.spjiaga1
from taoxishangpin1 t left join shangpin s on s.spid = t.spid1
where t.taoxiid = :id
order by t.rowid)"),
                            {{QStringLiteral(":id"), taoxiid}});
    std::vector<PackageGoodsLine> list;
    while (q.next()) {
        PackageGoodsLine line{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString()};
        // The purchase price is passed through Money so it reads in the "0.00" form.
        line.purchasePrice = Money::parse(line.purchasePrice).toString();
        list.push_back(std::move(line));
    }
    return list;
}

PackageGoodsLine describeLine(const QSqlDatabase& db, const QString& spid,
                              const QString& quantity) {
    QSqlQuery q = sql::exec(
        db, QStringLiteral("select spname, spjiaga1 from shangpin where spid = :a limit 1"),
        {{QStringLiteral(":a"), spid}});
    // An unknown goods number gives a line with an empty name and a price of "0.00".
    PackageGoodsLine line{spid, quantity, QString(), QStringLiteral("0.00")};
    if (q.next()) {
        line.name = q.value(0).toString();
        line.purchasePrice = Money::parse(q.value(1).toString()).toString();
    }
    return line;
}

// Lines whose quantity is not a decimal are skipped. The quantity's scale becomes a power-of-ten
// denominator: "2.5" has units 25 and scale 1, so the price is multiplied by 25/10.
Money packageCost(const std::vector<PackageGoodsLine>& lines) {
    Money total;
    for (const PackageGoodsLine& line : lines) {
        const auto quantity = Decimal::tryParse(line.quantity);
        if (!quantity) continue;
        qint64 denominator = 1;
        for (int i = 0; i < quantity->scale; ++i) denominator *= 10;
        total += Money::parse(line.purchasePrice).timesQuantity(quantity->units, denominator);
    }
    return total;
}

Status savePackageGoods(const QSqlDatabase& db, const QString& taoxiid,
                        const std::vector<PackageGoodsLine>& lines) {
    // Every line is validated before anything is deleted, so one bad line leaves the stored list
    // untouched.
    for (const PackageGoodsLine& line : lines) {
        if (line.spid.trimmed().isEmpty() || line.quantity.trimmed().isEmpty())
            return Status::failure(
                QStringLiteral("套系赠送商品：商品编号、商品数量不能为空！请检查。"));
        if (!isDigits(line.quantity.trimmed()))
            return Status::failure(QStringLiteral("套系赠送商品：商品数量必须是整数！请检查。"));
    }
    Transaction tx(db);
    // This replaces rather than merges: the old lines go, then each given line is inserted in
    // order, and an empty list clears the package's goods.
    sql::exec(db, QStringLiteral("delete from taoxishangpin1 where taoxiid = :id"),
              {{QStringLiteral(":id"), taoxiid}});
    for (const PackageGoodsLine& line : lines) {
        sql::exec(
            db,
            QStringLiteral(
                "insert into taoxishangpin1 (taoxiid, spid1, shuliang) values (:id, :sp, :n)"),
            {{QStringLiteral(":id"), taoxiid},
             {QStringLiteral(":sp"), line.spid.trimmed()},
             {QStringLiteral(":n"), line.quantity.trimmed()}});
    }
    tx.commit();
    return Status::success();
}

}  // namespace studio::catalogue
