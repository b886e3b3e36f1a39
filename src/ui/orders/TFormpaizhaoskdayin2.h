#pragma once

#include "core/reports/ReportData.h"
#include "ui/widgets/ReportPreview.h"

namespace studio::ui {

// "套系补款打印": the package payment receipt in three copies (存根, 财务, 顾客)
// from the template 打印报表/套系补款.htm. For a package change (title
// "更换套系补款") the employee credited is printed under "门市人员".
class TFormpaizhaoskdayin2 : public ReportPreview {
    Q_OBJECT
public:
    TFormpaizhaoskdayin2(const reports::ReportTemplate& layout, qint64 kehuid,
                         const QString& amount, const QString& title, const QString& employee,
                         QWidget* parent = nullptr);

    // What the receipt is filled from. Throws DbError.
    static reports::ReportData receiptData(qint64 kehuid, const QString& amount,
                                           const QString& title, const QString& employee);
    // Loads the template and shows the preview modally; a missing template or an
    // unreadable order is told to the operator. Returns whether it was shown.
    static bool preview(QWidget* parent, qint64 kehuid, const QString& amount, const QString& title,
                        const QString& employee = QString());
};

}  // namespace studio::ui
