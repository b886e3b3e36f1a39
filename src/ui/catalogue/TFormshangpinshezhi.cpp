#include "ui/catalogue/TFormshangpinshezhi.h"

#include "ui/widgets/NamedButton.h"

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

    grid_ =
        new CatalogueGrid({QStringLiteral("商品编号"), QStringLiteral("商品名称"),
                           QStringLiteral("单位"), QStringLiteral("进价"), QStringLiteral("卖价"),
                           QStringLiteral("商品分类"), QStringLiteral("商品属性"),
                           QStringLiteral("数量"), QStringLiteral("库存"), QStringLiteral("面积")},
                          this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setWheelMovesOneRow(true);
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
    connect(checkAction_, &QAction::triggered, this, [this] {
        if (navigator_) navigator_->open(QStringLiteral("TFormpaicuo"), parentWidget());
    });
    layout->addWidget(grid_, 1);
    auto* hint = new QLabel(QStringLiteral("红色显示的是库存数量低于提醒数量的实物商品。"), this);
    hint->setObjectName(QStringLiteral("stockHint"));
    hint->setStyleSheet(QStringLiteral("color: #a03040;"));
    layout->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    const struct {
        const char16_t* caption;
        const char* name;
        void (TFormshangpinshezhi::*slot)();
    } commands[] = {{u"新增商品", "addButton", &TFormshangpinshezhi::addGoods},
                    {u"修改商品", "modifyButton", &TFormshangpinshezhi::modifyGoods},
                    {u"删除商品", "deleteButton", &TFormshangpinshezhi::deleteGoods},
                    {u"倒出商品到EXCEL", "exportButton", &TFormshangpinshezhi::exportGoods}};
    for (const auto& c : commands) {
        auto* b = namedButton(this, QString::fromUtf16(c.caption), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* closeButton = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    connect(category_, &QComboBox::currentIndexChanged, this, [this] { reloadGoods(); });
    connect(grid_, &CatalogueGrid::rowActivated, this, [this] { modifyGoods(); });
    reloadCategories();
    resize(960, 600);
}

QString TFormshangpinshezhi::chosenCategory() const {
    return category_->currentIndex() < 0 ? QString() : category_->currentText();
}

void TFormshangpinshezhi::reloadCategories() {
    const QString keep = chosenCategory();
    {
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
    std::vector<QStringList> rows;
    QStringList keys;
    std::vector<bool> low;
    const QString category = chosenCategory();
    if (!category.isEmpty()) {
        try {
            const QSqlDatabase db = store::mainDb();
            QHash<QString, stock::GoodsStock> stockOf;
            for (stock::GoodsStock& s : stock::goodsWithStock(db, category))
                stockOf.insert(s.spid, s);
            const int threshold = stock::lowStockThreshold(db);
            for (const catalogue::Goods& g : catalogue::goodsOfCategory(db, category)) {
                const auto s = stockOf.constFind(g.spid);
                const bool hasStock = s != stockOf.constEnd();
                rows.push_back({g.spid, g.spname, g.spdanwei, g.spjiaga1, g.spjiage2, g.splb,
                                catalogue::kindText(g.physical), g.sl,
                                hasStock && g.physical ? s->stockText() : QString(), g.mianji});
                keys << g.spid;
                low.push_back(hasStock && stock::isLowStock(*s, threshold));
            }
        } catch (const DbError& e) {
            showWriteError(this, e);
        }
    }
    grid_->setRows(rows, keys);
    for (int r = 0; r < int(low.size()); ++r)
        if (low[r]) grid_->setRowColour(r, QColor(Qt::red));
}

void TFormshangpinshezhi::addGoods() {
    if (chosenCategory().isEmpty()) {
        info(this, QStringLiteral("请先选择商品类别，在点“添加商品”！."));
        return;
    }
    TFormshangpinxinzeng dialog(chosenCategory(), category_->currentData().toBool(), this);
    dialog.exec();
    reloadGoods();
}

void TFormshangpinshezhi::modifyGoods() {
    if (chosenCategory().isEmpty()) {
        info(this, QStringLiteral("请先选择商品类别！."));
        return;
    }
    const QString spid = grid_->currentKey();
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
        catalogue::deleteGoodsOfCategory(store::mainDb(), chosenCategory());
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    reloadGoods();
}

void TFormshangpinshezhi::exportGoods() {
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
    if (path.isEmpty()) return;
    exportTo(path);
}

void TFormshangpinshezhi::exportTo(const QString& chosenPath) {
    QStringList existing;
    for (const QString& file : catalogue::goodsExportFiles(chosenPath))
        if (QFileInfo(file).isFile()) existing << QDir::toNativeSeparators(file);
    if (!existing.isEmpty() &&
        !ask(this, QStringLiteral("下列文件已经存在，是否覆盖？\n") + existing.join(u'\n'),
             QStringLiteral("程序提示")))
        return;
    QStringList written;
    Status s = Status::success();
    try {
        s = catalogue::exportGoods(store::mainDb(), chosenPath, &written);
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    info(this, QStringLiteral("商品已经倒出到：\n") + written.join(u'\n'));
}

}  // namespace studio::ui
