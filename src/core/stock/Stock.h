#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace studio::stock {

// A goods item as every goods list shows it, with its stock figure. Stock is never
// stored: physical goods have their received quantity less what post-production
// has used; service goods their received quantity plus what orders hold and have
// not picked up.
struct GoodsStock {
    QString spid;
    QString spname;
    QString splb;
    QString spdanwei;
    QString spjiaga1;
    QString spjiage2;
    QString mianji;
    bool physical = false;
    qint64 stockHundredths = 0;  // quantities may carry decimals

    QString stockText() const;
    // Stock "read as an integer" (fractions dropped).
    qint64 stockWhole() const { return stockHundredths / 100; }
};

// Goods of a category (all categories when empty), optionally only physical or only
// service goods, ordered by goods number. Throws DbError.
std::vector<GoodsStock> goodsWithStock(const QSqlDatabase& db, const QString& category,
                                       std::optional<bool> physical = std::nullopt);
// One goods item; nullopt when the number is not in the catalogue.
std::optional<GoodsStock> goodsItem(const QSqlDatabase& db, const QString& spid);

// The low-stock threshold (kctixing.tixing; 0 when unset).
int lowStockThreshold(const QSqlDatabase& db);
// Physical goods whose stock, read as an integer, is below the threshold are drawn red.
inline bool isLowStock(const GoodsStock& goods, int threshold) {
    return goods.physical && goods.stockWhole() < threshold;
}

}  // namespace studio::stock
