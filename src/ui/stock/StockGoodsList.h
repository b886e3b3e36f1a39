#pragma once

#include "core/stock/Stock.h"
#include "ui/models/RowModel.h"

#include <QWidget>

class QComboBox;

namespace studio::ui {

class ListView;

// "请选择实物商品类别：" and the physical goods of the chosen category with their
// stock figure ("编号", "商品名称", "销售价", "库存"), rows below the low-stock
// threshold in red. One query fills the list, figures included.
class StockGoodsList : public QWidget {
    Q_OBJECT
public:
    explicit StockGoodsList(QWidget* parent);

    QComboBox* categoryBox() const { return category_; }
    ListView* view() const { return view_; }
    const QList<stock::GoodsStock>& goods() const { return rows_->rows(); }
    int threshold() const { return threshold_; }

    // Reads the categories anew (keeping the chosen one) and the list.
    void reloadCategories();
    // Reads the list of the chosen category anew, keeping the chosen row.
    void reload();

Q_SIGNALS:
    void goodsActivated(const stock::GoodsStock& goods);

private:
    QComboBox* category_;
    models::RowModel<stock::GoodsStock>* rows_;
    ListView* view_;
    int threshold_ = 0;
};

}  // namespace studio::ui
