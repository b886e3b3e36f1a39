/*
 * Turns an order's goods lines and its stored amounts into money figures and an area total. Price
 * and quantity cells of the replaced and added lists are checked first, and the first one that is
 * not a number stops the receivable calculation. Receivable is the package price less both
 * discounts, plus each added line, minus each replaced line; arrears is receivable less every
 * received amount. The discount floor comes from the catalogue list price, and the goods area is
 * summed exactly in six decimal places.
 */
#include "core/orders/GoodsLinesMoney.h"

#include "core/store/Sql.h"

namespace studio::orders {
namespace {

// Ten to the power n in 128 bits; n of zero or less gives 1.
__int128 pow10(int n) {
    __int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// price × quantity with an exact decimal quantity (returns and fractions included).
Money lineValue(const QString& price, const QString& quantity) {
    // An unparsable quantity or a blank price makes the line worth zero; the quantity goes in as
    // units over ten to its scale, so a return keeps its sign.
    const auto q = Decimal::tryParse(quantity);
    if (!q || price.trimmed().isEmpty()) return Money();
    return Money::parse(price).timesQuantity(q->units, static_cast<qint64>(pow10(q->scale)));
}

// A blank cell counts as a number, so unfilled lines never block the figures; prices are checked
// as Money, quantities as Decimal.
bool isNumberOrEmpty(const QString& text, bool price) {
    if (text.trimmed().isEmpty()) return true;
    return price ? Money::tryParse(text).has_value() : Decimal::tryParse(text).has_value();
}

}  // namespace

QString& OrderAmounts::operator[](OrderAmount field) {
    switch (field) {
        case OrderAmount::Jiage:
            return jiage;
        case OrderAmount::Dzjine:
            return dzjine;
        case OrderAmount::Xuanpiandazhe:
            return xuanpiandazhe;
        case OrderAmount::Dingjin:
            return dingjin;
        case OrderAmount::Pzsk:
            return pzsk;
        case OrderAmount::Xpsk:
            return xpsk;
        case OrderAmount::Qjsk:
            return qjsk;
        case OrderAmount::BukuanTotal:
            return bukuanTotal;
    }
    // Reached only for a value outside the enum, which falls back to jiage.
    return jiage;
}

const QString& OrderAmounts::operator[](OrderAmount field) const {
    // The const_cast only lets the two overloads share one switch; nothing is written through it.
    return const_cast<OrderAmounts&>(*this)[field];
}

std::optional<CellProblem> firstNonNumericCell(const GoodsLines& lines) {
    struct Place {
        GoodsGrid grid;
        int price;
        int quantity;
    };
    // Replaced rows are checked before added rows, and in each row price before quantity; only
    // data rows are scanned, never the entry row.
    for (const Place p : {Place{GoodsGrid::Replaced, ReplacedCol::Price, ReplacedCol::Quantity},
                          Place{GoodsGrid::Added, AddedCol::Price, AddedCol::Quantity}}) {
        for (int row = 0; row < lines.dataRows(p.grid); ++row) {
            for (int column : {p.price, p.quantity}) {
                const QString text = lines.cell(p.grid, row, column);
                if (isNumberOrEmpty(text, column == p.price)) continue;
                return CellProblem{p.grid, row, column,
                                   QStringLiteral("%1第%2行的%3“%4”不是数字。")
                                       .arg(gridCaption(p.grid))
                                       .arg(row + 1)
                                       .arg(columnCaption(p.grid, column), text)};
            }
        }
    }
    return std::nullopt;
}

MoneyFigures computeMoneyFigures(const GoodsLines& lines, const OrderAmounts& amounts) {
    MoneyFigures f;
    // Received is summed even when a cell problem follows, so it is still reported then.
    for (OrderAmount field : {OrderAmount::Dingjin, OrderAmount::Pzsk, OrderAmount::Xpsk,
                              OrderAmount::Qjsk, OrderAmount::BukuanTotal})
        f.received += Money::parse(amounts[field]);

    // On a problem, receivable and arrears keep their default values.
    if (const auto problem = firstNonNumericCell(lines)) {
        f.problem = problem->message + QStringLiteral("应收款和欠款无法计算。");
        f.problemGrid = problem->grid;
        f.problemRow = problem->row;
        f.problemColumn = problem->column;
        return f;
    }
    Money base;
    if (const auto price = Money::tryParse(amounts.jiage))
        base = *price - Money::parse(amounts.dzjine) - Money::parse(amounts.xuanpiandazhe);
    for (int row = 0; row < lines.dataRows(GoodsGrid::Added); ++row)
        base += lineValue(lines.cell(GoodsGrid::Added, row, AddedCol::Price),
                          lines.cell(GoodsGrid::Added, row, AddedCol::Quantity));
    for (int row = 0; row < lines.dataRows(GoodsGrid::Replaced); ++row)
        base -= lineValue(lines.cell(GoodsGrid::Replaced, row, ReplacedCol::Price),
                          lines.cell(GoodsGrid::Replaced, row, ReplacedCol::Quantity));
    f.receivable = base;
    f.arrears = base - f.received;
    return f;
}

Money discountFloor(const QSqlDatabase& db, const QString& spid, const QString& dazhe) {
    const QVariant listPrice =
        sql::scalar(db, QStringLiteral("select spjiage2 from shangpin where spid=:id"),
                    {{QStringLiteral(":id"), spid}});
    // Goods not found in shangpin give a zero floor; a dazhe that is not a number leaves the full
    // list price.
    if (!listPrice.isValid()) return Money();
    const Money price = Money::parse(listPrice.toString());
    if (!Decimal::tryParse(dazhe)) return price;
    return price.timesTenths(dazhe);
}

QString goodsAreaText(const GoodsLines& lines) {
    constexpr int kScale = 6;
    __int128 total = 0;
    auto add = [&](const QString& area, const QString& quantity) {
        const auto a = Decimal::tryParse(area);
        const auto q = Decimal::tryParse(quantity);
        if (!a || !q) return;
        const __int128 product = static_cast<__int128>(a->units) * q->units;
        const int scale = a->scale + q->scale;
        // Area 1.25 (125, scale 2) times quantity 3 gives 375 at scale 2, stored as 3750000.
        // Scales above 6 round half away from zero by adding ±d/2 before the truncating division.
        if (scale <= kScale) {
            total += product * pow10(kScale - scale);
        } else {
            const __int128 d = pow10(scale - kScale);
            const __int128 half = product < 0 ? -d / 2 : d / 2;
            total += (product + half) / d;
        }
    };
    for (int row = 0; row < lines.dataRows(GoodsGrid::Package); ++row)
        add(lines.cell(GoodsGrid::Package, row, PackageCol::Area),
            lines.cell(GoodsGrid::Package, row, PackageCol::Quantity));
    for (int row = 0; row < lines.dataRows(GoodsGrid::Added); ++row)
        add(lines.cell(GoodsGrid::Added, row, AddedCol::Area),
            lines.cell(GoodsGrid::Added, row, AddedCol::Quantity));

    // The sign is split off so a total such as −0.5 keeps its minus even though the integer part
    // is 0; 3750000 prints as "3.750000", then trailing zeros are chopped to "3.75".
    const bool negative = total < 0;
    const __int128 magnitude = negative ? -total : total;
    QString text = QString::number(static_cast<qint64>(magnitude / pow10(kScale)));
    const qint64 fraction = static_cast<qint64>(magnitude % pow10(kScale));
    if (fraction) {
        text += QStringLiteral(".%1").arg(fraction, kScale, 10, QLatin1Char('0'));
        while (text.endsWith(u'0')) text.chop(1);
    }
    return negative ? u'-' + text : text;
}

}  // namespace studio::orders
