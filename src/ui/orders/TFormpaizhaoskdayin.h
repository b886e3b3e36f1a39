#pragma once

#include "core/reports/ReportData.h"
#include "core/reports/ReportTemplate.h"
#include "ui/widgets/ReportPreview.h"

namespace studio::ui {

// The one-page receipt with a fixed layout, for the payments that have no
// template of their own (selection, goods supplements and refunds, the pickup
// remainder, reprints). The caller sets the title, the item and the caption of
// the employee.
class TFormpaizhaoskdayin : public ReportPreview {
    Q_OBJECT
public:
    struct Receipt {
        QString title;            // heading
        QString item;             // what was paid for
        QString card;             // 会员卡号
        QString customer;         // groom and bride
        QString amount;           // "0.00"
        QString date;             // 交款日期
        QString kehuid;           // 客户编号
        QString employeeCaption;  // e.g. "门　市："
        QString employee;
    };

    TFormpaizhaoskdayin(const Receipt& receipt, QWidget* parent = nullptr);

    // A receipt for a payment of an order: card and names from the order. Throws DbError.
    static Receipt forOrder(qint64 kehuid, const QString& item, const QString& amount,
                            const QString& date, const QString& employeeCaption,
                            const QString& employee);
    static reports::ReportTemplate layout();
    static reports::ReportData receiptData(const Receipt& receipt);
    // Shows the receipt modally; an unreadable order is told to the operator.
    static void preview(QWidget* parent, qint64 kehuid, const QString& item, const QString& amount,
                        const QString& date, const QString& employeeCaption,
                        const QString& employee);
};

}  // namespace studio::ui
