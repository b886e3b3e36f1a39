#pragma once

#include <QDialog>

class QLineEdit;
class QTabWidget;

namespace studio::ui {

class StockGoodsList;

// "库存提醒与报警设置": the physical goods of a category with the ones below the
// low-stock threshold in red, and the threshold itself.
class TFormkcBaoJing : public QDialog {
    Q_OBJECT
public:
    explicit TFormkcBaoJing(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    StockGoodsList* goodsList() const { return goods_; }
    QLineEdit* thresholdBox() const { return threshold_; }

public Q_SLOTS:
    void saveThreshold();  // "保 存"

private:
    void showThreshold();

    QTabWidget* tabs_;
    StockGoodsList* goods_;
    QLineEdit* threshold_;
};

}  // namespace studio::ui
