/*
 * Stores goods items in shangpin, where every value is kept as text. Writes pass through one
 * pipeline. withDefaults trims the item, fills blanks and formats prices, and checkGoods validates
 * the result. A test for an existing spid then tells a duplicate from a missing item, and binds
 * supplies the named parameters that insert and update share. Reads share kColumns and read, whose
 * positions must stay aligned.
 */
#include "core/catalogue/Goods.h"

#include "core/common/Money.h"
#include "core/store/Sql.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace studio::catalogue {
namespace {

// read() takes values by index in this order, and the insert's values list follows it too.
const QString kColumns =
    QStringLiteral("spid, spname, splb, spdanwei, spjiaga1, spjiage2, sl, mianji, bz, spbz");

Goods read(const QSqlQuery& q) {
    Goods g;
    g.spid = q.value(0).toString();
    g.spname = q.value(1).toString();
    g.splb = q.value(2).toString();
    g.spdanwei = q.value(3).toString();
    g.spjiaga1 = q.value(4).toString();
    g.spjiage2 = q.value(5).toString();
    g.sl = q.value(6).toString();
    g.mianji = q.value(7).toString();
    g.physical = q.value(8).toInt() != 0;
    g.spbz = q.value(9).toString();
    return g;
}

sql::Binds binds(const Goods& g) {
    return {{QStringLiteral(":spid"), g.spid},
            {QStringLiteral(":spname"), g.spname},
            {QStringLiteral(":splb"), g.splb},
            {QStringLiteral(":spdanwei"), g.spdanwei},
            {QStringLiteral(":spjiaga1"), g.spjiaga1},
            {QStringLiteral(":spjiage2"), g.spjiage2},
            {QStringLiteral(":sl"), g.sl},
            {QStringLiteral(":mianji"), g.mianji},
            {QStringLiteral(":bz"), sql::boolValue(g.physical)},
            {QStringLiteral(":spbz"), g.spbz}};
}

// Accepts anything Money parses that is not negative, so "-5" fails.
bool isAmount(const QString& text) {
    const auto m = Money::tryParse(text);
    return m && m->cents() >= 0;
}

// Whole non-negative numbers only: "12" passes, while "1.5", "" and " 3" fail.
bool isCount(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

bool exists(const QSqlDatabase& db, const QString& spid) {
    return sql::scalar(db, QStringLiteral("select 1 from shangpin where spid = :a limit 1"),
                       {{QStringLiteral(":a"), spid}})
        .isValid();
}

}  // namespace

// An empty category sets :all to 1, which skips the splb test and returns every goods item.
std::vector<Goods> goodsOfCategory(const QSqlDatabase& db, const QString& category) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select ") + kColumns +
            QStringLiteral(" from shangpin where (:all = 1 or splb = :lb) order by spid"),
        {{QStringLiteral(":all"), category.isEmpty() ? 1 : 0}, {QStringLiteral(":lb"), category}});
    std::vector<Goods> list;
    while (q.next()) list.push_back(read(q));
    return list;
}

std::optional<Goods> goods(const QSqlDatabase& db, const QString& spid) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select ") + kColumns +
                                QStringLiteral(" from shangpin where spid = :cc limit 1"),
                            {{QStringLiteral(":cc"), spid}});
    if (!q.next()) return std::nullopt;
    return read(q);
}

// Trimming comes before the empty test, so a value of "  " becomes "0". A price Money cannot parse
// is left as typed, and checkGoods then rejects it.
Goods withDefaults(Goods g) {
    g.spid = g.spid.trimmed();
    if (g.spdanwei.trimmed().isEmpty()) g.spdanwei = QStringLiteral("个");
    for (QString* number : {&g.spjiaga1, &g.spjiage2, &g.sl, &g.mianji}) {
        *number = number->trimmed();
        if (number->isEmpty()) *number = QStringLiteral("0");
    }
    // Prices are kept as every amount is, "0.00"; goods lines copy them as they are.
    for (QString* price : {&g.spjiaga1, &g.spjiage2})
        if (const auto m = Money::tryParse(*price)) *price = m->toString();
    return g;
}

Status checkGoods(const Goods& g) {
    if (g.spid.trimmed().isEmpty()) return Status::failure(QStringLiteral("商品编号不能为空！"));
    if (g.spname.trimmed().isEmpty()) return Status::failure(QStringLiteral("商品名称不能为空！"));
    if (!isAmount(g.spjiaga1)) return Status::failure(QStringLiteral("商品进价必须是数字！"));
    if (!isAmount(g.spjiage2)) return Status::failure(QStringLiteral("商品卖价必须是数字！"));
    if (!isCount(g.sl)) return Status::failure(QStringLiteral("初始数量必须是整数！"));
    if (!isCount(g.mianji)) return Status::failure(QStringLiteral("商品面积必须是整数！"));
    return Status::success();
}

QString duplicateGoodsMessage() {
    return QStringLiteral("输入的“商品编号”和已经录入的商品编号重复，请重新输入不同的商品编号。");
}

Status addGoods(const QSqlDatabase& db, Goods g) {
    // With the number or name missing, checkGoods runs on the raw item only to produce the
    // matching message, before any default is filled in.
    if (g.spid.trimmed().isEmpty() || g.spname.trimmed().isEmpty()) return checkGoods(g);
    g = withDefaults(std::move(g));
    if (Status s = checkGoods(g); !s) return s;
    // The duplicate test comes after the checks, so an invalid item is reported as invalid even
    // when its number is taken.
    if (exists(db, g.spid)) return Status::failure(duplicateGoodsMessage());
    sql::exec(
        db,
        QStringLiteral("insert into shangpin (") + kColumns +
            QStringLiteral(") values (:spid, :spname, :splb, :spdanwei, :spjiaga1, :spjiage2, "
                           ":sl, :mianji, :bz, :spbz)"),
        binds(g));
    return Status::success();
}

Status updateGoods(const QSqlDatabase& db, Goods g) {
    if (g.spid.trimmed().isEmpty() || g.spname.trimmed().isEmpty()) return checkGoods(g);
    g = withDefaults(std::move(g));
    if (Status s = checkGoods(g); !s) return s;
    // The number is the key and is never rewritten; an item deleted in the meantime is refused
    // rather than inserted again.
    if (!exists(db, g.spid)) return Status::failure(QStringLiteral("该商品已经不存在了。"));
    sql::exec(
        db,
        QStringLiteral("update shangpin set spname = :spname, splb = :splb, spdanwei = :spdanwei, "
                       "spjiaga1 = :spjiaga1, spjiage2 = :spjiage2, sl = :sl, mianji = :mianji, "
                       "bz = :bz, spbz = :spbz where spid = :spid"),
        binds(g));
    return Status::success();
}

// Does not check that spid exists; deleting a missing number changes nothing.
void deleteGoods(const QSqlDatabase& db, const QString& spid) {
    sql::exec(db, QStringLiteral("delete from shangpin where spid = :a"),
              {{QStringLiteral(":a"), spid}});
}

void deleteGoodsOfCategory(const QSqlDatabase& db, const QString& category) {
    sql::exec(db, QStringLiteral("delete from shangpin where splb = :a"),
              {{QStringLiteral(":a"), category}});
}

}  // namespace studio::catalogue
