/*
 * Shows the goods of one chosen category with their stock text and a low-stock flag, and lets the
 * user add, modify, delete or export goods. Changing the category combo reloads the grid, and
 * every add, modify or delete reloads it again afterwards. Each combo item carries its category's
 * physical flag as item data, which is handed to the add dialog. Grid rows are keyed by goods
 * number, so the grid's current key is the spid that modify and delete work on. Deleting goes
 * through the grid's right-click actions, and the check command opens the TFormpaicuo window
 * through the navigator.
 */
#include "ui/catalogue/TFormshangpinshezhi.h"

#include "ui/widgets/FormParts.h"

#include "core/catalogue/Categories.h"
#include "core/catalogue/Goods.h"
#include "core/catalogue/GoodsExport.h"
#include "core/stock/Stock.h"
#include "core/store/Connections.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/TFormshangpinxinzeng.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/shell/Navigator.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormshangpinshezhi::TFormshangpinshezhi(QWidget* parent, Navigator* navigator)
    : QDialog(parent), navigator_(navigator) {
    setObjectName(QStringLiteral("TFormshangpinshezhi"));
    setWindowTitle(QStringLiteral("商品设置"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("categoryBox"));
    category_->setMinimumWidth(220);
    top->addRow(QStringLiteral("请先选择商品类别："), category_);
    layout->addLayout(top);

    using C = models::Columns<GoodsRow>;
    // The 库存 column reads GoodsRow::stock, which reloadGoods leaves empty for non-physical goods
    // and for goods with no stock record.
    rows_ = new models::RowModel<GoodsRow>(
        {C::text(QStringLiteral("商品编号"), [](const GoodsRow& r) { return r.goods.spid; }),
         C::text(QStringLiteral("商品名称"), [](const GoodsRow& r) { return r.goods.spname; }),
         C::text(QStringLiteral("单位"), [](const GoodsRow& r) { return r.goods.spdanwei; }),
         C::money(QStringLiteral("进价"), [](const GoodsRow& r) { return r.goods.spjiaga1; }),
         C::money(QStringLiteral("卖价"), [](const GoodsRow& r) { return r.goods.spjiage2; }),
         C::text(QStringLiteral("商品分类"), [](const GoodsRow& r) { return r.goods.splb; }),
         C::text(QStringLiteral("商品属性"),
                 [](const GoodsRow& r) { return catalogue::kindText(r.goods.physical); }),
         C::number(QStringLiteral("数量"), [](const GoodsRow& r) { return r.goods.sl; }),
         C::number(QStringLiteral("库存"), &GoodsRow::stock),
         C::number(QStringLiteral("面积"), [](const GoodsRow& r) { return r.goods.mianji; })},
        this);
    // Keying rows by spid makes grid_->currentKey() return the goods number that modifyGoods and
    // deleteSelectedGoods act on.
    rows_->setKey([](const GoodsRow& r) { return r.goods.spid; });
    rows_->setRedWhen([](const GoodsRow& r) { return r.low; });
    grid_ = new CatalogueGrid(rows_, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setWheelMovesOneRow(true);
    // With ActionsContextMenu a right click shows the grid's actions; these are the only route to
    // deleteSelectedGoods and deleteAllGoods, since the 删除商品 button only tells the user to
    // right-click.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* deleteOne = new QAction(QStringLiteral("删除该商品"), grid_);
    deleteOne->setObjectName(QStringLiteral("deleteOneAction"));
    auto* deleteAll = new QAction(QStringLiteral("删除全部商品"), grid_);
    deleteAll->setObjectName(QStringLiteral("deleteAllAction"));
    checkAction_ = new QAction(QStringLiteral("数据排错"), grid_);
    checkAction_->setObjectName(QStringLiteral("checkAction"));
    grid_->addActions({deleteOne, deleteAll, checkAction_});
    connect(deleteOne, &QAction::triggered, this, &TFormshangpinshezhi::deleteSelectedGoods);
    connect(deleteAll, &QAction::triggered, this, &TFormshangpinshezhi::deleteAllGoods);
    // The consistency check is its own window; until it exists the command waits, disabled.
    checkAction_->setEnabled(navigator_ && navigator_->has(QStringLiteral("TFormpaicuo")));
    // The navigator is checked again here because it may be null even though the action is then
    // disabled.
    connect(checkAction_, &QAction::triggered, this, [this] {
        if (navigator_) navigator_->open(QStringLiteral("TFormpaicuo"), parentWidget());
    });
    layout->addWidget(grid_, 1);
    addHint(layout, this, QStringLiteral("红色显示的是库存数量低于提醒数量的实物商品。"),
            "stockHint");
    addCommandRow(layout, this,
                  {{{QStringLiteral("新增商品"), "addButton", [this] { addGoods(); }},
                    {QStringLiteral("修改商品"), "modifyButton", [this] { modifyGoods(); }},
                    {QStringLiteral("删除商品"), "deleteButton", [this] { deleteGoods(); }},
                    {QStringLiteral("倒出商品到EXCEL"), "exportButton", [this] { exportGoods(); }}},
                   QStringLiteral("关闭"),
                   CommandRowSpec::Close::Accept,
                   4});

    // reloadCategories blocks this signal while it refills the combo, so the goods load once per
    // refill rather than once per change.
    connect(category_, &QComboBox::currentIndexChanged, this, [this] { reloadGoods(); });
    connect(grid_, &CatalogueGrid::rowActivated, this, [this] { modifyGoods(); });
    // Fills the combo and, through it, loads the goods a first time.
    reloadCategories();
    resize(960, 600);
}

// An empty result means no item is selected (index -1); every action below treats that as "no
// category chosen".
QString TFormshangpinshezhi::chosenCategory() const {
    return category_->currentIndex() < 0 ? QString() : category_->currentText();
}

void TFormshangpinshezhi::reloadCategories() {
    // The current name is kept so a refill selects the same category again; if it is gone,
    // findText gives -1 and nothing is selected.
    const QString keep = chosenCategory();
    {
        // The blocker suppresses currentIndexChanged during clear, addItem and setCurrentIndex, so
        // the only goods reload is the explicit one after the block ends.
        const QSignalBlocker block(category_);
        category_->clear();
        try {
            for (const catalogue::Category& c : catalogue::categories(store::mainDb()))
                category_->addItem(c.name, c.physical);
        } catch (const DbError& e) {
            showWriteError(this, e);
        }
        category_->setCurrentIndex(category_->findText(keep));
    }
    reloadGoods();
}

void TFormshangpinshezhi::reloadGoods() {
    // rows stays empty when no category is chosen or a query throws, so the grid is cleared in
    // both cases.
    QList<GoodsRow> rows;
    const QString category = chosenCategory();
    if (!category.isEmpty()) {
        try {
            const QSqlDatabase db = store::mainDb();
            QHash<QString, stock::GoodsStock> stockOf;
            // Stock records are indexed by spid; a repeated spid replaces the earlier record.
            for (stock::GoodsStock& s : stock::goodsWithStock(db, category))
                stockOf.insert(s.spid, s);
            // The threshold is read once per reload and applied to every goods item.
            const int threshold = stock::lowStockThreshold(db);
            for (const catalogue::Goods& g : catalogue::goodsOfCategory(db, category)) {
                const auto s = stockOf.constFind(g.spid);
                const bool hasStock = s != stockOf.constEnd();
                // Stock text appears only for physical goods that have a stock record; the low
                // flag needs only a record and isLowStock against the threshold.
                rows.append({g, hasStock && g.physical ? s->stockText() : QString(),
                             hasStock && stock::isLowStock(*s, threshold)});
            }
        } catch (const DbError& e) {
            showWriteError(this, e);
        }
    }
    // setRows runs even after an error, replacing the grid with whatever was gathered.
    rows_->setRows(rows);
}

void TFormshangpinshezhi::addGoods() {
    if (chosenCategory().isEmpty()) {
        info(this, QStringLiteral("请先选择商品类别，在点“添加商品”！."));
        return;
    }
    // The add dialog receives the category name and its physical flag from the combo item's data.
    TFormshangpinxinzeng dialog(chosenCategory(), category_->currentData().toBool(), this);
    dialog.exec();
    // The add dialog saves items one after another and is closed with Reject, so the grid is
    // reloaded whatever exec returns.
    reloadGoods();
}

void TFormshangpinshezhi::modifyGoods() {
    if (chosenCategory().isEmpty()) {
        info(this, QStringLiteral("请先选择商品类别！."));
        return;
    }
    const QString spid = grid_->currentKey();
    // Without a current row the key is empty and nothing opens.
    if (spid.isEmpty()) return;
    TFormshangpinxinzeng dialog(spid, this);
    dialog.exec();
    reloadGoods();
}

void TFormshangpinshezhi::deleteGoods() {
    info(this, QStringLiteral("请在上边表格里按鼠标右键"));
}

void TFormshangpinshezhi::deleteSelectedGoods() {
    const QString spid = grid_->currentKey();
    if (spid.isEmpty()) return;
    // After confirmation the grid reloads even if the delete failed, so it shows what the store
    // actually holds.
    if (!ask(this, QStringLiteral("真的想删除该商品吗？"))) return;
    try {
        catalogue::deleteGoods(store::mainDb(), spid);
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    reloadGoods();
}

void TFormshangpinshezhi::deleteAllGoods() {
    if (chosenCategory().isEmpty()) return;
    if (!ask(this, QStringLiteral("真的想删除该分类下的所有商品吗？删除后将不能恢复。"))) return;
    try {
        // Removes every goods item of the chosen category in one call.
        catalogue::deleteGoodsOfCategory(store::mainDb(), chosenCategory());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    reloadGoods();
}

void TFormshangpinshezhi::exportGoods() {
    // allowed checks the e6 right and returns false when it is missing; the export then stops.
    if (!allowed(this, QStringLiteral("e6"),
                 QStringLiteral("您没有\"倒出数据到EXCEL\"的权限，请与管理员联系！")))
        return;
    if (!ask(this, QStringLiteral("是否确认将当前数据倒出到EXCEL文件和HML文件?"),
             QStringLiteral("程序提示")))
        return;
    // The dialog would ask only about the name chosen, which may not be written
    // ("商品.xls" gives 商品.xlsx and 商品.html); exportTo asks about both files.
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("倒出商品"), QString(),
                                     QStringLiteral("Excel files (*.xlsx);;Html files (*.html)"),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    exportTo(path);
}

void TFormshangpinshezhi::exportTo(const QString& chosenPath) {
    QStringList existing;
    // goodsExportFiles gives every file an export to this path writes; only those that already
    // exist as regular files are listed.
    for (const QString& file : catalogue::goodsExportFiles(chosenPath))
        if (QFileInfo(file).isFile()) existing << QDir::toNativeSeparators(file);
    // One question covers all existing files; a No answer writes nothing.
    if (!existing.isEmpty() &&
        !ask(this, QStringLiteral("下列文件已经存在，是否覆盖？\n") + existing.join(u'\n'),
             QStringLiteral("程序提示")))
        return;
    QStringList written;
    Status s = Status::success();
    try {
        // A refused write throws DbError, while other failures come back as a false Status;
        // written collects the paths actually produced.
        s = catalogue::exportGoods(store::mainDb(), chosenPath, &written);
    } catch (const DbError& e) {
        showWriteError(this, e);
        // The return skips the success message after a store error.
        return;
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    // Lists each written file, one per line.
    info(this, QStringLiteral("商品已经倒出到：\n") + written.join(u'\n'));
}

}  // namespace studio::ui
