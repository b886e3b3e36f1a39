/*
 * Tests the generic list models used by list windows. newModel builds a RowModel<Line> from text,
 * number, money and date columns plus a computed status column with its own red rule. It keys rows
 * by name and reds any late row. The three lines() rows are chosen so that every column orders
 * them differently. The cases cover display text and alignment, value sorting that persists across
 * setRows, ListView keeping its chosen row through a sort, batched fetching of long lists,
 * CatalogueGrid keeping its key across reloads, and RowSetModel taking columns from the row set.
 */
#include "core/common/Money.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/models/RowModel.h"
#include "ui/models/RowSetModel.h"
#include "ui/widgets/ListView.h"

#include <QColor>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace studio;
using namespace studio::ui;

namespace {

struct Line {
    QString name;
    QString quantity;  // as stored: numeric text
    Money price;
    QDate day;
    // Only row "a" is late, so only that row gets the whole-row red rule.
    bool late = false;
};

using C = models::Columns<Line>;

models::RowModel<Line>* newModel(QObject* parent) {
    auto* m = new models::RowModel<Line>(
        {C::text(QStringLiteral("名称"), &Line::name),
         C::number(QStringLiteral("数量"), &Line::quantity),
         C::money(QStringLiteral("金额"), &Line::price),
         C::date(QStringLiteral("日期"), &Line::day),
         C::text(QStringLiteral("状态"),
                 [](const Line& l) { return l.late ? QStringLiteral("逾期") : QString(); })
             .redWhen([](const Line& l) { return l.price < Money(); })},
        parent);
    // The key is the name, which rowOfKey and CatalogueGrid use to find a row again.
    m->setKey([](const Line& l) { return l.name; });
    // This rule reds every cell of a late row, on top of any rule a column sets for itself.
    m->setRedWhen([](const Line& l) { return l.late; });
    return m;
}

// Prices are 12.30, -0.50 and zero. Row "a" has no date and row "c" has an empty quantity, so
// sorting by each column gives a distinct order.
QList<Line> lines() {
    return {{QStringLiteral("b"), QStringLiteral("9"), Money::fromCents(1230), QDate(2026, 1, 7)},
            {QStringLiteral("a"), QStringLiteral("10"), Money::fromCents(-50), QDate(), true},
            {QStringLiteral("c"), QStringLiteral(""), Money(), QDate(2025, 12, 31)}};
}

// Returns the display text of one column over the rows the model currently exposes.
QStringList column(const QAbstractItemModel* m, int c) {
    QStringList texts;
    for (int r = 0; r < m->rowCount(); ++r) texts << m->index(r, c).data().toString();
    return texts;
}

}  // namespace

// The list model every list window shows its rows through.
class TestListModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsShowTheirKind();
    void sortingOrdersByValueAndRestores_data();
    void sortingOrdersByValueAndRestores();
    void theChosenRowFollowsASort();
    void longListsAreShownInSteps();
    void catalogueGridKeepsTheChosenKey();
    void rowSetsBringTheirColumns();
};

void TestListModels::cellsShowTheirKind() {
    auto* m = newModel(this);
    m->setRows(lines());
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("金额"));
    // Money shows two decimals from cents: 1230 gives "12.30", -50 gives "-0.50" and Money() gives
    // "0.00".
    QCOMPARE(column(m, 2), QStringList({"12.30", "-0.50", "0.00"}));
    // An invalid QDate shows as an empty cell.
    QCOMPARE(column(m, 3), QStringList({"2026-01-07", "", "2025-12-31"}));
    auto alignment = [&](int c) {
        // Masking out the vertical bits compares only the horizontal alignment.
        return Qt::Alignment(m->index(0, c).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(0), Qt::AlignLeft);
    // The text column is left-aligned, while the number and money columns are right-aligned.
    QCOMPARE(alignment(1), Qt::AlignRight);
    QCOMPARE(alignment(2), Qt::AlignRight);
    auto red = [&](int r, int c) {
        return m->index(r, c).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
    };
    QVERIFY(!red(0, 0));
    QVERIFY(red(1, 0));  // a late row is red throughout
    m->setRedWhen({});
    // With the row rule cleared, the status column's own rule still reds row "a" at price -0.50.
    QVERIFY(red(1, 4) && !red(1, 0));  // the cell's own rule still holds
    // Numbering adds a leading column of 1-based row numbers and shifts the other columns right by
    // one, so the name moves to column 1.
    m->setNumbered(true);
    QCOMPARE(column(m, 0), QStringList({"1", "2", "3"}));
    QCOMPARE(m->text(1, 1), QStringLiteral("a"));
}

void TestListModels::sortingOrdersByValueAndRestores_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("text") << 0 << int(Qt::AscendingOrder) << QStringList({"a", "b", "c"});
    // "10" after "9", and text that is no number before both.
    QTest::newRow("number") << 1 << int(Qt::AscendingOrder) << QStringList({"c", "b", "a"});
    // In descending money order, b at 12.30 comes before c at 0.00 and a at -0.50.
    QTest::newRow("money") << 2 << int(Qt::DescendingOrder) << QStringList({"b", "c", "a"});
    // An empty date sorts before any real date.
    QTest::newRow("date, empty first")
        << 3 << int(Qt::AscendingOrder) << QStringList({"a", "c", "b"});
    // Column -1 means no sort, and it restores the order in which the rows were given.
    QTest::newRow("as given") << -1 << int(Qt::AscendingOrder) << QStringList({"b", "a", "c"});
}

void TestListModels::sortingOrdersByValueAndRestores() {
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    auto* m = newModel(this);
    m->setRows(lines());
    // Sorting by money first shows that the second sort replaces it, and that -1 undoes it.
    m->sort(2, Qt::AscendingOrder);
    m->sort(column, Qt::SortOrder(order));
    QCOMPARE(::column(m, 0), names);
    // rowAt indexes the sorted order, not the order the rows were given in.
    QCOMPARE(m->rowAt(0).name, names.first());
    // New rows come in the order chosen.
    m->setRows(lines());
    // The chosen sort is kept and applied to rows set afterwards.
    QCOMPARE(::column(m, 0), names);
}

void TestListModels::theChosenRowFollowsASort() {
    auto* m = newModel(this);
    ListView view(m, QStringLiteral("list"), nullptr);
    m->setRows(lines());
    // Until someone sorts or picks a row, there is no sort indicator and no current row.
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), -1);
    QCOMPARE(view.currentRowIndex(), -1);
    view.selectRowIndex(0);  // "b"
    QSignalSpy activated(&view, &ListView::rowActivated);
    view.sortByColumn(0, Qt::AscendingOrder);
    // Sorting by name gives a, b, c, so the chosen "b" moves to index 1.
    QCOMPARE(view.currentRowIndex(), 1);
    QCOMPARE(m->rowAt(view.currentRowIndex()).name, QStringLiteral("b"));
    // Return activates the current row and emits its sorted index.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toInt(), 1);
}

void TestListModels::longListsAreShownInSteps() {
    auto* m = newModel(this);
    QList<Line> many;
    // Each line fills only its name and quantity with the same number, and the other fields keep
    // their defaults.
    for (int i = 0; i < 600; ++i) many.append({QString::number(i), QString::number(i)});
    m->setRows(many);
    // Only one batch is exposed at first, while totalRows still counts all 600.
    QCOMPARE(m->rowCount(), models::TableModel::kBatch);
    QCOMPARE(m->totalRows(), 600);
    QVERIFY(m->canFetchMore({}));
    // Each fetchMore exposes one more batch.
    m->fetchMore({});
    QCOMPARE(m->rowCount(), 2 * models::TableModel::kBatch);
    // A row found by its key is brought into view; sorting covers every row.
    QCOMPARE(m->rowOfKey(QStringLiteral("590")), 590);
    // Finding row 590 exposed every row, so nothing is left to fetch.
    QCOMPARE(m->rowCount(), 600);
    QVERIFY(!m->canFetchMore({}));
    // An unknown key gives -1.
    QCOMPARE(m->rowOfKey(QStringLiteral("none")), -1);
    m->setRows(many);
    // The sort runs over all 600 rows, yet only the first batch is exposed. Sorting numerically
    // puts "599" first, whereas text order would put "99" first.
    m->sort(1, Qt::DescendingOrder);
    QCOMPARE(m->rowCount(), models::TableModel::kBatch);
    QCOMPARE(m->text(0, 0), QStringLiteral("599"));
}

void TestListModels::catalogueGridKeepsTheChosenKey() {
    auto* m = newModel(this);
    CatalogueGrid grid(m, nullptr);
    QSignalSpy changed(&grid, &CatalogueGrid::currentRowChanged);
    m->setRows(lines());
    QCOMPARE(grid.currentKey(), QStringLiteral("b"));  // the first row is chosen
    QVERIFY(grid.selectKey(QStringLiteral("c")));
    // The reload drops "b", and the choice follows key "c" to its new index 1 rather than staying
    // at the old index.
    m->setRows(lines().mid(1));
    QCOMPARE(grid.currentKey(), QStringLiteral("c"));
    QCOMPARE(grid.textAt(grid.currentRowIndex(), 0), QStringLiteral("c"));
    // Clearing leaves no current row, and the last signal carries -1.
    m->clear();
    QCOMPARE(grid.currentRowIndex(), -1);
    QCOMPARE(changed.last().first().toInt(), -1);
}

void TestListModels::rowSetsBringTheirColumns() {
    models::RowSetModel m;
    // The row set gives column names followed by rows, and the null QVariant shows as an empty
    // cell.
    m.setRowSet({{QStringLiteral("id"), QStringLiteral("paishedate")},
                 {{1, QStringLiteral("2026-12-13")}, {2, QVariant()}}});
    QCOMPARE(m.columnCount(), 2);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("paishedate"));
    QCOMPARE(column(&m, 1), QStringList({"2026-12-13", ""}));
    // An empty row set leaves no columns and no rows.
    m.setRowSet({});
    QCOMPARE(m.columnCount(), 0);
    QCOMPARE(m.rowCount(), 0);
}

QTEST_MAIN(TestListModels)
#include "tst_list_models.moc"
