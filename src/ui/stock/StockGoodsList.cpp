/*
 * Shows the physical goods of a chosen category with their stock, as a widget the stock dialogs
 * embed. The constructor builds the category combo and the list, then reloadCategories fills the
 * combo and, through reload, the list. reload reads the goods and the low-stock threshold from one
 * connection, and the row model's red predicate uses that threshold. A change of category triggers
 * reload, and activating a row emits goodsActivated with that row's goods.
 */
#include "ui/stock/StockGoodsList.h"

#include "core/catalogue/Categories.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace studio::ui {

StockGoodsList::StockGoodsList(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("请选择实物商品类别："), this);
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("categoryBox"));
    category_->setMinimumWidth(200);
    caption->setBuddy(category_);
    layout->addWidget(caption);
    layout->addWidget(category_);

    using C = models::Columns<stock::GoodsStock>;
    rows_ = new models::RowModel<stock::GoodsStock>(
        {C::text(QStringLiteral("编号"), &stock::GoodsStock::spid),
         C::text(QStringLiteral("商品名称"), &stock::GoodsStock::spname),
         C::money(QStringLiteral("销售价"), &stock::GoodsStock::spjiage2),
         C::number(QStringLiteral("库存"),
                   [](const stock::GoodsStock& g) { return g.stockText(); })},
        this);
    // Keying rows by goods id lets reload find the selected goods again after the rows are
    // replaced.
    rows_->setKey([](const stock::GoodsStock& g) { return g.spid; });
    // The predicate reads threshold_ each time a row is judged, so it uses the value stored by the
    // latest reload.
    rows_->setRedWhen(
        [this](const stock::GoodsStock& g) { return stock::isLowStock(g, threshold_); });
    view_ = new ListView(rows_, QStringLiteral("DBGrid1"), this);
    // Column 1 holds the goods name, which takes the spare width.
    view_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(view_, 1);
    connect(view_, &ListView::rowActivated, this,
            [this](int row) { Q_EMIT goodsActivated(rows_->rowAt(row)); });
    connect(category_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    reloadCategories();
}

void StockGoodsList::reloadCategories() {
    const QString keep = category_->currentText();
    {
        // Blocking signals stops clear and each addItem from firing currentIndexChanged and with
        // it a reload; reload runs exactly once, below.
        const QSignalBlocker block(category_);
        category_->clear();
        try {
            for (const catalogue::Category& c : catalogue::categories(store::mainDb()))
                if (c.physical) category_->addItem(c.name);
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
        // findText gives -1 when the kept name is no longer listed, and qMax turns that into the
        // first item; with no items the combo has no current item and reload shows an empty list.
        category_->setCurrentIndex(qMax(0, category_->findText(keep)));
    }
    reload();
}

void StockGoodsList::reload() {
    // The id of the selected row is saved before the rows are replaced, so the same goods can be
    // selected again; an empty key means no row was selected.
    const QString keep =
        view_->currentRowIndex() >= 0 ? rows_->key(view_->currentRowIndex()) : QString();
    std::vector<stock::GoodsStock> goods;
    if (category_->currentIndex() >= 0) {
        try {
            const QSqlDatabase db = store::mainDb();
            goods = stock::goodsWithStock(db, category_->currentText(), true);
            threshold_ = stock::lowStockThreshold(db);
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
    }
    // If the goods read throws, goods is still empty, so the list is cleared and shows nothing
    // old.
    rows_->setRows(goods);
    if (!keep.isEmpty()) view_->selectRowIndex(rows_->rowOfKey(keep));
}

}  // namespace studio::ui
