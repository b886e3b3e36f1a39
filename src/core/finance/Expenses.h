#pragma once

#include "core/common/Status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::finance {

// "现金支出": a small payment out of the till, counted in the day's report.
struct CashExpenseDraft {
    QString reason, amount, date, drawnBy, manager;
    QString branch;  // iset.gsid
};
// Checks the fields (reason, amount and the person who drew the money are needed;
// a negative amount is a correction and lowers the totals) and stores the expense.
// Throws DbError.
Status addCashExpense(const QSqlDatabase& db, const CashExpenseDraft& draft);

// Operating and fixed cost items ("经营性费用与固定费用").
struct CostItem {
    qint64 id = 0;
    QString name;
};
QList<CostItem> costItems(const QSqlDatabase& db);
// Adds an item; an empty name adds nothing (0). Throws DbError.
qint64 addCostItem(const QSqlDatabase& db, const QString& name);
void deleteCostItem(const QSqlDatabase& db, qint64 id);

// A cost booked for a day ("录入项目支出").
struct CostDraft {
    QString item, amount, date;
    QString branch;
};
// An empty amount is refused; the cost is stored for the day given. Throws DbError.
Status addCost(const QSqlDatabase& db, const CostDraft& draft);

}  // namespace studio::finance
