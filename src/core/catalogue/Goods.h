#pragma once

#include "core/common/Status.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace studio::catalogue {

// A row of shangpin. Prices are kept "0.00"; quantity and area as the whole
// numbers the operator typed.
struct Goods {
    QString spid;  // goods number, unique
    QString spname;
    QString splb;           // category name
    QString spdanwei;       // unit
    QString spjiaga1;       // purchase price
    QString spjiage2;       // sale price
    QString sl;             // quantity received into stock
    QString mianji;         // print area
    bool physical = false;  // bz
    QString spbz;           // remark
};

// Goods of a category by number; every goods when the category is empty.
std::vector<Goods> goodsOfCategory(const QSqlDatabase& db, const QString& category);
std::optional<Goods> goods(const QSqlDatabase& db, const QString& spid);

// Empty unit becomes "个"; empty quantity and area become "0", prices "0.00"
// whether empty or typed.
Goods withDefaults(Goods g);
// The checks of a goods item before it is stored: number and name given, prices,
// quantity and area numbers.
Status checkGoods(const Goods& g);

QString duplicateGoodsMessage();
// Adds a goods item (defaults filled in); refuses a number that exists in any
// category. Throws DbError.
Status addGoods(const QSqlDatabase& db, Goods g);
// Stores the goods item with this number; the number itself never changes.
Status updateGoods(const QSqlDatabase& db, Goods g);
void deleteGoods(const QSqlDatabase& db, const QString& spid);
void deleteGoodsOfCategory(const QSqlDatabase& db, const QString& category);

}  // namespace studio::catalogue
