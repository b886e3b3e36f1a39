#pragma once

#include "core/customers/VipSettings.h"

#include <QDialog>

class QLineEdit;

namespace studio::ui {

// "升级为贵宾所消费的金额": the VIP conditions — the receivable at which a booking
// makes the couple a VIP, and the yuan of payments per point. "保 存" stores both
// and closes.
class TFormmbmoney : public QDialog {
    Q_OBJECT
public:
    explicit TFormmbmoney(QWidget* parent = nullptr);

    QLineEdit* thresholdBox() const { return mbmoney_; }
    QLineEdit* pointsBox() const { return jifen_; }

public Q_SLOTS:
    void save();
    // Esc, the close box and "关 闭" ask first when something typed is not saved.
    void reject() override;

private:
    customers::VipSettings typed() const;

    QLineEdit* mbmoney_;
    QLineEdit* jifen_;
    customers::VipSettings read_;
};

}  // namespace studio::ui
