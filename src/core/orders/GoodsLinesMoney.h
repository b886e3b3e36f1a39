#pragma once

#include "core/common/Money.h"
#include "core/orders/GoodsLines.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::orders {

// The order's money fields the host window shows, as texts.
enum class OrderAmount { Jiage, Dzjine, Xuanpiandazhe, Dingjin, Pzsk, Xpsk, Qjsk, BukuanTotal };

struct OrderAmounts {
    QString jiage;          // package price
    QString dzjine;         // discount at booking
    QString xuanpiandazhe;  // discount at selection
    QString dingjin;        // deposit
    QString pzsk, xpsk, qjsk;
    QString bukuanTotal;  // sum of the order's supplementary payments

    QString& operator[](OrderAmount field);
    const QString& operator[](OrderAmount field) const;
};

// 应收款, 已收款, 欠款. The receivable cannot be known while a price or quantity of
// the replaced or added list is not a number; then it and the arrears are absent
// and problem says which cell stops them.
struct MoneyFigures {
    std::optional<Money> receivable;
    Money received;
    std::optional<Money> arrears;
    QString problem;
    GoodsGrid problemGrid = GoodsGrid::Added;
    int problemRow = -1;
    int problemColumn = -1;

    QString receivableText() const { return receivable ? receivable->toString() : QString(); }
    QString receivedText() const { return received.toString(); }
    QString arrearsText() const { return arrears ? arrears->toString() : QString(); }
};

MoneyFigures computeMoneyFigures(const GoodsLines& lines, const OrderAmounts& amounts);

// The first price or quantity cell of the replaced and added lists that holds text
// which is not a number; empty cells count 0 and pass.
struct CellProblem {
    GoodsGrid grid = GoodsGrid::Added;
    int row = -1;
    int column = -1;
    QString message;
};
std::optional<CellProblem> firstNonNumericCell(const GoodsLines& lines);

// Lowest unit price the operator may sell the goods at: sale price × dazhe ÷ 10, exact
// to the cent; 0 for goods not in the catalogue and for dazhe "0". A discount right
// that is not a number allows no discount at all. Throws DbError.
Money discountFloor(const QSqlDatabase& db, const QString& spid, const QString& dazhe);

// 商品面积: Σ area × quantity over the package and added lines, in plain number form;
// an area or quantity that is not a number counts 0.
QString goodsAreaText(const GoodsLines& lines);

}  // namespace studio::orders
