#pragma once

#include "core/orders/GoodsLines.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace studio::orders {

// Reads an order's stored lines into the three lists (in the order they were
// written) and clears the goods-changed flag. Throws DbError.
void loadLines(GoodsLines& lines, qint64 kehuid);

// The writes run inside the caller's transaction (a nested scope of their own, so a
// failure undoes only their part before the DbError reaches the caller).
// The lines of a new order, keyed by its number and card number; returns the keys
// the lines were stored under.
LineKeys writeNewLines(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                       const QString& member);
// An existing order's lines saved by difference against what was read: lines gone
// from the lists are deleted, lines entered since are inserted, and a stored line
// is updated only in the cells the operator changed. Post-production marks (houqi,
// houqidate, houqiren) and the pickup marks (pdf, qjf) of stored lines are never
// written here: their windows own them. Returns the keys of the lines as stored.
LineKeys saveLineChanges(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                         const QString& member);

// The order's goods side by side for its printed forms: one row per position of
// the order's stored lists, as many as the longest list has lines. Built for each
// print, never kept in a shared table that another print could refill meanwhile.
// Absent cells (a shorter list) are null. Throws DbError.
struct PrintSheetRow {
    QVariant spid1, sl1, spid2, sl2, spid3, jiage, spname, sl3;
};
std::vector<PrintSheetRow> printSheet(const QSqlDatabase& db, qint64 kehuid);

// Which host rules the lines must meet before a save.
enum class SaveCheck {
    Booking,        // first save of a new order
    Stage,          // "保存商品" of the shooting, selection and later windows
    PackageChange,  // a change of package (package lines only)
};

// A reason not to save, with the prompt's title and text and the cell to show.
struct SaveIssue {
    QString title;
    QString text;
    GoodsGrid grid = GoodsGrid::Added;
    int row = -1;
    int column = -1;
};

// Everything the lines must satisfy before the host writes them: the host's
// completeness rules, numbers in every price and quantity, the current operator's
// discount floor for every added price that is not as stored, and texts that fit
// their columns. Throws DbError.
std::optional<SaveIssue> checkBeforeSave(const GoodsLines& lines, SaveCheck check);

// Names of the employees of this branch (renyuan where gsid = iset.gsid).
QStringList branchStaffNames(const QSqlDatabase& main, const QSqlDatabase& settings);
// Goods category names of one kind, in the catalogue's order.
QStringList goodsCategoryNames(const QSqlDatabase& db, bool physical);

}  // namespace studio::orders
