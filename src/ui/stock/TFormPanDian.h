#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace studio::ui {

class StockGoodsList;

// "商品入库": physical goods taken into stock. A double click on a goods row
// chooses it; "保 存" adds the typed whole quantity to its received quantity (a
// negative one corrects it) and shows the new stock figure.
class TFormPanDian : public QDialog {
    Q_OBJECT
public:
    explicit TFormPanDian(QWidget* parent = nullptr);

    StockGoodsList* goodsList() const { return goods_; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* quantityBox() const { return quantity_; }
    QLabel* outcomeLine() const { return outcome_; }
    QString chosenGoods() const { return spid_; }

public Q_SLOTS:
    void save();  // "保 存"

private:
    StockGoodsList* goods_;
    QLineEdit* name_;
    QLineEdit* quantity_;
    QLabel* outcome_;
    QString spid_;
};

}  // namespace studio::ui
