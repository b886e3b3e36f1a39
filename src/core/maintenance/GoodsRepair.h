#pragma once

#include "core/catalogue/Goods.h"
#include "core/common/Status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::maintenance {

// A goods record as the repair window edits it: the stored texts as they are,
// faults included, and its row, since a record without a number has no other key.
struct GoodsRecord {
    qint64 row = 0;
    catalogue::Goods goods;
};

// The box a fault is in, so the window can put the focus there.
enum class GoodsField { SalePrice, PurchasePrice, Quantity, Area, Number, Name, Category };

struct GoodsFault {
    qint64 row = 0;
    GoodsField field = GoodsField::SalePrice;
    QString message;  // shown when the record is opened
    QString report;   // the line of the report
};

std::vector<GoodsRecord> goodsRecords(const QSqlDatabase& db);
// Every fault of every goods record, in record order and, per record, in the order
// of the checks: sale price, purchase price (only when filled), quantity, area,
// number, name, category.
QList<GoodsFault> goodsFaults(const std::vector<GoodsRecord>& records);

// Stores an edited record by its row. A number is required, must be unique, and the
// number boxes must hold numbers; the record keeps its row.
Status saveGoodsRecord(const QSqlDatabase& db, const GoodsRecord& record);

// Order goods lines whose quantity is filled but not a whole number, from
// txzengjia1 (package goods) or txzengjia3 (added goods).
struct LineFault {
    qint64 id = 0;
    QString member;
    QString report;
};
QList<LineFault> lineQuantityFaults(const QSqlDatabase& db, const QString& table);

// Texts of the checks.
QString goodsCheckDone();
QString lineFaultMessage();
QString lineCheckDone();

}  // namespace studio::maintenance
