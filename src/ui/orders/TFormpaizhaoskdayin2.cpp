/*
 * Builds the data for the package supplementary-payment receipt and shows it in a modal print
 * preview. preview loads the layout named by kTemplate from the data folder. If the layout fails
 * to load, it warns the operator and returns false. Otherwise it constructs the preview, whose
 * base class is handed the result of receiptData. A DbError raised while that data is read is
 * caught in preview and also reported as a failure.
 */
#include "ui/orders/TFormpaizhaoskdayin2.h"

#include "core/common/Money.h"
#include "core/orders/StageOrder.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

namespace studio::ui {

namespace {
const QString kTemplate = QStringLiteral("套系补款");
const QString kChange = QStringLiteral("更换套系补款");
}  // namespace

TFormpaizhaoskdayin2::TFormpaizhaoskdayin2(const reports::ReportTemplate& layout, qint64 kehuid,
                                           const QString& amount, const QString& title,
                                           const QString& employee, QWidget* parent)
    : ReportPreview(QStringLiteral("套系补款打印"), layout,
                    receiptData(kehuid, amount, title, employee), parent) {
    setObjectName(QStringLiteral("TFormpaizhaoskdayin2"));
}

reports::ReportData TFormpaizhaoskdayin2::receiptData(qint64 kehuid, const QString& amount,
                                                      const QString& title,
                                                      const QString& employee) {
    // Company values form the base of the data, and the order, the copies and the text fields are
    // added on top of them.
    reports::ReportData data = reports::companyValues(store::settingsDb());
    // Reads the order row for kehuid as the "dingdan" data set. A database failure throws DbError
    // out of receiptData.
    data.setDataSet(QStringLiteral("dingdan"), reports::ReportDataSet::fromQuery(
                                                   orders::selectOrder(store::mainDb(), kehuid)));
    // Three rows, one for each copy named in the header: 存根, 财务 and 顾客.
    data.setDataSet(
        QStringLiteral("copies"),
        reports::ReportDataSet::fromRows(
            {QStringLiteral("copy")},
            {{QStringLiteral("存根")}, {QStringLiteral("财务")}, {QStringLiteral("顾客")}}));
    // An empty title falls back to the same text that kTemplate names.
    data.setText(QStringLiteral("xiangmu"), title.isEmpty() ? QStringLiteral("套系补款") : title);
    // The amount is parsed and formatted again, so the receipt shows it in Money's own format
    // rather than as typed.
    data.setText(QStringLiteral("jine"), Money::parse(amount).toString());
    // The employee is printed only when the title is exactly kChange. Any other title leaves
    // "menshi" empty, even if an employee was passed.
    data.setText(QStringLiteral("menshi"), title == kChange ? employee : QString());
    return data;
}

bool TFormpaizhaoskdayin2::preview(QWidget* parent, qint64 kehuid, const QString& amount,
                                   const QString& title, const QString& employee) {
    const reports::ReportTemplate layout =
        reports::ReportTemplate::load(store::dataFolder(), kTemplate);
    // The layout is checked before any database access, so a missing template never touches the
    // order.
    if (!layout.ok()) {
        warn(parent, layout.status().message(), QStringLiteral("错误"));
        return false;
    }
    try {
        // receiptData runs inside the base-class initializer, so a DbError from it leaves the
        // constructor and is caught below.
        TFormpaizhaoskdayin2 receipt(layout, kehuid, amount, title, employee, parent);
        receipt.exec();
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
        return false;
    }
    return true;
}

}  // namespace studio::ui
