/*
 * A two-tab catalogue: page 0 lists service goods and page 1 physical goods, each with a category
 * box, a consume-or-gift choice and a read-only goods table. Switching tabs or reload() rebuilds
 * the page's categories, keeping the chosen one when it still exists, then its goods.
 * Double-clicking a row emits goodsChosen with the row's number from column 0 and the page's
 * target. On the physical page, goods with low stock are shown in red.
 */
#include "ui/widgets/GoodsLineEditorCatalogue.h"

#include "core/orders/GoodsLinesStore.h"
#include "core/stock/Stock.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

GoodsCataloguePanel::GoodsCataloguePanel(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("goodsCatalogue"));
    addTab(buildPage(0, false), QStringLiteral("加工、服务类商品"));
    addTab(buildPage(1, true), QStringLiteral("实物商品"));
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // currentChanged can pass -1 when no tab is current; that is ignored.
        if (index >= 0) reloadPage(index);
    });
}

QWidget* GoodsCataloguePanel::buildPage(int index, bool physical) {
    Page& page = pages_[index];
    // The flag chooses which categories and goods are queried and whether stock is checked.
    page.physical = physical;
    const QString prefix = physical ? QStringLiteral("physical") : QStringLiteral("service");
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* categoryRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("商品类别："), widget);
    page.category = new QComboBox(widget);
    page.category->setObjectName(prefix + QStringLiteral("Category"));
    caption->setBuddy(page.category);
    categoryRow->addWidget(caption);
    categoryRow->addWidget(page.category, 1);
    layout->addLayout(categoryRow);

    auto* choice = new QHBoxLayout;
    page.consume = new QRadioButton(QStringLiteral("增加商品到消费"), widget);
    page.gift = new QRadioButton(QStringLiteral("增加商品到赠送"), widget);
    page.consume->setObjectName(prefix + QStringLiteral("Consume"));
    page.gift->setObjectName(prefix + QStringLiteral("Gift"));
    // The group keeps the two choices exclusive; consumption is the default.
    auto* group = new QButtonGroup(widget);
    group->addButton(page.consume);
    group->addButton(page.gift);
    page.consume->setChecked(true);
    choice->addWidget(page.consume);
    choice->addWidget(page.gift);
    choice->addStretch();
    layout->addLayout(choice);

    page.goods = new QTableWidget(0, 4, widget);
    page.goods->setObjectName(prefix + QStringLiteral("Goods"));
    page.goods->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("商品名称"),
                                           QStringLiteral("销售价"), QStringLiteral("库存")});
    // Rows are picked whole and never edited in place.
    page.goods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.goods->setSelectionBehavior(QAbstractItemView::SelectRows);
    page.goods->setSelectionMode(QAbstractItemView::SingleSelection);
    page.goods->verticalHeader()->hide();
    page.goods->verticalHeader()->setDefaultSectionSize(22);
    page.goods->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    page.goods->setColumnWidth(0, 52);
    page.goods->setColumnWidth(2, 62);
    page.goods->setColumnWidth(3, 44);
    const QString hint = QStringLiteral("提示：双击商品就会添加到商品赠送和增加商品表里");
    page.goods->setToolTip(hint);
    layout->addWidget(page.goods, 1);
    auto* hintLabel = new QLabel(hint, widget);
    hintLabel->setWordWrap(true);
    hintLabel->setStyleSheet(QStringLiteral("color: #1f4e9a;"));
    layout->addWidget(hintLabel);

    // activated fires only on the operator's choice; reloadPage reloads the goods itself after
    // setting the index.
    connect(page.category, &QComboBox::activated, this, [this, index] { reloadGoods(index); });
    connect(page.goods, &QTableWidget::cellDoubleClicked, this, [this, index](int row, int) {
        // Column 0 holds the goods number; a row without an item emits nothing.
        const QTableWidgetItem* item = pages_[index].goods->item(row, 0);
        if (item) emit goodsChosen(item->text(), target(index));
    });
    return widget;
}

void GoodsCataloguePanel::preset(orders::AddTarget target) {
    for (Page& page : pages_) {
        // Both pages get the same choice.
        page.consume->setChecked(target == orders::AddTarget::Consumption);
        page.gift->setChecked(target == orders::AddTarget::Gift);
    }
}

void GoodsCataloguePanel::setGiftChoiceShown(bool shown) {
    for (Page& page : pages_) {
        // Hidden buttons keep their check state, so target() still reports it.
        page.consume->setVisible(shown);
        page.gift->setVisible(shown);
    }
}

orders::AddTarget GoodsCataloguePanel::target(int page) const {
    return pages_[page].gift->isChecked() ? orders::AddTarget::Gift
                                          : orders::AddTarget::Consumption;
}

void GoodsCataloguePanel::reload() {
    reloadPage(currentIndex());
}

void GoodsCataloguePanel::reloadPage(int index) {
    Page& page = pages_[index];
    const QString chosen = page.category->currentText();
    page.category->clear();
    try {
        page.category->addItems(orders::goodsCategoryNames(store::mainDb(), page.physical));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // The earlier category is kept by its text if still listed, else the first one, else none.
    // After a DbError the box stays empty.
    const int keep = page.category->findText(chosen);
    page.category->setCurrentIndex(keep >= 0 ? keep : (page.category->count() > 0 ? 0 : -1));
    reloadGoods(index);
}

void GoodsCataloguePanel::reloadGoods(int index) {
    Page& page = pages_[index];
    // Emptied first, so an empty category or a failed query leaves an empty table.
    page.goods->setRowCount(0);
    const QString category = page.category->currentText();
    if (category.isEmpty()) return;
    try {
        const QSqlDatabase db = store::mainDb();
        const auto goods = stock::goodsWithStock(db, category, page.physical);
        // The threshold is queried only for physical goods.
        const int threshold = page.physical ? stock::lowStockThreshold(db) : 0;
        page.goods->setRowCount(int(goods.size()));
        for (int row = 0; row < int(goods.size()); ++row) {
            const stock::GoodsStock& g = goods[row];
            const QStringList texts{g.spid, g.spname, g.spjiage2, g.stockText()};
            const bool low = page.physical && stock::isLowStock(g, threshold);
            for (int col = 0; col < texts.size(); ++col) {
                auto* item = new QTableWidgetItem(texts[col]);
                if (low) item->setForeground(Qt::red);
                // Price and stock columns are right-aligned.
                if (col >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                page.goods->setItem(row, col, item);
            }
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

}  // namespace studio::ui
