/*
 * Lists the postal addresses of orders booked between two dates. query runs a Booked-stage search
 * into the shared OrderResult, whose model feeds the customer list. print and export both work
 * from the keys that the last query left in that result, with the same address columns. Errors the
 * model hits while loading rows are shown as warnings.
 */
#include "ui/customers/TFormTongXin.h"

#include "core/common/Dates.h"
#include "core/customers/CustomerExport.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/customers/CustomerList.h"
#include "ui/customers/ExportRun.h"
#include "ui/customers/SearchParts.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace studio::ui {

TFormTongXin::TFormTongXin(QWidget* parent)
    : QDialog(parent), result_(new models::OrderResult(this)) {
    setObjectName(QStringLiteral("TFormTongXin"));
    setWindowTitle(QStringLiteral("通信地址打印"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const QDate today = dates::today();
    // A small table drives both date boxes; each entry gives a caption, an object name, a start
    // date and the member that stores the new box. The range starts 31 days before today and ends
    // today.
    const struct {
        const char16_t* caption;
        const char* name;
        QDate date;
        QDateEdit** box;
    } periods[] = {{u"起始时间：", "fromBox", today.addDays(-31), &from_},
                   {u"结束时间：", "toBox", today, &to_}};
    for (const auto& p : periods) {
        QDateEdit* box = dateBox(this, p.name, p.date);
        auto* label = new QLabel(QString::fromUtf16(p.caption), this);
        label->setBuddy(box);
        top->addWidget(label);
        top->addWidget(box);
        *p.box = box;
    }
    top->addStretch();
    layout->addLayout(top);

    auto* band = new QLabel(QStringLiteral("客户资料"), this);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid #a0a0a0; background: #eee8dc; "
                       "padding: 2px; font-weight: bold; }"));
    layout->addWidget(band);
    // The model, print and export all use customers::addressColumns(), so the screen, the printout
    // and the file show the same columns.
    auto* model = new models::OrderResultModel(result_, customers::addressColumns(), this);
    list_ = new CustomerList(model, QStringLiteral("cxGrid1"), this);
    connect(model, &models::OrderResultModel::failed, this,
            [this](const QString& message) { warn(this, message); });
    layout->addWidget(list_, 1);
    addCommandRow(layout, this,
                  {{{QStringLiteral("查 询"), "queryButton", [this] { query(); }},
                    {QStringLiteral("打印"), "printButton", [this] { print(); }},
                    {QStringLiteral("倒出到EXCEL打印"), "exportButton", [this] { exportList(); }}},
                   QStringLiteral("关闭"),
                   CommandRowSpec::Close::Reject,
                   0});
    resize(900, 620);
}

void TFormTongXin::query() {
    try {
        // The dates are taken from the boxes as shown; on a database error the warning is shown
        // and the selection is left alone.
        result_->run(customers::stageSearch(customers::Stage::Booked, from_->date(), to_->date()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Selects the first row when there are results, or clears the selection when there are none.
    list_->selectRowIndex(result_->size() > 0 ? 0 : -1);
}

void TFormTongXin::print() {
    // Prints the orders of the last query; the dates in the caption are read from the boxes at
    // print time.
    printOrders(this, QStringLiteral("通信地址"), result_->keys(), customers::addressColumns(),
                QStringLiteral("预约时间：%1 至 %2")
                    .arg(dates::toText(from_->date()), dates::toText(to_->date())));
}

void TFormTongXin::exportList() {
    // An empty path means the chooser was cancelled, so nothing is written.
    const QString path = chooseListExport(this);
    if (!path.isEmpty()) exportTo(path);
}

bool TFormTongXin::exportTo(const QString& chosenPath) {
    // Public so that a path can be given without the file chooser; it returns what
    // exportOrderListTo reports.
    return exportOrderListTo(this, chosenPath, result_->keys(), customers::addressColumns(),
                             QStringLiteral("通信地址"));
}

}  // namespace studio::ui
