#pragma once

#include "core/customers/VipMembers.h"
#include "ui/models/RowModel.h"

#include <QDialog>

class QDateEdit;

namespace studio::ui {

class ListView;

// "推 荐 人 业 绩 统 计": the referrers of a period by the package value of the
// orders they brought, highest first; double-clicking one lists all its orders.
class TFormtuijianrenguanli : public QDialog {
    Q_OBJECT
public:
    explicit TFormtuijianrenguanli(QWidget* parent = nullptr);

    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }
    ListView* totalsList() const { return totalsList_; }
    const QList<customers::ReferrerTotal>& totals() const { return totals_->rows(); }
    const QList<customers::ReferredOrder>& orders() const { return orders_->rows(); }

public Q_SLOTS:
    void count();  // "开始统计"
    void showOrders(int row);

private:
    QDateEdit* from_;
    QDateEdit* to_;
    models::RowModel<customers::ReferrerTotal>* totals_;
    models::RowModel<customers::ReferredOrder>* orders_;
    ListView* totalsList_;
};

}  // namespace studio::ui
