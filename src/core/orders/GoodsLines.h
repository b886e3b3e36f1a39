#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace studio::orders {

// The three goods lists of an order, as txzengjia1 / txzengjia2 / txzengjia3 hold them.
enum class GoodsGrid { Package = 0, Replaced = 1, Added = 2 };

// Column positions in each list. The post-production columns exist only where the
// variant carries them (shooting, selection and later stages).
struct PackageCol {
    enum : int { Spid, Name, Quantity, Date, Pdf, Qjf, Area, Houqi, HouqiDate, HouqiRen };
};
struct ReplacedCol {
    enum : int { Spid, Name, Price, Quantity };
};
struct AddedCol {
    enum : int {
        Spid,
        Name,
        Price,
        Quantity,
        Staff,
        Date,
        Pdf,
        Qjf,
        Area,
        Houqi,
        HouqiDate,
        HouqiRen
    };
};

// How one host window uses the goods lines. The windows differ only in these points;
// everything else about the lines is the same everywhere.
struct GoodsVariant {
    // Lines carry houqi / houqidate / houqiren so a rewrite keeps post-production state.
    bool postProductionColumns = false;
    // The added list's price may be typed straight into the cell, not only through
    // the price editor.
    bool priceTypedInGrid = true;
    // Deleting is refused once the order's pickup is finished.
    bool deletionNeedsOpenPickup = false;
    QString deleteKeyRefusal;   // shown for the Delete key
    QString deleteMenuRefusal;  // shown for "删除商品" on the added list
    // "退货": a line copied with its quantity negated.
    bool returnCommand = false;
    // Showing the catalogue widens the window instead of sharing its width.
    bool widenWindowForCatalogue = true;
    // Goods sold on their own, outside a package (single-item business): only the
    // added list is shown, with the catalogue beside it all the time.
    bool addedListOnly = false;

    static GoodsVariant booking();
    static GoodsVariant shooting();
    static GoodsVariant selection();
    // The order correction: every column kept, any line may go, prices typed in.
    static GoodsVariant correction();
};

// What a cell lets the operator type.
enum class CellKeys { None, Digits, DigitsAndDot };
// Backspace passes wherever typing is allowed at all.
bool keyAccepted(CellKeys keys, QChar c);
bool textAccepted(CellKeys keys, const QString& text);

// Whether a catalogue double click sells the goods or gives it away in the package list.
enum class AddTarget { Consumption, Gift };

enum class Outcome { Done, Nothing, Refused };

enum class PriceCommit { Accepted, Unchanged, BelowFloor, NotANumber };

// The stored key of each data row of the three lists, in row order; 0 for a line
// entered since the order was read.
using LineKeys = std::array<std::vector<qint64>, 3>;

// One list's rows as a host keeps them aside (to put back a list it offered to replace).
struct LinesSnapshot {
    GoodsGrid grid = GoodsGrid::Package;
    std::vector<QStringList> cells;
    std::vector<qint64> keys;
};

// The goods lines being edited for one order: each list holds its data rows and,
// always last, exactly one entry row with nothing in its first three columns.
// Row numbers count from 0 over the data rows; row dataRows(g) is the entry row.
// Lookups (goods, rights) go to the main connection given at construction.
class GoodsLines {
public:
    explicit GoodsLines(QSqlDatabase db, GoodsVariant variant = GoodsVariant::booking());

    const GoodsVariant& variant() const { return variant_; }
    const QSqlDatabase& database() const { return db_; }
    int columnCount(GoodsGrid grid) const;

    int dataRows(GoodsGrid grid) const;
    int rowCount(GoodsGrid grid) const { return dataRows(grid) + 1; }
    bool isEntryRow(GoodsGrid grid, int row) const { return row == dataRows(grid); }
    QString cell(GoodsGrid grid, int row, int column) const;
    QStringList rowCells(GoodsGrid grid, int row) const;
    // The price a stored line was loaded or last saved with; nullopt for a line
    // entered since. Only lines whose price moved away from it face the discount
    // floor again at save.
    std::optional<QString> storedPrice(int addedRow) const;

    // Puts text into a cell as it is, without the typing rules (for the host's own
    // fills). The entry row grows as always.
    void setCell(GoodsGrid grid, int row, int column, const QString& text);
    // Replaces a whole list with lines entered anew (a package's goods, say): none of
    // them is stored yet, so a save inserts them and removes the lines they replace.
    void setRows(GoodsGrid grid, const std::vector<QStringList>& rows);
    // Replaces a whole list with stored lines, each with its key.
    void setStoredRows(GoodsGrid grid, const std::vector<QStringList>& rows,
                       const std::vector<qint64>& keys);

    // What a save compares against: each data row's key (0 = new), the cells as they
    // were read or last saved, and the stored lines no longer in the list.
    qint64 key(GoodsGrid grid, int row) const;
    QStringList storedCells(GoodsGrid grid, int row) const;
    std::vector<qint64> removedKeys(GoodsGrid grid) const;
    LineKeys keys() const;

    LinesSnapshot snapshot(GoodsGrid grid) const;
    void restore(const LinesSnapshot& snapshot);
    void clear(GoodsGrid grid);
    void clearAll();

    // The goods-changed flag of the hosts that rewrite stored lines.
    bool changed() const { return changed_; }
    void markChanged() { changed_ = true; }
    // After the host committed the lines: nothing pending, and the prices as saved
    // are the stored ones.
    void markSaved();
    // The same, with the keys the save gave each data row (new lines got theirs), so
    // the next save changes only what changes from here.
    void markSaved(const LineKeys& keys);

    // Deleting is guarded by the order's pickup state in some variants.
    void setPickupFinished(bool finished) { pickupFinished_ = finished; }
    bool pickupFinished() const { return pickupFinished_; }

    // Typing rules.
    CellKeys cellKeys(GoodsGrid grid, int row, int column) const;
    bool opensPriceEditor(GoodsGrid grid, int row, int column) const;
    bool opensStaffList(GoodsGrid grid, int row, int column) const;

    // A cell typed by the operator (or chosen in the staff list). Text the cell does
    // not accept changes nothing and returns false. The added list's price goes
    // through commitPrice.
    bool commitTyped(GoodsGrid grid, int row, int column, const QString& text);
    bool commitStaff(int addedRow, const QString& name);
    // The price editor: empty text keeps the old price; a price below the current
    // operator's discount floor or one that is not a number is refused.
    PriceCommit commitPrice(int addedRow, const QString& text);

    // Double click in the catalogue. Gifts need the right zengjiasp at this moment;
    // without it nothing happens.
    Outcome addFromCatalogue(const QString& spid, AddTarget target, const QDate& today);
    // "删除商品" on the package or added list; the removed package line is not credited.
    Outcome deleteLine(GoodsGrid grid, int row);
    // "替换商品": the package line moves to the replaced list at the catalogue price
    // (credits nothing when the goods is no longer in the catalogue) and is removed.
    Outcome replaceLine(int packageRow);
    // Delete key: a package line is replaced as above, any other line removed.
    Outcome deleteByKey(GoodsGrid grid, int row);
    // "退货": the added line is copied to the end with its quantity negated. Only a
    // line sold in a positive quantity can be returned, and never more of it than
    // is still unreturned (returns of the same goods at the same price count
    // against it): the copy takes what remains when that is less. Refused with
    // returnRefusal()'s reason otherwise.
    Outcome returnLine(int addedRow);
    // Why the line cannot be returned; empty when it can (or is no data row).
    QString returnRefusal(int addedRow) const;

    // The package list refilled from the package's goods (taoxishangpin1); the host
    // stores it through its own package save, so the goods-changed flag stays as it
    // was. Throws DbError.
    void fillFromPackage(const QString& taoxiid, const QDate& today);

private:
    struct Row {
        QStringList cells;
        std::optional<QString> storedPrice;
        qint64 key = 0;           // 0: not stored
        QStringList storedCells;  // as read or last saved; empty when not stored
    };
    std::vector<Row>& rows(GoodsGrid grid) { return grids_[static_cast<int>(grid)]; }
    const std::vector<Row>& rows(GoodsGrid grid) const { return grids_[static_cast<int>(grid)]; }
    Row emptyRow(GoodsGrid grid) const;
    void keepEntryRow(GoodsGrid grid);
    void removeRow(GoodsGrid grid, int row);
    bool hasGiftRight() const;

    QSqlDatabase db_;
    GoodsVariant variant_;
    std::array<std::vector<Row>, 3> grids_;
    std::array<std::vector<qint64>, 3> storedKeys_;  // keys of the stored lines as read/saved
    bool changed_ = false;
    bool pickupFinished_ = false;
};

// Caption of a list and of its columns, as the grids and messages show them.
QString gridCaption(GoodsGrid grid);
QString columnCaption(GoodsGrid grid, int column);

}  // namespace studio::orders
