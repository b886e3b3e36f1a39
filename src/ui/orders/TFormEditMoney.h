#pragma once

#include "core/orders/Payments.h"
#include "ui/models/OrderColumns.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace studio::ui {

// "修改收款": corrects a stage amount of an order that was typed wrong. Each of
// the four amounts (预约收款, 套系补款, 选片收款, 取件收款) is unlocked with its
// "修改" box; its "保存" stores the order and moves the matching payment row by
// the same difference, in one transaction.
class TFormEditMoney : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditMoney(QWidget* parent = nullptr);

    QListWidget* orderList() const { return orders_; }
    QLineEdit* amountField(orders::StageAmount stage) const { return amounts_[int(stage)].field; }
    QCheckBox* unlockBox(orders::StageAmount stage) const { return amounts_[int(stage)].unlock; }
    QPushButton* saveButton(orders::StageAmount stage) const { return amounts_[int(stage)].save; }

public Q_SLOTS:
    void showOrder();
    void saveAmount(orders::StageAmount stage);

private:
    struct Amount {
        QLineEdit* field = nullptr;
        QCheckBox* unlock = nullptr;
        QPushButton* save = nullptr;
    };

    qint64 chosenOrder() const;
    std::optional<qint64> version_;  // the shown order as read

    QListWidget* orders_;
    QHash<QString, QLineEdit*> fields_;
    std::array<Amount, 4> amounts_{};
    models::PaymentModel* supplements_;
    models::PaymentModel* payments_;
};

}  // namespace studio::ui
