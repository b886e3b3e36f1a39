#pragma once

#include "core/orders/GoodsLines.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace studio::orders {

// Reads an order's stored lines into the three lists (in the order they were
// written) and clears the goods-changed flag. Throws DbError.
void loadLines(GoodsLines& lines, qint64 kehuid);

// The writes run inside the caller's transaction (a nested scope of their own, so a
// failure undoes only their part before the DbError reaches the caller).
// The lines of a new order, keyed by its number and card number.
void writeNewLines(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                   const QString& member);
// An existing order's lines deleted and written anew from the lists.
void rewriteLines(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                  const QString& member);
// Only the package lines deleted and written anew (a change of package).
void rewritePackageLines(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                         const QString& member);

// The print sheet "center": emptied, then one row per position of the order's
// stored lists, as many as the longest list has lines. Throws DbError.
void buildPrintSheet(const QSqlDatabase& db, qint64 kehuid);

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
