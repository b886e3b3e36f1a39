/*
 * Checks the payments of a chosen period for entries that break the salary statistics, and lets a
 * permitted user mend them one order at a time. check fills the payment list, the fault report and
 * the list of faulty orders, and keeps those orders in found_. startMending copies found_ into the
 * order box and enables it. Picking an order runs loadOrder, which reads that order's payments
 * into editing_ and the grid. saveMends compares the grid against editing_ and sends only the
 * changed fields, so mending needs a check first and saving needs an order loaded.
 */
#include "ui/staff/TFormgongzipaicuo.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using staff::PaymentRecord;

// The grid's columns; the last four are what break the statistics and may be mended.
const QStringList kHeadings = {QStringLiteral("客户编号"), QStringLiteral("会员卡号"),
                               QStringLiteral("客户姓名"), QStringLiteral("收费项目"),
                               QStringLiteral("金额"),     QStringLiteral("收款日期"),
                               QStringLiteral("业绩类别"), QStringLiteral("收款人")};
// Grid columns below this index (customer number, card number, name, charge item) are made
// read-only in loadOrder; columns 4 to 7 stay editable.
constexpr int kFirstEditable = 4;

// Gives one cell per heading, in kHeadings order: index 4 is the amount, 5 the date, 6 the
// performance type and 7 the payee. saveMends relies on the same indices.
QStringList cellsOf(const PaymentRecord& p) {
    return {p.kehuid, p.member, p.kehuname, p.xiangmu, p.bukuan, p.bukuandate, p.yeji, p.ren};
}

}  // namespace

TFormgongzipaicuo::TFormgongzipaicuo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormgongzipaicuo"));
    setWindowTitle(QStringLiteral("数据排错"));
    OneWindow::claim(this, objectName());
    auto* layout = new QVBoxLayout(this);
    period_ = addPeriodRow(layout, this, "check", QStringLiteral("从"), QStringLiteral("到"));
    QPushButton* run = namedButton(this, QStringLiteral("开始排错"), "checkButton");
    QPushButton* mend = namedButton(this, QStringLiteral("开始修改错误"), "mendButton");
    connect(run, &QPushButton::clicked, this, &TFormgongzipaicuo::check);
    connect(mend, &QPushButton::clicked, this, &TFormgongzipaicuo::startMending);
    period_.row->addWidget(run);
    period_.row->addWidget(mend);
    period_.row->addStretch();

    using C = models::Columns<PaymentRecord>;
    // The list shows seven of the eight headings; the card number is left out here but appears in
    // the grid.
    payments_ = new models::RowModel<PaymentRecord>(
        {C::text(kHeadings[0], &PaymentRecord::kehuid),
         C::text(kHeadings[2], &PaymentRecord::kehuname),
         C::text(kHeadings[3], &PaymentRecord::xiangmu),
         C::text(kHeadings[4], &PaymentRecord::bukuan),
         C::text(kHeadings[5], &PaymentRecord::bukuandate),
         C::text(kHeadings[6], &PaymentRecord::yeji), C::text(kHeadings[7], &PaymentRecord::ren)},
        this);
    paymentList_ = new ListView(payments_, QStringLiteral("paymentList"), this);
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("report"));
    report_->setReadOnly(true);
    faultyOrders_ = new QListWidget(this);
    faultyOrders_->setObjectName(QStringLiteral("faultyOrders"));
    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(paymentList_);
    top->addWidget(captioned(QStringLiteral("错误报告"), report_, top));
    top->addWidget(captioned(QStringLiteral("出错的客户编号"), faultyOrders_, top));
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 3);
    top->setStretchFactor(2, 1);
    layout->addWidget(top, 3);

    auto* chooseRow = new QHBoxLayout;
    auto* chooseLabel = new QLabel(QStringLiteral("请选择出错的客户编号"), this);
    orderBox_ = new QComboBox(this);
    orderBox_->setObjectName(QStringLiteral("orderBox"));
    orderBox_->setEnabled(false);
    orderBox_->setMinimumWidth(140);
    chooseLabel->setBuddy(orderBox_);
    QPushButton* save = namedButton(this, QStringLiteral("保存"), "saveButton");
    connect(save, &QPushButton::clicked, this, &TFormgongzipaicuo::saveMends);
    connect(orderBox_, &QComboBox::activated, this, &TFormgongzipaicuo::loadOrder);
    chooseRow->addWidget(chooseLabel);
    chooseRow->addWidget(orderBox_);
    chooseRow->addWidget(save);
    chooseRow->addStretch();
    layout->addLayout(chooseRow);
    // The column count comes from kHeadings, so it matches the eight cells cellsOf returns and
    // every grid cell gets an item in loadOrder.
    grid_ = new QTableWidget(0, int(kHeadings.size()), this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels(kHeadings);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 2);
    addHint(
        layout, this,
        QStringLiteral("如果您要直接在下面的表里修改录入的错误数据，请不要修改客户编号、会员卡号、"
                       "客户姓名、收费项目，因为这些和产生错误的原因没有关联。产生错误的原因和后"
                       "4项有关系。"));
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭")});
    fitToScreen(this, QSize(960, 660));
}

void TFormgongzipaicuo::check() {
    staff::PaymentCheck result;
    try {
        // On a DbError the previous list, report and found_ are left as they were.
        result = staff::checkPayments(store::mainDb(), period_.period());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    payments_->setRows(result.payments);
    QStringList lines;
    for (const staff::PaymentFault& f : result.faults) lines << f.reportLine;
    lines << QStringLiteral("数据检索完毕！");
    report_->setPlainText(lines.join(QLatin1Char('\n')));
    faultyOrders_->clear();
    faultyOrders_->addItems(result.faultyOrders);
    // Kept for startMending, which fills the order box from this list rather than from the widget.
    found_ = result.faultyOrders;
    // Every fault is in the report at once rather than a message box each.
    info(this, QStringLiteral("数据检索完毕！"));
}

void TFormgongzipaicuo::startMending() {
    // The same permission key is checked again in saveMends, so an enabled box alone does not let
    // a user save.
    if (!allowed(this, QStringLiteral("shujupaichuo"))) return;
    orderBox_->clear();
    orderBox_->addItems(found_);
    // No order is preselected; loadOrder runs only on the activated signal, that is, when the user
    // picks an entry.
    orderBox_->setCurrentIndex(-1);
    orderBox_->setEnabled(true);
}

void TFormgongzipaicuo::loadOrder() {
    try {
        // If the read throws, the assignment never happens, so editing_ and the grid keep the
        // previous order.
        editing_ = staff::paymentsOf(store::mainDb(), orderBox_->currentText());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    grid_->setRowCount(int(editing_.size()));
    for (int r = 0; r < editing_.size(); ++r) {
        const QStringList cells = cellsOf(editing_.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Clears only the editable flag on the first four columns; their text still shows.
            if (c < kFirstEditable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid_->setItem(r, c, item);
        }
    }
}

// Returns true only when at least one changed row was written. It returns false when no rows are
// loaded, the permission is refused, nothing changed, or the write fails.
bool TFormgongzipaicuo::saveMends() {
    if (editing_.isEmpty()) return false;
    if (!allowed(this, QStringLiteral("shujupaichuo"))) return false;
    QList<staff::PaymentMend> mends;
    for (int r = 0; r < editing_.size(); ++r) {
        // The baseline is editing_, the rows as read. A cell that is typed over and then typed
        // back to its old text therefore counts as unchanged.
        const QStringList before = cellsOf(editing_.at(r));
        staff::PaymentMend m;
        m.id = editing_.at(r).id;
        m.asRead = editing_.at(r);
        bool changed = false;
        // Sets the optional only when the cell differs, so an untouched field carries no value.
        // For example, changing only the amount from 100 to 120 gives a mend with bukuan "120" and
        // the other three fields unset.
        auto take = [&](int column, std::optional<QString>& field) {
            const QString now = grid_->item(r, column)->text();
            if (now != before.at(column)) {
                field = now;
                changed = true;
            }
        };
        take(4, m.bukuan);
        take(5, m.bukuandate);
        take(6, m.yeji);
        take(7, m.ren);
        // Rows with no changed field are dropped, so mends may be shorter than editing_.
        if (changed) mends.append(m);
    }
    if (mends.isEmpty()) return false;
    try {
        if (const Status s = staff::mendPayments(store::mainDb(), mends); !s) {
            warn(this, s.message());
            return false;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return false;
    }
    info(this, QStringLiteral("保存成功！"));
    // Reloads the order from the database, so the grid and editing_ show the stored values and a
    // second save compares against them.
    loadOrder();
    return true;
}

}  // namespace studio::ui
