/*
 * Corrects the four stage amounts of a branch's orders in a dialog, with the order's other fields
 * shown read-only and its supplement and payment rows listed below. The constructor fills the left
 * list with the branch's order numbers and selects the first, and each change of row calls
 * showOrder. showOrder reads the order's version, record, supplements and payments, and it relocks
 * every amount row. saveAmount sends the typed amount with that version to correctStageAmount and
 * reloads the order after a success or a stale refusal, so the next save compares against what was
 * reread.
 */
#include "ui/orders/TFormEditMoney.h"

#include "ui/widgets/NamedButton.h"

#include "core/orders/OrderVersion.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The order's fields as the window shows them; the four amounts are marked.
const struct {
    const char16_t* caption;
    const char* column;
    // A non-negative stage is an orders::StageAmount cast to int. It indexes amounts_ and places
    // the field at grid row 8 + stage, below the shown-only fields.
    int stage;  // -1: shown only
} kFields[] = {
    {u"手工编号", "sgid", -1},
    {u"会员编号", "member", -1},
    {u"男宾姓名", "name", -1},
    {u"女宾姓名", "namev", -1},
    {u"结婚时间", "jiehundate", -1},
    {u"男宾固定电话", "tel", -1},
    {u"通信地址", "addr", -1},
    {u"男宾手机", "npostb", -1},
    {u"工作单位", "nwork", -1},
    {u"套系名称", "taoxiname", -1},
    {u"套系价格", "jiage", -1},
    {u"预约时间", "yuyuedate", -1},
    {u"拍照时间", "paizhaodate", -1},
    {u"选片时间", "xunpiandate", -1},
    {u"取件时间", "qujiandate", -1},
    {u"选片张数", "xuanpianzhangshu", -1},
    {u"制单人", "fuzeren", -1},
    {u"分店", "gsid", -1},
    {u"女宾手机", "vpostb", -1},
    {u"女宾固定电话", "vtel", -1},
    {u"套系张数", "zengsongzhangshu", -1},
    {u"欠款", "qiankuan", -1},
    {u"预约收款", "dingjin", int(orders::StageAmount::Deposit)},
    {u"套系补款", "pzsk", int(orders::StageAmount::Shooting)},
    {u"选片收款", "xpsk", int(orders::StageAmount::Selection)},
    {u"取件收款", "qjsk", int(orders::StageAmount::Pickup)},
};

// Used for both the supplement and payment tables, so the two lists look alike: no row numbers,
// 20-pixel rows, and the last column taking the spare width.
ListView* rowsTable(models::TableModel* rows, const QString& name, QWidget* parent) {
    auto* table = new ListView(rows, name, parent);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

}  // namespace

TFormEditMoney::TFormEditMoney(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormEditMoney"));
    setWindowTitle(QStringLiteral("修改收款"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* listCaption = new QLabel(QStringLiteral("客户编号"), this);
    orders_ = new QListWidget(this);
    orders_->setObjectName(QStringLiteral("orderList"));
    orders_->setMaximumWidth(110);
    listCaption->setBuddy(orders_);
    left->addWidget(listCaption);
    left->addWidget(orders_, 1);
    outer->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // Counts only the shown-only fields, so they flow three to a grid row. Index 7 goes to row 7/3
    // = 2 and column (7%3)*2 = 2. The 22 such fields end on row 7, which is why the amount rows
    // start at 8.
    int shown = 0;
    for (const auto& f : kFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(f.column));
        // Every field starts read-only, the amounts included. Only checking an amount's "修改" box
        // makes it editable.
        edit->setReadOnly(true);
        // The amount edits are registered here too, so showOrder fills them from the record like
        // any other column.
        fields_.insert(QString::fromLatin1(f.column), edit);
        if (f.stage < 0) {
            addField(grid, shown / 3, (shown % 3) * 2, QString::fromUtf16(f.caption), edit);
            ++shown;
            continue;
        }
        const auto stage = static_cast<orders::StageAmount>(f.stage);
        Amount& a = amounts_[f.stage];
        a.field = edit;
        makeAmountField(edit);
        a.unlock = new QCheckBox(QStringLiteral("修改"), this);
        a.unlock->setObjectName(QStringLiteral("unlock_%1").arg(QString::fromLatin1(f.column)));
        a.save = new QPushButton(QStringLiteral("保存"), this);
        a.save->setObjectName(QStringLiteral("save_%1").arg(QString::fromLatin1(f.column)));
        a.save->setAutoDefault(false);
        a.save->setEnabled(false);
        const int row = 8 + f.stage;
        addField(grid, row, 0, QString::fromUtf16(f.caption), edit);
        grid->addWidget(a.unlock, row, 2);
        grid->addWidget(a.save, row, 3);
        // The lambda captures the stage and looks up amounts_ when it runs, instead of holding the
        // loop's reference. Checking unlocks the field and enables its save button; unchecking
        // locks both again.
        connect(a.unlock, &QCheckBox::toggled, this, [this, stage](bool on) {
            Amount& amount = amounts_[int(stage)];
            amount.field->setReadOnly(!on);
            amount.save->setEnabled(on);
            if (on) amount.field->setFocus();
        });
        connect(a.save, &QPushButton::clicked, this, [this, stage] { saveAmount(stage); });
    }
    right->addLayout(grid);
    auto* supplementsCaption = new QLabel(QStringLiteral("补款记录"), this);
    supplements_ = models::newPaymentModel({QStringLiteral("序号"), QStringLiteral("补款项目"),
                                            QStringLiteral("补款金额"), QStringLiteral("补款日期")},
                                           this);
    ListView* supplementList = rowsTable(supplements_, QStringLiteral("supplementList"), this);
    supplementsCaption->setBuddy(supplementList);
    auto* paymentsCaption = new QLabel(QStringLiteral("收款记录"), this);
    payments_ = models::newPaymentModel(
        {QStringLiteral("序号"), QStringLiteral("收款项目"), QStringLiteral("金额"),
         QStringLiteral("收款日期"), QStringLiteral("收款人")},
        this);
    ListView* paymentList = rowsTable(payments_, QStringLiteral("paymentList"), this);
    paymentsCaption->setBuddy(paymentList);
    auto* tables = new QHBoxLayout;
    auto* s = new QVBoxLayout;
    s->addWidget(supplementsCaption);
    s->addWidget(supplementList);
    auto* p = new QVBoxLayout;
    p->addWidget(paymentsCaption);
    p->addWidget(paymentList);
    tables->addLayout(s);
    tables->addLayout(p);
    right->addLayout(tables, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    right->addLayout(buttons);
    outer->addLayout(right, 1);

    // If the order numbers cannot be read, the user gets a warning and the dialog still opens,
    // with an empty list.
    try {
        for (qint64 k : orders::branchOrderNumbers(store::mainDb(), branch()))
            orders_->addItem(QString::number(k));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // Connected after the list is filled and before row 0 is chosen, so choosing that row shows
    // the first order. showOrder takes no row and reads the current item instead.
    connect(orders_, &QListWidget::currentRowChanged, this, &TFormEditMoney::showOrder);
    if (orders_->count() > 0) orders_->setCurrentRow(0);
    resize(960, 600);
}

// Returns 0 when no item is current or when the item's text does not parse as a number.
qint64 TFormEditMoney::chosenOrder() const {
    return orders_->currentItem() ? orders_->currentItem()->text().toLongLong() : 0;
}

void TFormEditMoney::showOrder() {
    const qint64 k = chosenOrder();
    // Unchecking the boxes goes through their toggled handler, so an amount left unlocked on the
    // previous order is locked before the new values arrive.
    for (Amount& a : amounts_) a.unlock->setChecked(false);
    try {
        version_ = orders::orderVersion(store::mainDb(), k);
        const QSqlRecord o = orders::orderRecord(store::mainDb(), k);
        for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
            // Each edit is filled from the record column that has its key. Keys ending in "date"
            // are formatted with shownDate, and all other keys are shown as plain text.
            const QVariant value = o.value(it.key());
            it.value()->setText(it.key().endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                                          : value.toString());
        }
        supplements_->setRows(orders::orderSupplements(store::mainDb(), k));
        payments_->setRows(orders::orderPayments(store::mainDb(), k));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormEditMoney::saveAmount(orders::StageAmount stage) {
    const qint64 k = chosenOrder();
    // With no order chosen, nothing is sent.
    if (!k) return;
    orders::PaymentResult result;
    try {
        result = orders::correctStageAmount(store::mainDb(), k, stage,
                                            amounts_[int(stage)].field->text(), version_);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    // Only a stale refusal reloads the order, which puts back the stored amount and reads the
    // current version. Any other refusal leaves the typed value in place so it can be corrected.
    if (!result.ok) {
        ShowPrompt(result.title, result.message, false);
        if (result.stale) showOrder();
        return;
    }
    info(this, QStringLiteral("保存成功！"));
    // Reloading after success reads the new version, so a second save on the same order is not
    // refused as stale. It also relocks every amount.
    showOrder();
}

}  // namespace studio::ui
