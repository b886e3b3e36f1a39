/*
 * Books costs against the cost items. The first dialog lists the items with row numbers, loaded
 * once when it is built. Activating a row opens an entry dialog for that item's name, not modal
 * and freed when it closes. The entry dialog takes an amount and a date (today by default) and can
 * swap the item for a name typed freely. It sends a CostDraft with the branch id from the settings
 * database to finance::addCost and closes with accept only when that succeeds. A refused draft or
 * a database error is shown as a warning and the dialog stays open.
 */
#include "ui/finance/TFormGuDingFeiYong.h"

#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/finance/TFormzhichu.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"
#include "ui/widgets/ListView.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormGuDingFeiYong::TFormGuDingFeiYong(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormGuDingFeiYong"));
    setWindowTitle(QStringLiteral("经营（固定）费用支出"));
    auto* layout = new QVBoxLayout(this);
    using C = models::Columns<finance::CostItem>;
    rows_ = new models::RowModel<finance::CostItem>(
        {C::text(QStringLiteral("费用项目"), &finance::CostItem::name)}, this);
    rows_->setNumbered(true);
    list_ = new ListView(rows_, QStringLiteral("itemList"), this);
    layout->addWidget(list_, 1);
    // rowActivated carries the index of the activated row, which bookCost uses to look up the
    // item.
    connect(list_, &ListView::rowActivated, this, &TFormGuDingFeiYong::bookCost);
    addHint(layout, this,
            QStringLiteral("使用提示：双击交费项目里列出的具体交费项目，就会弹出录入金额对话框。"));
    addHint(layout, this,
            QStringLiteral("现金支出是从柜台零钱里支出的小额费用（如盒饭、打车），在“现金支出”里录"
                           "入；房租、广告、水电等经营性费用与固定费用在这里录入，两者不要混在一起"
                           "。"),
            "hint2");
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭")});
    try {
        // The items are read only here, so items added elsewhere while this dialog is open appear
        // only when it is opened again.
        rows_->setRows(finance::costItems(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    resize(460, 420);
}

void TFormGuDingFeiYong::bookCost(int row) {
    // A negative row means no item, and nothing opens.
    if (row < 0) return;
    auto* entry = new TFormLuRuXiangMuZhiChu(rows_->rowAt(row).name, this);
    // Each activation opens a separate entry window. It is deleted when closed, and because this
    // dialog is its parent it is also deleted with it.
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
}

TFormLuRuXiangMuZhiChu::TFormLuRuXiangMuZhiChu(const QString& item, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormLuRuXiangMuZhiChu"));
    setWindowTitle(QStringLiteral("录入项目支出"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    item_ = addFormBox(form, this, "xiangmu", QStringLiteral("项目"));
    item_->setText(item);
    // Locked to the chosen item. Only "自定义项目" unlocks it for a free name.
    item_->setReadOnly(true);
    item_->setMaxLength(50);
    amount_ = addFormBox(form, this, "jine", QStringLiteral("金额"));
    restrictKeys(amount_, KeySet::SignedAmount);
    formatAmountOnLeave(amount_, false);
    date_ = addFormBox(form, this, "yue", QStringLiteral("日期"));
    restrictKeys(date_, KeySet::Date);
    // The date box starts at today's text and accepts only the keys of the Date set.
    date_->setText(dates::todayText());
    layout->addLayout(form);
    const QList<QPushButton*> buttons =
        addCommandRow(layout, this,
                      {{{QStringLiteral("自定义项目"), "customButton", [this] { customItem(); }},
                        {QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                       QStringLiteral("关 闭"),
                       CommandRowSpec::Close::Reject});
    // buttons.at(1) is "保 存", the second command in the list above.
    chainEnter({amount_, buttons.at(1)});
    amount_->setFocus();
    resize(360, 200);
}

void TFormLuRuXiangMuZhiChu::customItem() {
    // Clearing and unlocking the box lets a name that is not in the item list be typed.
    item_->clear();
    item_->setReadOnly(false);
    item_->setFocus();
}

void TFormLuRuXiangMuZhiChu::save() {
    // The draft carries the raw texts. Parsing and checking the amount and date happen in
    // finance::addCost, which returns a Status.
    const finance::CostDraft draft{item_->text(), amount_->text(), date_->text(),
                                   orders::branchId(store::settingsDb())};
    try {
        if (const Status s = finance::addCost(store::mainDb(), draft); !s) {
            // A refused draft leaves the dialog open with what was typed, so it can be corrected.
            warn(this, s.message());
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    accept();
}

}  // namespace studio::ui
