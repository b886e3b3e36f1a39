/*
 * Reads and writes an order's three goods lists (package, replaced, added) in the tables
 * txzengjia1, txzengjia2 and txzengjia3, and checks the lists before a save. One mapping table
 * drives the work: it ties each grid column to a table column and a kind (text, date or flag).
 * loadLines reads each list in id order and hands the rows and their ids to GoodsLines.
 * writeNewLines inserts every row. saveLineChanges deletes the removed keys, then inserts each row
 * with key 0 and updates the rest by difference, and both return the keys grouped by grid.
 * checkBeforeSave runs the checks in a fixed order and stops at the first issue it finds.
 */
#include "core/orders/GoodsLinesStore.h"

#include "core/access/CurrentOperator.h"
#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace studio::orders {
namespace {

// Where each list lives: table, key column, and which grid column goes to which
// table column. Post-production columns are written only when the cell holds text.
struct Mapping {
    // Index of the cell in this list's grid; GoodsLines::cell and storedCells are read at this
    // position.
    int column;
    const char* field;
    // Decides how a cell is bound on write (boundValue) and turned back into text on read
    // (readList).
    enum Kind { Text, Date, Flag } kind;
    // When set, insertLine leaves the column out unless the lines' variant has post-production
    // columns and the cell holds text.
    bool postProduction = false;
    // Marks kept by the post-production and pickup windows: a goods save writes them
    // for a new line only, never over a stored one.
    bool stageMark = false;
};

// One goods list's storage. withMember marks the tables that also get the card number in their
// member column on insert; the replaced list has no such column.
struct ListTable {
    GoodsGrid grid;
    const char* table;
    const char* key;
    bool withMember;
    std::vector<Mapping> columns;
};

// listTable indexes this vector by the GoodsGrid value, so the entries must stay in the enum's
// order. readList selects the fields in the order of each columns vector.
const std::vector<ListTable>& listTables() {
    static const std::vector<ListTable> tables{
        {GoodsGrid::Package,
         "txzengjia1",
         "kehuid1",
         true,
         {{PackageCol::Spid, "zspid1", Mapping::Text},
          {PackageCol::Name, "kehuname", Mapping::Text},
          {PackageCol::Quantity, "shuliang", Mapping::Text},
          {PackageCol::Date, "date1", Mapping::Date, false, true},
          {PackageCol::Pdf, "pdf", Mapping::Flag, false, true},
          {PackageCol::Qjf, "qjf", Mapping::Flag, false, true},
          {PackageCol::Area, "mianji", Mapping::Text},
          {PackageCol::Houqi, "houqi", Mapping::Flag, true, true},
          {PackageCol::HouqiDate, "houqidate", Mapping::Date, true, true},
          {PackageCol::HouqiRen, "houqiren", Mapping::Text, true, true}}},
        {GoodsGrid::Replaced,
         "txzengjia2",
         "kehuid2",
         false,
         {{ReplacedCol::Spid, "zspid2", Mapping::Text},
          {ReplacedCol::Name, "kehuname", Mapping::Text},
          {ReplacedCol::Price, "jiage", Mapping::Text},
          {ReplacedCol::Quantity, "shuliang", Mapping::Text}}},
        {GoodsGrid::Added,
         "txzengjia3",
         "kehuid3",
         true,
         {{AddedCol::Spid, "zspid3", Mapping::Text},
          {AddedCol::Name, "kehuname", Mapping::Text},
          {AddedCol::Price, "jiage", Mapping::Text},
          {AddedCol::Quantity, "shuliang", Mapping::Text},
          {AddedCol::Staff, "ren", Mapping::Text},
          {AddedCol::Date, "date1", Mapping::Date, false, true},
          {AddedCol::Pdf, "pdf", Mapping::Flag, false, true},
          {AddedCol::Qjf, "qjf", Mapping::Flag, false, true},
          {AddedCol::Area, "mianji", Mapping::Text},
          {AddedCol::Houqi, "houqi", Mapping::Flag, true, true},
          {AddedCol::HouqiDate, "houqidate", Mapping::Date, true, true},
          {AddedCol::HouqiRen, "houqiren", Mapping::Text, true, true}}},
    };
    return tables;
}

const ListTable& listTable(GoodsGrid grid) {
    return listTables()[static_cast<int>(grid)];
}

// The table and field names here are plain ASCII, so a Latin-1 conversion is enough.
QString name(const char* s) {
    return QString::fromLatin1(s);
}

// Rewrites a stored date in the form dates::toText gives. A value that does not parse as a date is
// kept as read, so the cell still shows what the table holds.
QString dateText(const QVariant& value) {
    const QString text = value.toString();
    const QDate date = dates::fromText(text);
    return date.isValid() ? dates::toText(date) : text;
}

// Only "true" (in any letter case) or "1" count as set; anything else, including an empty cell,
// stores false.
bool flagValue(const QString& text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == u"1";
}

// Any nonzero stored flag reads back as "true". Because of this, updateLine compares flag cells
// against the same two texts the grid uses.
QString flagText(const QVariant& value) {
    return value.toInt() != 0 ? QStringLiteral("true") : QStringLiteral("false");
}

QString keyText(qint64 kehuid) {
    return QString::number(kehuid);
}

// Text cells never bind null: a null string becomes an empty string. An empty date binds a null
// string value, so the column gets SQL NULL and not ''. The final return is reached only for a
// kind outside the enum.
QVariant boundValue(const Mapping& m, const QString& text) {
    switch (m.kind) {
        case Mapping::Text:
            return text.isNull() ? QStringLiteral("") : text;
        case Mapping::Date:
            return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
        case Mapping::Flag:
            return sql::boolValue(flagValue(text));
    }
    return {};
}

// Builds the column list row by row, because post-production columns drop out when they are empty
// or when the variant lacks them. The statement cache lets rows with the same column set reuse one
// prepared statement. The order key is bound as text.
qint64 insertLine(sql::StatementCache& statements, const GoodsLines& lines, const ListTable& t,
                  int row, qint64 kehuid, const QString& member) {
    const bool postProduction = lines.variant().postProductionColumns;
    QStringList fields{name(t.key)};
    sql::Binds binds{{QStringLiteral(":k"), keyText(kehuid)}};
    QStringList placeholders{QStringLiteral(":k")};
    if (t.withMember) {
        fields << QStringLiteral("member");
        placeholders << QStringLiteral(":member");
        binds.push_back({QStringLiteral(":member"), member});
    }
    for (const Mapping& m : t.columns) {
        // Lines without post-production columns never touch those fields, even when the grid has a
        // cell at that index.
        if (m.postProduction && !postProduction) continue;
        const QString text = lines.cell(t.grid, row, m.column);
        if (m.postProduction && text.isEmpty()) continue;
        const QString placeholder = u':' + name(m.field);
        fields << name(m.field);
        placeholders << placeholder;
        binds.push_back({placeholder, boundValue(m, text)});
    }
    const QSqlQuery& q =
        statements.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(name(t.table), fields.join(u','), placeholders.join(u',')),
                        binds);
    // The new row's id, which the caller stores as the line's key; an invalid id converts to 0.
    return q.lastInsertId().toLongLong();
}

// A stored line: only the cells that differ from what was read, and never the marks
// of the later stages. A line that is no longer the order's fails the whole save.
void updateLine(const QSqlDatabase& db, const GoodsLines& lines, const ListTable& t, int row,
                qint64 kehuid) {
    // storedCells holds the cells as loadLines or the last save left them. A column with no stored
    // entry counts as changed.
    const QStringList stored = lines.storedCells(t.grid, row);
    QStringList assignments;
    sql::Binds binds{{QStringLiteral(":id"), lines.key(t.grid, row)},
                     {QStringLiteral(":k"), keyText(kehuid)}};
    for (const Mapping& m : t.columns) {
        // Columns past the grid's width are skipped as well, so a variant without post-production
        // columns never writes them.
        if (m.stageMark || m.column >= lines.columnCount(t.grid)) continue;
        const QString text = lines.cell(t.grid, row, m.column);
        if (m.column < stored.size() && stored[m.column] == text) continue;
        const QString placeholder = u':' + name(m.field);
        assignments << name(m.field) + u'=' + placeholder;
        binds.push_back({placeholder, boundValue(m, text)});
    }
    // When nothing changed, no statement runs, so an untouched line is not checked against the
    // table.
    if (assignments.isEmpty()) return;
    const QString statement = QStringLiteral("update %1 set %2 where id=:id and %3=:k")
                                  .arg(name(t.table), assignments.join(u','), name(t.key));
    // The id and order key must match exactly one row. Zero rows means the line was deleted or
    // belongs to another order since it was read, and the DbError makes the caller's transaction
    // abandon the save.
    if (sql::exec(db, statement, binds).numRowsAffected() != 1)
        throw DbError(statement, QStringLiteral("stale goods lines"));
}

// Same one-row rule as updateLine: a key that no longer matches a row of this order fails the
// save.
void deleteLine(const QSqlDatabase& db, const ListTable& t, qint64 id, qint64 kehuid) {
    const QString statement =
        QStringLiteral("delete from %1 where id=:id and %2=:k").arg(name(t.table), name(t.key));
    if (sql::exec(db, statement,
                  {{QStringLiteral(":id"), id}, {QStringLiteral(":k"), keyText(kehuid)}})
            .numRowsAffected() != 1)
        throw DbError(statement, QStringLiteral("stale goods lines"));
}

// rows[i] and keys[i] describe the same stored line.
struct StoredList {
    std::vector<QStringList> rows;
    std::vector<qint64> keys;
};

// Selects every mapped field and then id, in id order, so the lines come back in the order they
// were inserted. For example, the package list selects ten fields, so its id is read at index 10.
StoredList readList(const QSqlDatabase& db, const ListTable& t, qint64 kehuid, int columnCount) {
    QStringList fields;
    for (const Mapping& m : t.columns) fields << name(m.field);
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select %1, id from %2 where %3=:id order by id")
                                .arg(fields.join(u','), name(t.table), name(t.key)),
                            {{QStringLiteral(":id"), keyText(kehuid)}});
    StoredList list;
    while (q.next()) {
        // The cells are sized to the grid's width; grid columns without a mapping stay null
        // strings.
        QStringList cells(columnCount);
        for (int i = 0; i < int(t.columns.size()); ++i) {
            const Mapping& m = t.columns[i];
            // A stored field with no column in this grid variant is read but dropped.
            if (m.column >= columnCount) continue;
            const QVariant v = q.value(i);
            switch (m.kind) {
                case Mapping::Text:
                    cells[m.column] = v.toString();
                    break;
                case Mapping::Date:
                    cells[m.column] = dateText(v);
                    break;
                case Mapping::Flag:
                    cells[m.column] = flagText(v);
                    break;
            }
        }
        list.rows.push_back(cells);
        // id comes right after the mapped fields in the select list.
        list.keys.push_back(q.value(int(t.columns.size())).toLongLong());
    }
    return list;
}

std::optional<SaveIssue> issueAt(const QString& title, const QString& text, GoodsGrid grid, int row,
                                 int column) {
    return SaveIssue{title, text, grid, row, column};
}

// The first data row with one of the given cells empty.
std::optional<SaveIssue> firstEmpty(const GoodsLines& lines, GoodsGrid grid,
                                    std::initializer_list<int> columns, const QString& title,
                                    const QString& text) {
    // Scans row by row and, inside a row, in the order of the given columns. If row 0 lacks a
    // price and row 1 lacks a quantity, row 0's price is reported. A cell of only spaces counts as
    // empty.
    for (int row = 0; row < lines.dataRows(grid); ++row)
        for (int column : columns)
            if (lines.cell(grid, row, column).trimmed().isEmpty())
                return issueAt(title, text, grid, row, column);
    return std::nullopt;
}

// Booking checks package names and then the added list's quantity, price and staff. Stage checks
// the added list and then falls through to the package quantity check, which is all that
// PackageChange checks.
std::optional<SaveIssue> completeness(const GoodsLines& lines, SaveCheck check) {
    const GoodsGrid pkg = GoodsGrid::Package, added = GoodsGrid::Added;
    const std::initializer_list<int> addedNeeds{AddedCol::Quantity, AddedCol::Price,
                                                AddedCol::Staff};
    switch (check) {
        case SaveCheck::Booking:
            if (auto i = firstEmpty(
                    lines, pkg, {PackageCol::Name}, QString(),
                    QStringLiteral("套系所含商品名称有空的，请到套系商品设置里重新设置.")))
                return i;
            return firstEmpty(lines, added, addedNeeds, QStringLiteral("增加商品录入不完整"),
                              QStringLiteral("数量,价格,服务人员不能为空！"));
        case SaveCheck::Stage:
            if (auto i = firstEmpty(lines, added, addedNeeds, QStringLiteral("增加商品录入不完整"),
                                    QStringLiteral("增加商品里的服务人员、数量、价格不能为空！")))
                return i;
            [[fallthrough]];
        case SaveCheck::PackageChange:
            return firstEmpty(lines, pkg, {PackageCol::Quantity},
                              QStringLiteral("套系赠送商品录入不完整"),
                              QStringLiteral("数量不能为空！"));
    }
    // Reached only for a value outside SaveCheck.
    return std::nullopt;
}

// Only added prices that differ from the stored price are checked, so a price saved earlier under
// another operator's discount right is kept. checkBeforeSave runs this after the number check, so
// Money::parse gets numeric text.
std::optional<SaveIssue> belowDiscountFloor(const GoodsLines& lines) {
    const GoodsGrid g = GoodsGrid::Added;
    for (int row = 0; row < lines.dataRows(g); ++row) {
        const QString price = lines.cell(g, row, AddedCol::Price);
        // Compares text: "100" against a stored "100.00" counts as changed and is checked.
        if (lines.storedPrice(row) == price) continue;
        const Money floor = discountFloor(lines.database(), lines.cell(g, row, AddedCol::Spid),
                                          CurrentOperator.dazhe);
        // For example, sale price 200 with dazhe "8" gives a floor of 200 × 8 ÷ 10 = 160, so a
        // typed 150 is refused and 160 passes.
        if (Money::parse(price) < floor)
            return issueAt(QStringLiteral("提示"), QStringLiteral("超出了打折权限，系统不接受！"),
                           g, row, AddedCol::Price);
    }
    return std::nullopt;
}

// Only text columns that the grid shows are measured. A width of 0 or less from the schema means
// no limit is known, and the cell passes.
std::optional<SaveIssue> tooLong(const GoodsLines& lines, GoodsGrid grid) {
    const ListTable& t = listTable(grid);
    for (int row = 0; row < lines.dataRows(grid); ++row) {
        for (const Mapping& m : t.columns) {
            if (m.kind != Mapping::Text || m.column >= lines.columnCount(grid)) continue;
            const int width = schema::columnWidth(name(t.table), name(m.field));
            const QString text = lines.cell(grid, row, m.column);
            // Length counts Unicode code points, so a character outside the basic plane counts
            // once. With a width of 20, a 21-character name is refused.
            if (width <= 0 || text.toUcs4().size() <= width) continue;
            // The row number in the message is one-based.
            return issueAt(QStringLiteral("提示"),
                           QStringLiteral("%1第%2行的%3太长，最多只能有%4个字。")
                               .arg(gridCaption(grid))
                               .arg(row + 1)
                               .arg(columnCaption(grid, m.column))
                               .arg(width),
                           grid, row, m.column);
        }
    }
    return std::nullopt;
}

}  // namespace

// The goods-changed flag is cleared only after all three lists are loaded.
void loadLines(GoodsLines& lines, qint64 kehuid) {
    for (const ListTable& t : listTables()) {
        const StoredList stored = readList(lines.database(), t, kehuid, lines.columnCount(t.grid));
        lines.setStoredRows(t.grid, stored.rows, stored.keys);
    }
    lines.markSaved();
}

// One statement cache serves all three tables. The keys are grouped by the grid's enum value, in
// row order.
LineKeys writeNewLines(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                       const QString& member) {
    Transaction scope(db);
    sql::StatementCache statements(db);
    LineKeys keys;
    for (const ListTable& t : listTables())
        for (int row = 0; row < lines.dataRows(t.grid); ++row)
            keys[static_cast<int>(t.grid)].push_back(
                insertLine(statements, lines, t, row, kehuid, member));
    scope.commit();
    return keys;
}

// For each table, deletes run before inserts and updates. A row whose key is 0 was never stored
// and is inserted. The returned keys line up with the grid rows, new ids included.
LineKeys saveLineChanges(const QSqlDatabase& db, const GoodsLines& lines, qint64 kehuid,
                         const QString& member) {
    Transaction scope(db);
    sql::StatementCache statements(db);
    LineKeys keys;
    for (const ListTable& t : listTables()) {
        for (qint64 id : lines.removedKeys(t.grid)) deleteLine(db, t, id, kehuid);
        for (int row = 0; row < lines.dataRows(t.grid); ++row) {
            qint64 key = lines.key(t.grid, row);
            if (key == 0)
                key = insertLine(statements, lines, t, row, kehuid, member);
            else
                updateLine(db, lines, t, row, kehuid);
            keys[static_cast<int>(t.grid)].push_back(key);
        }
    }
    scope.commit();
    return keys;
}

// Three separate queries, each in id order, are zipped by position. With 3 package lines, no
// replaced lines and 5 added lines, the sheet has 5 rows: rows 3 and 4 have null package cells,
// and every row has null replaced cells.
std::vector<PrintSheetRow> printSheet(const QSqlDatabase& db, qint64 kehuid) {
    auto read = [&](const char* statement) {
        QSqlQuery q = sql::exec(db, QString::fromLatin1(statement),
                                {{QStringLiteral(":id"), keyText(kehuid)}});
        std::vector<QStringList> rows;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
            rows.push_back(r);
        }
        return rows;
    };
    const auto package =
        read("select zspid1, shuliang from txzengjia1 where kehuid1=:id order by id");
    const auto replaced =
        read("select zspid2, shuliang from txzengjia2 where kehuid2=:id order by id");
    const auto added = read(
        "select zspid3, jiage, kehuname, shuliang from txzengjia3 where kehuid3=:id order by id");
    const size_t count = std::max({package.size(), replaced.size(), added.size()});
    auto at = [](const std::vector<QStringList>& list, size_t i, int field) -> QVariant {
        return i < list.size() ? QVariant(list[i][field]) : QVariant();
    };
    std::vector<PrintSheetRow> sheet;
    for (size_t i = 0; i < count; ++i)
        sheet.push_back({at(package, i, 0), at(package, i, 1), at(replaced, i, 0),
                         at(replaced, i, 1), at(added, i, 0), at(added, i, 1), at(added, i, 2),
                         at(added, i, 3)});
    return sheet;
}

// The order matters: completeness first, then numbers, and the discount floor only on prices
// already known to be numeric. A package change stops after checking the package texts' length and
// skips the price checks.
std::optional<SaveIssue> checkBeforeSave(const GoodsLines& lines, SaveCheck check) {
    if (auto issue = completeness(lines, check)) return issue;
    if (check == SaveCheck::PackageChange) return tooLong(lines, GoodsGrid::Package);
    if (const auto problem = firstNonNumericCell(lines))
        return issueAt(QStringLiteral("提示"), problem->message, problem->grid, problem->row,
                       problem->column);
    if (auto issue = belowDiscountFloor(lines)) return issue;
    for (GoodsGrid g : {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added})
        if (auto issue = tooLong(lines, g)) return issue;
    return std::nullopt;
}

QStringList branchStaffNames(const QSqlDatabase& main, const QSqlDatabase& settings) {
    // gsid comes from the first iset row of the settings database, and the names from the main
    // database.
    const QString gsid =
        sql::scalar(settings, QStringLiteral("select gsid from iset order by id limit 1"))
            .toString();
    return sql::column(main, QStringLiteral("select name from renyuan where gsid=:g order by id"),
                       {{QStringLiteral(":g"), gsid}});
}

QStringList goodsCategoryNames(const QSqlDatabase& db, bool physical) {
    // The category kind is bound through sql::boolValue, matching how flags are stored elsewhere.
    return sql::column(db,
                       QStringLiteral("select name from shangpinlb where fenlei=:f order by id"),
                       {{QStringLiteral(":f"), sql::boolValue(physical)}});
}

}  // namespace studio::orders
