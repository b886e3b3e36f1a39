/*
 * Shows the orders that production::overduePickups returns for a fixed day and the branch, in a
 * list over an OrderModel, with a print preview of the same selection. The constructor builds a
 * note, the captioned list, and print and close buttons, then loads the rows once; nothing reloads
 * them while the window is open. Load and print both query with today_, so the list and the print
 * agree even if the window stays open across midnight. A database error becomes a warning: the
 * list keeps its earlier rows (empty at first), and print stops before the preview.
 */
#include "ui/orders/TFormYuQiWeiQuJian.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/production/StageLines.h"
#include "core/production/StagePrints.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Column keys for the list; two take a second argument as their caption, and the rest get whatever
// orderColumn gives for the key alone.
QList<models::OrderColumn> overdueColumns() {
    using models::orderColumn;
    return {orderColumn(QStringLiteral("member")),
            orderColumn(QStringLiteral("name")),
            orderColumn(QStringLiteral("namev")),
            orderColumn(QStringLiteral("qujiandate"), QStringLiteral("约定取件日期")),
            orderColumn(QStringLiteral("npostb")),
            orderColumn(QStringLiteral("vpostb")),
            orderColumn(QStringLiteral("tel"), QStringLiteral("男宾电话")),
            orderColumn(QStringLiteral("vtel")),
            orderColumn(QStringLiteral("addr")),
            orderColumn(QStringLiteral("nwork")),
            orderColumn(QStringLiteral("taoxiname")),
            orderColumn(QStringLiteral("kehuid")),
            orderColumn(QStringLiteral("sgid"))};
}

}  // namespace

TFormYuQiWeiQuJian::TFormYuQiWeiQuJian(QWidget* parent, const QDate& today)
    : QDialog(parent), today_(today.isValid() ? today : dates::today()) {
    setObjectName(QStringLiteral("TFormYuQiWeiQuJian"));
    setWindowTitle(QStringLiteral("逾期未取件的客户"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel(
        QStringLiteral(
            "通过查看逾期未取件客户名单，可以有目的的通知客户有时间过来取件，当客户很忙的时候，"
            "可以告诵客户我们的保留期是有限制的。"),
        this));
    auto* caption = new QLabel(QStringLiteral("逾期未取件的客户："), this);
    rows_ = new models::OrderModel(overdueColumns(), this);
    list_ = new ListView(rows_, QStringLiteral("overdueList"), this);
    caption->setBuddy(list_);
    layout->addWidget(caption);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* printButton = namedButton(this, QStringLiteral("打 印"), "printButton");
    connect(printButton, &QPushButton::clicked, this, &TFormYuQiWeiQuJian::print);
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(printButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(980, 600);
    // Runs last, once rows_ exists.
    load();
}

void TFormYuQiWeiQuJian::load() {
    try {
        rows_->setRows(production::overduePickups(store::mainDb(), today_, branch()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormYuQiWeiQuJian::print() {
    reports::ReportData report;
    try {
        // The print data is read again rather than taken from the model, then merged with the
        // company values from the settings database before the preview.
        report = production::overdueListData(store::mainDb(), today_, branch());
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("逾期未取件客户打印"), QStringLiteral("逾期未取件客户打印"),
                  report);
}

}  // namespace studio::ui
