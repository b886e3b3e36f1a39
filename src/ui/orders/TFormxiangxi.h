#pragma once

#include <QDialog>

class QLineEdit;

namespace studio::ui {

// "客户详细资料" as the stage windows show it: the couple of an order, read only,
// and "消费记录" for everything the card has spent.
class TFormxiangxi : public QDialog {
    Q_OBJECT
public:
    explicit TFormxiangxi(qint64 kehuid, QWidget* parent = nullptr);

    const QString& card() const { return card_; }

public Q_SLOTS:
    void showConsumption();  // "消费记录"

private:
    qint64 kehuid_;
    QString card_;
};

}  // namespace studio::ui
