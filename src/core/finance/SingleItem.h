#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/orders/GoodsLines.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/reports/XlsxExport.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::finance {

// Single-item business ("单项收入"): small sales outside the order workflow, each a
// liuwai row numbered "LW" + its key, with its goods lines in txzengjia3 and its
// deposit and pickup payments in the journal.

// The goods lines of a sale: the added list of the shared goods lines, whose price
// changes only through the price editor.
orders::GoodsVariant saleGoodsVariant();

// "LW17" for key 17.
QString saleNumber(qint64 id);
// The key in a number as typed: upper-cased, "LW" put in front when it is missing,
// then the text after the first two characters; nullopt when that is no whole number.
std::optional<qint64> saleKeyOf(const QString& typed);
// The number the next sale will most likely get (display only: the key is assigned
// by the save and never reused).
QString proposedSaleNumber(const QSqlDatabase& db);

// A sale as stored.
struct SaleRow {
    qint64 id = 0;
    QString kehuid, name, tel, addr;  // addr holds the VIP card number
    QString sk, skdate, qjdate, sk2, sk2date, qiankuan, ren, beizhu;
    bool qjf = false;
};

// What the operator entered for a new sale.
struct SaleDraft {
    QString name, tel, card, deposit, depositDate, pickupDate, staff, remarks;
    const orders::GoodsLines* lines = nullptr;
    QString branch;  // iset.gsid
};

struct SaleResult {
    QString title, message;  // why nothing was saved
    std::optional<orders::SaveIssue> lineIssue;
    qint64 id = 0;  // 0 when nothing was saved
    QString number;
    Money receivable, arrears;
    bool ok() const { return id != 0; }
};

// "保存定单": checks the fields and the lines (the current operator's discount
// right), then in one transaction stores the sale under the key the insert gives
// it, its lines (marked produced, so physical goods leave stock at once) and its
// deposit payment. Refusals come back in the result; a failed write throws DbError
// and leaves nothing behind.
SaleResult saveSale(const QSqlDatabase& db, const SaleDraft& draft);

// A stored sale and its lines; nullopt when there is no sale with that key.
std::optional<SaleRow> findSale(const QSqlDatabase& db, qint64 id);
void loadSaleLines(orders::GoodsLines& lines, const QString& number);
// Sales by exact name (the name box's look-up).
QList<SaleRow> salesNamed(const QSqlDatabase& db, const QString& name);

// Money of a stored sale: receivable from its lines, received from its journal rows.
struct SaleFigures {
    Money receivable, received;
    Money arrears() const { return receivable - received; }
};
SaleFigures saleFigures(const QSqlDatabase& db, const QString& number);

// "流外取件收款".
struct SalePickupInput {
    QString amount;  // empty counts 0.00
    QString date;    // empty: today
    QString staff, card;
    bool finished = false;  // "取件结束？"
};
struct SalePickupResult {
    QString message;  // why nothing was saved
    bool ok = false;
    QString amount;   // the payment as stored, "0.00"
    QString arrears;  // the sale's arrears after it
};
// One transaction: the sale's pickup figures (sk2 is the sum of its pickup
// payments, sk2date the last), a journal row unless the amount is 0.00, on a
// finished pickup its lines collected (service goods also done), and the arrears
// recomputed from the lines and the journal.
SalePickupResult takeSalePickup(const QSqlDatabase& db, qint64 id, const SalePickupInput& in,
                                const QString& branch, const QDate& today);

// "退单": the sale, its lines and every payment of it, in one transaction. False
// when there is no such sale. The caller checks the right first.
bool deleteSale(const QSqlDatabase& db, qint64 id);

// Lists.
QList<SaleRow> salesByDepositDate(const QSqlDatabase& db, const QDate& from, const QDate& to,
                                  bool collected);
QList<SaleRow> salesNameContaining(const QSqlDatabase& db, const QString& text);
// Open sales whose pickup falls on the day.
QList<SaleRow> salesDueOn(const QSqlDatabase& db, const QDate& day);
// Sales of the deposit dates with arrears other than 0.00.
QList<SaleRow> salesInArrears(const QSqlDatabase& db, const QDate& from, const QDate& to);
// "客户欠款表" as the spreadsheet export writes it.
reports::ExportTable arrearsTable(const QList<SaleRow>& rows);

// The name and mobile of the couple of the first order on a card (the card box's
// "从门市流程获取该客户资料"); nullopt when no order has that card.
struct CardCustomer {
    QString name, telephone;
};
std::optional<CardCustomer> customerOfCard(const QSqlDatabase& db, const QString& card);

}  // namespace studio::finance
