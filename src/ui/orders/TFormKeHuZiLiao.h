#pragma once

#include "core/orders/CustomerDetail.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace studio::ui {

class OrderDateEdit;

// "客户详细资料" after a booking: the couple's telephones, addresses, birthday and
// where they come from. A card that booked before and finished brings its earlier
// data. A booking that reached the VIP threshold makes the card a member when the
// details are saved. Closing asks whether to print the booking form.
class TFormKeHuZiLiao : public QDialog {
    Q_OBJECT
public:
    TFormKeHuZiLiao(qint64 kehuid, bool vipUpgrade, QWidget* parent = nullptr);

    bool fromEarlierOrder() const { return fromEarlier_; }

public Q_SLOTS:
    void save();
    // Esc, the close box and "关 闭" ask first when typed details are not saved.
    void reject() override;

protected:
    // Every way out (save, "关 闭", the window's own close) ends here.
    void done(int result) override;

private:
    void load();
    orders::CoupleData fields() const;
    QStringList typed() const;

    qint64 kehuid_;
    std::optional<qint64> version_;  // the order as read
    bool vipUpgrade_;
    bool fromEarlier_ = false;
    bool closing_ = false;
    QStringList loaded_;  // the details as shown when the window opened
    QLineEdit *name_, *tel_, *addr_, *npostb_, *nwork_;
    QLineEdit *namev_, *vaddr_, *vwork_, *vtel_, *vpostb_;
    OrderDateEdit *jiehundate_, *vbir_;
    QComboBox* keyuandi_;
};

}  // namespace studio::ui
