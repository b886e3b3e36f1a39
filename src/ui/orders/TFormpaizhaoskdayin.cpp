/*
 * Builds the fixed-layout receipt preview. forOrder reads the order's card and names from the main
 * database and adds the caller's item, amount, date and employee. receiptData turns that Receipt
 * into report values laid on top of the company values from the settings database. layout supplies
 * HTML whose {{name}} placeholders match those values, and preview builds the receipt and runs it
 * modally.
 */
#include "ui/orders/TFormpaizhaoskdayin.h"

#include "core/common/Money.h"
#include "core/orders/Payments.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

namespace studio::ui {

TFormpaizhaoskdayin::TFormpaizhaoskdayin(const Receipt& receipt, QWidget* parent)
    : ReportPreview(receipt.title, layout(), receiptData(receipt), parent) {
    setObjectName(QStringLiteral("TFormpaizhaoskdayin"));
}

TFormpaizhaoskdayin::Receipt TFormpaizhaoskdayin::forOrder(qint64 kehuid, const QString& item,
                                                           const QString& amount,
                                                           const QString& date,
                                                           const QString& employeeCaption,
                                                           const QString& employee) {
    const orders::PaymentOrder o = orders::paymentOrder(store::mainDb(), kehuid);
    Receipt r;
    r.title = QStringLiteral("收 款 凭 证");
    r.item = item;
    r.card = o.member;
    // Groom and bride are joined by a full-width space; an empty namev still leaves that space at
    // the end.
    r.customer = QStringList{o.name, o.namev}.join(QStringLiteral("　"));
    // The amount goes through Money, so the receipt shows Money's text form, not the text exactly
    // as passed.
    r.amount = Money::parse(amount).toString();
    r.date = date;
    r.kehuid = QString::number(kehuid);
    r.employeeCaption = employeeCaption;
    r.employee = employee;
    return r;
}

// {{gsname}} is not among the Receipt fields; it gets a value only if companyValues supplies one.
reports::ReportTemplate TFormpaizhaoskdayin::layout() {
    return reports::ReportTemplate::fromText(QStringLiteral("收款凭证"),
                                             QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<meta name="page-size" content="receipt">
<meta name="page-margins" content="10">
<style>
  h2 { text-align: center; font-size: 16pt; margin: 0 0 4px 0; }
  p.item { text-align: center; margin: 0 0 10px 0; }
  table.r { width: 100%; border-collapse: collapse; }
  table.r td { padding: 5px; font-size: 11pt; }
  td.cap { width: 18%; text-align: right; }
  td.val { width: 32%; border-bottom: 1px solid #000000; }
</style></head>
<body>
<h2>{{title}}</h2>
<p class="item">收款项目：{{item}}</p>
<table class="r" width="100%" cellspacing="0" cellpadding="5">
<tr><td class="cap">会员卡号：</td><td class="val">{{card}}</td>
    <td class="cap">客户编号：</td><td class="val">{{kehuid}}</td></tr>
<tr><td class="cap">顾客姓名：</td><td class="val" colspan="3">{{customer}}</td></tr>
<tr><td class="cap">收款金额：</td><td class="val">{{amount}}</td>
    <td class="cap">交款日期：</td><td class="val">{{date}}</td></tr>
<tr><td class="cap">{{employeeCaption}}</td><td class="val">{{employee}}</td>
    <td class="cap"></td><td>{{gsname}}</td></tr>
<tr><td colspan="2">收银签字：_________</td><td colspan="2">客户签字：_________</td></tr>
</table>
</body></html>
)"));
}

reports::ReportData TFormpaizhaoskdayin::receiptData(const Receipt& r) {
    reports::ReportData data = reports::companyValues(store::settingsDb());
    const std::pair<const char*, QString> texts[] = {
        {"title", r.title},      {"item", r.item},
        {"card", r.card},        {"customer", r.customer},
        {"amount", r.amount},    {"date", r.date},
        {"kehuid", r.kehuid},    {"employeeCaption", r.employeeCaption},
        {"employee", r.employee}};
    // The receipt texts are set after the company values are loaded, under the same names as the
    // template placeholders.
    for (const auto& [name, value] : texts) data.setText(QString::fromLatin1(name), value);
    return data;
}

void TFormpaizhaoskdayin::preview(QWidget* parent, qint64 kehuid, const QString& item,
                                  const QString& amount, const QString& date,
                                  const QString& employeeCaption, const QString& employee) {
    try {
        // The receipt lives on the stack: exec() blocks until it is closed, and it is destroyed on
        // return. A DbError from reading the order or the company values becomes a warning on
        // parent, and nothing is shown.
        TFormpaizhaoskdayin receipt(forOrder(kehuid, item, amount, date, employeeCaption, employee),
                                    parent);
        receipt.exec();
    } catch (const DbError& e) {
        warn(parent, e.userMessage());
    }
}

}  // namespace studio::ui
