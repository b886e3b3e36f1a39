/*
 * Holds the three goods grids of an order window (package, replaced and added goods) as text
 * cells, and decides which keys, edits, additions, deletions and returns each cell and row allows.
 * Each list ends with one empty entry row that additions and returns fill; keepEntryRow then
 * appends a fresh one, and dataRows never counts it. Loaded rows carry a key and their stored
 * cells. storedKeys_ remembers loaded keys, so removedKeys finds dropped lines, and markSaved
 * takes the keys a save assigned. A GoodsVariant picks per-window behaviour.
 */
#include "core/orders/GoodsLines.h"

#include "core/access/CurrentOperator.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/stock/Stock.h"
#include "core/store/Sql.h"

#include <QSqlQuery>
#include <limits>

namespace studio::orders {
namespace {

// Starting text of the Pdf and Qjf cells of every new line.
const QString kFalse = QStringLiteral("false");

}  // namespace

GoodsVariant GoodsVariant::booking() {
    // The booking window takes every default of GoodsVariant.
    return GoodsVariant{};
}

GoodsVariant GoodsVariant::shooting() {
    // Shooting shows the post-production columns, takes prices from the editor rather than typing,
    // locks deletion once pickup has finished, and turns on the return command.
    GoodsVariant v;
    v.postProductionColumns = true;
    v.priceTypedInGrid = false;
    v.deletionNeedsOpenPickup = true;
    v.deleteKeyRefusal = QStringLiteral("选片流程结束后就不能删除商品了！");
    v.deleteMenuRefusal = QStringLiteral("取件流程结束后就不能删除商品了！");
    v.returnCommand = true;
    return v;
}

GoodsVariant GoodsVariant::selection() {
    GoodsVariant v;
    v.postProductionColumns = true;
    v.priceTypedInGrid = false;
    v.deletionNeedsOpenPickup = true;
    v.deleteKeyRefusal = QStringLiteral("取件流程结束后就不能删除商品了！");
    v.deleteMenuRefusal = v.deleteKeyRefusal;
    v.widenWindowForCatalogue = false;
    return v;
}

GoodsVariant GoodsVariant::correction() {
    // Correction shows the post-production columns but leaves the price and deletion settings at
    // their defaults.
    GoodsVariant v;
    v.postProductionColumns = true;
    v.widenWindowForCatalogue = false;
    return v;
}

bool keyAccepted(CellKeys keys, QChar c) {
    // None refuses every key. Backspace and digits pass for both Digits and DigitsAndDot; the dot
    // passes only for DigitsAndDot.
    if (keys == CellKeys::None) return false;
    if (c == u'\b' || (c >= u'0' && c <= u'9')) return true;
    return keys == CellKeys::DigitsAndDot && c == u'.';
}

bool textAccepted(CellKeys keys, const QString& text) {
    // Committed text must consist of accepted characters only, and a backspace inside text is
    // refused. Empty text passes unless the cell takes no keys.
    if (keys == CellKeys::None) return false;
    for (const QChar c : text)
        if (c == u'\b' || !keyAccepted(keys, c)) return false;
    return true;
}

QString gridCaption(GoodsGrid grid) {
    switch (grid) {
        case GoodsGrid::Package:
            return QStringLiteral("套系商品");
        case GoodsGrid::Replaced:
            return QStringLiteral("被替换商品");
        case GoodsGrid::Added:
            return QStringLiteral("增加商品");
    }
    return {};
}

QString columnCaption(GoodsGrid grid, int column) {
    static const QStringList package{QStringLiteral("编号"),
                                     QStringLiteral("商品名称"),
                                     QStringLiteral("数量"),
                                     QStringLiteral("日期"),
                                     QString(),
                                     QString(),
                                     QStringLiteral("面积"),
                                     QString(),
                                     QStringLiteral("制作完成日期"),
                                     QStringLiteral("后期负责人")};
    static const QStringList replaced{QStringLiteral("编号"), QStringLiteral("商品名称"),
                                      QStringLiteral("单价"), QStringLiteral("数量")};
    static const QStringList added{QStringLiteral("编号"),
                                   QStringLiteral("商品名称"),
                                   QStringLiteral("单价"),
                                   QStringLiteral("数量"),
                                   QStringLiteral("服务人员"),
                                   QStringLiteral("日期"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("面积"),
                                   QString(),
                                   QStringLiteral("制作完成日期"),
                                   QStringLiteral("后期负责人")};
    // An out-of-range column, and every column without a heading, gives an empty caption.
    const QStringList& list = grid == GoodsGrid::Package    ? package
                              : grid == GoodsGrid::Replaced ? replaced
                                                            : added;
    return column >= 0 && column < list.size() ? list[column] : QString();
}

GoodsLines::GoodsLines(QSqlDatabase db, GoodsVariant variant)
    : db_(std::move(db)), variant_(std::move(variant)) {
    // clearAll leaves each grid with only its entry row and does not touch changed_, which is set
    // here.
    clearAll();
    changed_ = false;
}

// The post-production columns add three columns to the package and added grids, matching the last
// three captions in columnCaption.
int GoodsLines::columnCount(GoodsGrid grid) const {
    switch (grid) {
        case GoodsGrid::Package:
            return variant_.postProductionColumns ? 10 : 7;
        case GoodsGrid::Replaced:
            return 4;
        case GoodsGrid::Added:
            return variant_.postProductionColumns ? 12 : 9;
    }
    return 0;
}

int GoodsLines::dataRows(GoodsGrid grid) const {
    // The entry row is never counted, so a list of three rows has two data rows.
    return int(rows(grid).size()) - 1;
}

QString GoodsLines::cell(GoodsGrid grid, int row, int column) const {
    const auto& list = rows(grid);
    if (row < 0 || row >= int(list.size()) || column < 0 || column >= columnCount(grid)) return {};
    return list[row].cells[column];
}

QStringList GoodsLines::rowCells(GoodsGrid grid, int row) const {
    const auto& list = rows(grid);
    // Out of range gives a row of empty cells at the grid's width.
    if (row < 0 || row >= int(list.size())) return emptyRow(grid).cells;
    return list[row].cells;
}

std::optional<QString> GoodsLines::storedPrice(int addedRow) const {
    const auto& list = rows(GoodsGrid::Added);
    // nullopt past the list, and for a line whose price was never loaded or saved.
    if (addedRow < 0 || addedRow >= int(list.size())) return std::nullopt;
    return list[addedRow].storedPrice;
}

GoodsLines::Row GoodsLines::emptyRow(GoodsGrid grid) const {
    Row row;
    for (int c = 0; c < columnCount(grid); ++c) row.cells << QString();
    return row;
}

// A list always ends with one row that has nothing in its first three columns;
// filling that row makes it a data row and a new entry row follows.
void GoodsLines::keepEntryRow(GoodsGrid grid) {
    auto& list = rows(grid);
    auto filled = [](const Row& r) {
        return !r.cells[0].isEmpty() || !r.cells[1].isEmpty() || !r.cells[2].isEmpty();
    };
    // Only an empty list or a filled last row gets a new entry row, so repeated calls never stack
    // empty rows.
    if (list.empty() || filled(list.back())) list.push_back(emptyRow(grid));
}

void GoodsLines::setCell(GoodsGrid grid, int row, int column, const QString& text) {
    auto& list = rows(grid);
    // Writes outside the list or the grid's width are ignored.
    if (row < 0 || row >= int(list.size()) || column < 0 || column >= columnCount(grid)) return;
    list[row].cells[column] = text;
    keepEntryRow(grid);
}

void GoodsLines::setRows(GoodsGrid grid, const std::vector<QStringList>& source) {
    auto& list = rows(grid);
    list.clear();
    for (const QStringList& cells : source) {
        Row row = emptyRow(grid);
        // Source rows shorter than the grid are padded with empty cells, and longer ones are cut.
        for (int c = 0; c < row.cells.size() && c < cells.size(); ++c) row.cells[c] = cells[c];
        list.push_back(std::move(row));
    }
    // Keys and storedKeys_ are left to setStoredRows.
    list.push_back(emptyRow(grid));
}

void GoodsLines::setStoredRows(GoodsGrid grid, const std::vector<QStringList>& source,
                               const std::vector<qint64>& keys) {
    setRows(grid, source);
    auto& list = rows(grid);
    auto& stored = storedKeys_[static_cast<int>(grid)];
    stored.clear();
    // keys runs parallel to source. A missing or zero key marks an unstored line, which gets no
    // stored cells and is not remembered in storedKeys_.
    for (size_t i = 0; i < source.size(); ++i) {
        Row& row = list[i];
        row.key = i < keys.size() ? keys[i] : 0;
        if (row.key != 0) {
            row.storedCells = row.cells;
            stored.push_back(row.key);
        }
        // Added lines keep their loaded price as the stored price.
        if (grid == GoodsGrid::Added) row.storedPrice = row.cells[AddedCol::Price];
    }
}

qint64 GoodsLines::key(GoodsGrid grid, int row) const {
    const auto& list = rows(grid);
    return row >= 0 && row < dataRows(grid) ? list[row].key : 0;
}

QStringList GoodsLines::storedCells(GoodsGrid grid, int row) const {
    const auto& list = rows(grid);
    return row >= 0 && row < dataRows(grid) ? list[row].storedCells : QStringList();
}

std::vector<qint64> GoodsLines::removedKeys(GoodsGrid grid) const {
    std::vector<qint64> removed;
    // A stored key that no data row still carries has been deleted or replaced in the window. Each
    // stored key is searched against every data row.
    for (qint64 k : storedKeys_[static_cast<int>(grid)]) {
        bool present = false;
        for (int r = 0; r < dataRows(grid) && !present; ++r) present = key(grid, r) == k;
        if (!present) removed.push_back(k);
    }
    return removed;
}

LineKeys GoodsLines::keys() const {
    LineKeys keys;
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        for (int r = 0; r < dataRows(g); ++r) keys[static_cast<int>(g)].push_back(key(g, r));
    return keys;
}

LinesSnapshot GoodsLines::snapshot(GoodsGrid grid) const {
    // Only the data rows of one grid, together with their keys, so restore can bring back both.
    LinesSnapshot s;
    s.grid = grid;
    for (int r = 0; r < dataRows(grid); ++r) {
        s.cells.push_back(rowCells(grid, r));
        s.keys.push_back(key(grid, r));
    }
    return s;
}

void GoodsLines::restore(const LinesSnapshot& snapshot) {
    auto& list = rows(snapshot.grid);
    std::vector<Row> kept;
    // Stored lines come back with their stored state; lines entered since stay new.
    for (size_t i = 0; i < snapshot.cells.size(); ++i) {
        Row row = emptyRow(snapshot.grid);
        for (int c = 0; c < row.cells.size() && c < snapshot.cells[i].size(); ++c)
            row.cells[c] = snapshot.cells[i][c];
        row.key = snapshot.keys[i];
        // A keyed line takes its stored cells from the current row with the same key, or else from
        // the snapshot's own cells. storedKeys_ is left as it is.
        for (const Row& old : list)
            if (row.key != 0 && old.key == row.key) row.storedCells = old.storedCells;
        if (row.key != 0 && row.storedCells.isEmpty()) row.storedCells = row.cells;
        kept.push_back(std::move(row));
    }
    list = std::move(kept);
    list.push_back(emptyRow(snapshot.grid));
}

void GoodsLines::clear(GoodsGrid grid) {
    rows(grid).clear();
    keepEntryRow(grid);
}

void GoodsLines::clearAll() {
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added}) clear(g);
    for (auto& stored : storedKeys_) stored.clear();
}

void GoodsLines::markSaved() {
    changed_ = false;
    // After a save, each added line's current price becomes its stored price, and the entry row's
    // is then cleared.
    for (Row& row : rows(GoodsGrid::Added)) row.storedPrice = row.cells[AddedCol::Price];
    rows(GoodsGrid::Added).back().storedPrice.reset();
}

// keys holds what the save assigned, one per data row in order. A row without a key, or with 0,
// becomes unstored again.
void GoodsLines::markSaved(const LineKeys& keys) {
    markSaved();
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added}) {
        const auto& gridKeys = keys[static_cast<int>(g)];
        auto& list = rows(g);
        auto& stored = storedKeys_[static_cast<int>(g)];
        stored.clear();
        for (int r = 0; r < dataRows(g); ++r) {
            list[r].key = r < int(gridKeys.size()) ? gridKeys[r] : 0;
            list[r].storedCells = list[r].key != 0 ? list[r].cells : QStringList();
            if (list[r].key != 0) stored.push_back(list[r].key);
        }
    }
}

bool GoodsLines::hasGiftRight() const {
    // The gift right is the current operator's zengjiasp right; it governs typed package
    // quantities and gift additions.
    return access::HasRight(db_, CurrentOperator.czybh, QStringLiteral("zengjiasp"));
}

CellKeys GoodsLines::cellKeys(GoodsGrid grid, int row, int column) const {
    if (row < 0 || row >= dataRows(grid)) return CellKeys::None;  // entry row and beyond
    switch (grid) {
        case GoodsGrid::Package:
            // A package quantity can be typed only with the gift right; every other package cell
            // takes no keys.
            if (column == PackageCol::Quantity && hasGiftRight()) return CellKeys::Digits;
            return CellKeys::None;
        case GoodsGrid::Replaced:
            // Every replaced column except the name takes digits and a dot.
            return column == ReplacedCol::Name ? CellKeys::None : CellKeys::DigitsAndDot;
        case GoodsGrid::Added:
            if (column == AddedCol::Quantity) return CellKeys::Digits;
            if (column == AddedCol::Price && variant_.priceTypedInGrid)
                return CellKeys::DigitsAndDot;
            return CellKeys::None;
    }
    return CellKeys::None;
}

bool GoodsLines::opensPriceEditor(GoodsGrid grid, int row, int column) const {
    return grid == GoodsGrid::Added && column == AddedCol::Price && row >= 0 &&
           row < dataRows(grid);
}

bool GoodsLines::opensStaffList(GoodsGrid grid, int row, int column) const {
    return grid == GoodsGrid::Added && column == AddedCol::Staff && row >= 0 &&
           row < dataRows(grid);
}

bool GoodsLines::commitTyped(GoodsGrid grid, int row, int column, const QString& text) {
    if (!textAccepted(cellKeys(grid, row, column), text)) return false;
    // An added line's price goes through commitPrice and succeeds only when that returns Accepted.
    if (grid == GoodsGrid::Added && column == AddedCol::Price)
        return commitPrice(row, text) == PriceCommit::Accepted;
    // A typed price is kept as every amount is, "0.00".
    const auto price = grid == GoodsGrid::Replaced && column == ReplacedCol::Price
                           ? Money::tryParse(text)
                           : std::nullopt;
    // A replaced price that parses is stored in its formatted form; text that does not parse, such
    // as an empty cell, is written as typed.
    setCell(grid, row, column, price ? price->toString() : text);
    changed_ = true;
    return true;
}

bool GoodsLines::commitStaff(int addedRow, const QString& name) {
    if (!opensStaffList(GoodsGrid::Added, addedRow, AddedCol::Staff)) return false;
    setCell(GoodsGrid::Added, addedRow, AddedCol::Staff, name);
    changed_ = true;
    return true;
}

PriceCommit GoodsLines::commitPrice(int addedRow, const QString& text) {
    // Unchanged covers a cell without a price editor, empty text, and text equal to the current
    // cell, so re-entering the same price changes nothing.
    if (!opensPriceEditor(GoodsGrid::Added, addedRow, AddedCol::Price) || text.isEmpty() ||
        text == cell(GoodsGrid::Added, addedRow, AddedCol::Price))
        return PriceCommit::Unchanged;
    if (!textAccepted(CellKeys::DigitsAndDot, text)) return PriceCommit::NotANumber;
    const auto price = Money::tryParse(text);
    if (!price) return PriceCommit::NotANumber;
    const QString spid = cell(GoodsGrid::Added, addedRow, AddedCol::Spid);
    // A price below the floor that discountFloor gives for the goods and the operator's dazhe is
    // refused, and the cell keeps its old text.
    if (*price < discountFloor(db_, spid, CurrentOperator.dazhe)) return PriceCommit::BelowFloor;
    setCell(GoodsGrid::Added, addedRow, AddedCol::Price, price->toString());
    changed_ = true;
    return PriceCommit::Accepted;
}

// Fills the entry row of the added grid for a consumption and of the package grid otherwise. The
// line gets today's date, quantity 1 and both flags false. A goods id missing from stock still
// adds a line, with an empty name, an empty price on added lines, and no area.
Outcome GoodsLines::addFromCatalogue(const QString& spid, AddTarget target, const QDate& today) {
    if (spid.isEmpty()) return Outcome::Nothing;
    // Gift additions need the gift right; consumption additions do not.
    if (target == AddTarget::Gift && !hasGiftRight()) return Outcome::Refused;
    const auto goods = stock::goodsItem(db_, spid);
    const QString date = dates::toText(today);
    if (target == AddTarget::Consumption) {
        const GoodsGrid g = GoodsGrid::Added;
        Row& entry = rows(g).back();
        // The new line has no stored price yet.
        entry.storedPrice.reset();
        entry.cells[AddedCol::Spid] = spid;
        entry.cells[AddedCol::Quantity] = QStringLiteral("1");
        entry.cells[AddedCol::Date] = date;
        entry.cells[AddedCol::Pdf] = kFalse;
        entry.cells[AddedCol::Qjf] = kFalse;
        entry.cells[AddedCol::Price] = goods ? Money::parse(goods->spjiage2).toString() : QString();
        entry.cells[AddedCol::Name] = goods ? goods->spname : QString();
        if (goods) entry.cells[AddedCol::Area] = goods->mianji;
        keepEntryRow(g);
    } else {
        const GoodsGrid g = GoodsGrid::Package;
        Row& entry = rows(g).back();
        entry.cells[PackageCol::Spid] = spid;
        entry.cells[PackageCol::Quantity] = QStringLiteral("1");
        entry.cells[PackageCol::Date] = date;
        entry.cells[PackageCol::Pdf] = kFalse;
        entry.cells[PackageCol::Qjf] = kFalse;
        entry.cells[PackageCol::Name] = goods ? goods->spname : QString();
        if (goods) entry.cells[PackageCol::Area] = goods->mianji;
        keepEntryRow(g);
    }
    changed_ = true;
    return Outcome::Done;
}

void GoodsLines::removeRow(GoodsGrid grid, int row) {
    // Callers check the row range before calling; removeRow itself does not.
    auto& list = rows(grid);
    list.erase(list.begin() + row);
    keepEntryRow(grid);
    changed_ = true;
}

Outcome GoodsLines::deleteLine(GoodsGrid grid, int row) {
    // Replaced lines are never deleted this way. Added lines are locked after pickup in variants
    // that ask for it; package lines are not.
    if (grid == GoodsGrid::Replaced || row < 0 || row >= dataRows(grid)) return Outcome::Nothing;
    if (grid == GoodsGrid::Added && variant_.deletionNeedsOpenPickup && pickupFinished_)
        return Outcome::Refused;
    removeRow(grid, row);
    return Outcome::Done;
}

Outcome GoodsLines::replaceLine(int packageRow) {
    const GoodsGrid g = GoodsGrid::Package;
    if (packageRow < 0 || packageRow >= dataRows(g)) return Outcome::Nothing;
    // The package line moves to the replaced grid at the catalogue's current spjiage2, keeping its
    // own quantity. When the goods is not in shangpin, the line is removed without a replaced
    // entry.
    const QStringList line = rows(g)[packageRow].cells;
    const QVariant price =
        sql::scalar(db_, QStringLiteral("select spjiage2 from shangpin where spid=:id"),
                    {{QStringLiteral(":id"), line[PackageCol::Spid]}});
    if (price.isValid()) {
        Row& entry = rows(GoodsGrid::Replaced).back();
        entry.cells[ReplacedCol::Spid] = line[PackageCol::Spid];
        entry.cells[ReplacedCol::Name] = line[PackageCol::Name];
        entry.cells[ReplacedCol::Price] = Money::parse(price.toString()).toString();
        entry.cells[ReplacedCol::Quantity] = line[PackageCol::Quantity];
        keepEntryRow(GoodsGrid::Replaced);
    }
    removeRow(g, packageRow);
    return Outcome::Done;
}

Outcome GoodsLines::deleteByKey(GoodsGrid grid, int row) {
    if (row < 0 || row >= dataRows(grid)) return Outcome::Nothing;
    // Unlike deleteLine, the pickup lock here applies to every grid, and a package line is
    // replaced rather than just removed.
    if (variant_.deletionNeedsOpenPickup && pickupFinished_) return Outcome::Refused;
    if (grid == GoodsGrid::Package) return replaceLine(row);
    removeRow(grid, row);
    return Outcome::Done;
}

namespace {

// Quantities compared exactly: every quantity at one fixed scale.
constexpr int kQuantityScale = 6;

// Scales a quantity to millionths so sums and comparisons are exact: "1.5" is 15 at scale 1 and
// becomes 1500000. More than six decimals, unparsable text, or a value that would overflow qint64
// gives nullopt.
std::optional<qint64> scaledQuantity(const QString& text) {
    const auto d = Decimal::tryParse(text.trimmed());
    if (!d || d->scale > kQuantityScale) return std::nullopt;
    qint64 units = d->units;
    for (int s = d->scale; s < kQuantityScale; ++s) {
        if (units > std::numeric_limits<qint64>::max() / 10 ||
            units < std::numeric_limits<qint64>::min() / 10)
            return std::nullopt;
        units *= 10;
    }
    return units;
}

// Turns millionths back into the shortest text: 1500000 gives "1.5", 500000 gives "0.5", -2000000
// gives "-2" and 0 gives "0".
QString quantityText(qint64 scaled) {
    qint64 whole = scaled;
    int scale = kQuantityScale;
    while (scale > 0 && whole % 10 == 0) {
        whole /= 10;
        --scale;
    }
    QString digits = QString::number(whole < 0 ? -whole : whole);
    if (scale > 0) {
        digits = digits.rightJustified(scale + 1, u'0');
        digits.insert(digits.size() - scale, u'.');
    }
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

// What of the line's goods at the line's price is still unreturned: sold minus
// returned over every added line of that goods and price.
qint64 unreturned(const std::vector<QStringList>& added, const QStringList& line) {
    const QString spid = line[AddedCol::Spid].trimmed();
    const Money price = Money::parse(line[AddedCol::Price]);
    qint64 left = 0;
    for (const QStringList& other : added) {
        if (other[AddedCol::Spid].trimmed() != spid ||
            Money::parse(other[AddedCol::Price]) != price)
            continue;
        // Sales count as positive and earlier returns as negative, so the sum is what is left;
        // quantities that do not scale are skipped. A sale of 3 and a return of -1 at the same
        // price leave 2000000, that is 2.
        if (const auto q = scaledQuantity(other[AddedCol::Quantity])) left += *q;
    }
    return left;
}

}  // namespace

QString GoodsLines::returnRefusal(int addedRow) const {
    const GoodsGrid g = GoodsGrid::Added;
    // An empty text means the return may go ahead. It is also empty for a variant without returns
    // or a row outside the data rows, which returnLine checks itself.
    if (!variant_.returnCommand || addedRow < 0 || addedRow >= dataRows(g)) return {};
    const QStringList& line = rows(g)[addedRow].cells;
    const auto quantity = scaledQuantity(line[AddedCol::Quantity]);
    // Only a positive quantity can be returned, so a return line itself can never be returned.
    if (!quantity || *quantity <= 0) return QStringLiteral("只有数量大于零的商品才能退货！");
    std::vector<QStringList> added;
    for (int r = 0; r < dataRows(g); ++r) added.push_back(rows(g)[r].cells);
    if (unreturned(added, line) <= 0) return QStringLiteral("该商品已经全部退货了，不能再退！");
    return {};
}

Outcome GoodsLines::returnLine(int addedRow) {
    const GoodsGrid g = GoodsGrid::Added;
    if (!variant_.returnCommand || addedRow < 0 || addedRow >= dataRows(g)) return Outcome::Nothing;
    if (!returnRefusal(addedRow).isEmpty()) return Outcome::Refused;
    Row copy = rows(g)[addedRow];
    // The return is a line of its own, at the price the goods was sold for.
    copy.key = 0;
    copy.storedCells.clear();
    std::vector<QStringList> added;
    for (int r = 0; r < dataRows(g); ++r) added.push_back(rows(g)[r].cells);
    // returnRefusal has just accepted this quantity, so it scales.
    const qint64 sold = *scaledQuantity(copy.cells[AddedCol::Quantity]);
    const qint64 left = unreturned(added, copy.cells);
    QString& quantity = copy.cells[AddedCol::Quantity];
    // When part of this goods at this price has already been returned, the new line returns only
    // the rest: sold 3, returned 1, left 2, so the line reads -2. Otherwise the sold quantity is
    // negated as typed, 3 becoming -3, even when other sale lines leave more unreturned.
    if (left < sold)
        quantity = quantityText(-left);
    else
        quantity = QStringLiteral("-") + quantity.trimmed();
    // The copy takes the entry row's place, keeping the sold line's price, name and other cells.
    rows(g).back() = copy;
    keepEntryRow(g);
    changed_ = true;
    return Outcome::Done;
}

void GoodsLines::fillFromPackage(const QString& taoxiid, const QDate& today) {
    // Package goods come in rowid order. Name and area are looked up in shangpin and stay empty
    // when the goods is missing there.
    QSqlQuery q =
        sql::exec(db_,
                  QStringLiteral("select t.spid1, t.shuliang, "
                                 "(select spname from shangpin where spid = t.spid1 limit 1), "
                                 "(select mianji from shangpin where spid = t.spid1 limit 1) "
                                 "from taoxishangpin1 t where t.taoxiid=:id order by t.rowid"),
                  {{QStringLiteral(":id"), taoxiid}});
    std::vector<QStringList> lines;
    while (q.next()) {
        QStringList cells(columnCount(GoodsGrid::Package));
        cells[PackageCol::Spid] = q.value(0).toString();
        cells[PackageCol::Quantity] = q.value(1).toString();
        cells[PackageCol::Date] = dates::toText(today);
        cells[PackageCol::Pdf] = kFalse;
        cells[PackageCol::Qjf] = kFalse;
        cells[PackageCol::Name] = q.value(2).toString();
        cells[PackageCol::Area] = q.value(3).toString();
        lines.push_back(cells);
    }
    // The package lines are replaced as a whole, and storedKeys_ is left as it was.
    setRows(GoodsGrid::Package, lines);
}

}  // namespace studio::orders
