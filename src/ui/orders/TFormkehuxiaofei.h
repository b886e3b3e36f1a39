#pragma once

#include <QDialog>

class QLabel;
class QTableView;

namespace studio::ui {

// "客户消费明细": what one card has paid, the goods it bought on top of its
// packages, and its orders.
class TFormkehuxiaofei : public QDialog {
    Q_OBJECT
public:
    explicit TFormkehuxiaofei(const QString& card, QWidget* parent = nullptr);

    QTableView* payments() const { return payments_; }
    QTableView* goods() const { return goods_; }
    QTableView* orders() const { return orders_; }

private:
    QTableView* payments_;
    QTableView* goods_;
    QTableView* orders_;
};

}  // namespace studio::ui
