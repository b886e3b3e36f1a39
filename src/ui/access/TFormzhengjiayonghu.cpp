/*
 * A three-page dialog that adds operators, deletes them, and changes an operator's discount and
 * gift rights, all through the access functions on the main database. One item model, filled by
 * reloadOperators, feeds both the delete grid and the discount grid, so a change saved on one page
 * shows on the other. Each successful write reloads that model. A DbError on a write shows a
 * prompt to close and reopen the window, while a refused Status shows its own message and leaves
 * the form as typed. The add page is cleared and refilled with the existing numbers and positions
 * whenever its tab is chosen.
 */
#include "ui/access/TFormzhengjiayonghu.h"

#include "ui/widgets/NamedButton.h"

#include "core/access/Operators.h"
#include "core/access/Positions.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Shown by all three writes when a DbError is thrown, in place of the error's own message.
void showFailedWrite() {
    ShowPrompt(QStringLiteral("交易错误"), QStringLiteral("没有保存，请关闭该窗口，重新进入"),
               false);
}

}  // namespace

TFormzhengjiayonghu::TFormzhengjiayonghu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormzhengjiayonghu"));
    setWindowTitle(QStringLiteral("增加用户"));
    // Created before the pages are built, because operatorGrid hands this model to both grids
    // while they are made.
    operators_ = new QStandardItemModel(this);
    operators_->setHorizontalHeaderLabels({QStringLiteral("用户编号"), QStringLiteral("登陆名"),
                                           QStringLiteral("真实姓名"), QStringLiteral("打折权限"),
                                           QStringLiteral("赠送商品权限")});
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(buildAddPage(), QStringLiteral("添加新用户"));
    pages_->addTab(buildDeletePage(), QStringLiteral("删除用户"));
    pages_->addTab(buildDiscountPage(), QStringLiteral("修改打折权限"));
    layout->addWidget(pages_);
    // Runs after the pages exist, since reloadOperators reads the discount grid's selection first.
    reloadOperators();
    startNewOperator();
    // Going back to the first tab blanks the form, dropping anything typed there, and re-reads the
    // existing numbers and positions.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) startNewOperator();
    });
    resize(620, 460);
    number_->setFocus();
}

QWidget* TFormzhengjiayonghu::buildAddPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("addPage"));
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    // Each edit is parented to the page and given the object name passed in.
    auto edit = [page](const char* objectName) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QLatin1String(objectName));
        return e;
    };
    // Read-only; startNewOperator fills it from existingNumbersText so a new number can be checked
    // against it by eye.
    existing_ = edit("existingNumbers");
    existing_->setReadOnly(true);
    form->addRow(QStringLiteral("已经存在的用户编号："), existing_);
    number_ = edit("czybh");
    form->addRow(QStringLiteral("用户编号："), number_);
    login_ = edit("czyxm");
    form->addRow(QStringLiteral("登陆名："), login_);
    realName_ = edit("name");
    form->addRow(QStringLiteral("真实姓名："), realName_);
    password_ = edit("czymm");
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("用户密码："), password_);
    position_ = new QComboBox(page);
    position_->setObjectName(QStringLiteral("zhiwei"));
    form->addRow(QStringLiteral("用户职位："), position_);
    newDiscount_ = edit("dazhe");
    restrictKeys(newDiscount_, KeySet::DigitsAndPoint);
    form->addRow(QStringLiteral("打折权限："), newDiscount_);
    newGift_ = new QCheckBox(QStringLiteral("有商品赠送权限"), page);
    newGift_->setObjectName(QStringLiteral("zengjiasp"));
    form->addRow(QString(), newGift_);
    layout->addLayout(form);

    auto* hint = new QLabel(
        QStringLiteral("提示：输入用户编号的时候请不要和已经存在的用户编号重复。"), page);
    hint->setObjectName(QStringLiteral("hint"));
    markAsHint(hint);
    layout->addWidget(hint);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* save = namedButton(page, QStringLiteral("保 存"), "saveButton");
    buttons->addStretch();
    buttons->addWidget(save);
    layout->addLayout(buttons);

    chainEnter({number_, login_, realName_, password_, position_, newDiscount_, save});
    // textActivated fires only when the user picks an entry, not when startNewOperator fills the
    // combo, so filling it never overwrites the discount fields.
    connect(position_, &QComboBox::textActivated, this, &TFormzhengjiayonghu::choosePosition);
    connect(save, &QPushButton::clicked, this, &TFormzhengjiayonghu::saveNewOperator);
    return page;
}

// Both grids share operators_, but each view gets its own selection model from setModel, so a row
// picked on the delete page is not picked on the discount page.
QTableView* TFormzhengjiayonghu::operatorGrid(QWidget* parent, const QString& objectName) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setModel(operators_);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QWidget* TFormzhengjiayonghu::buildDeletePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("deletePage"));
    auto* layout = new QVBoxLayout(page);
    deleteGrid_ = operatorGrid(page, QStringLiteral("deleteGrid"));
    layout->addWidget(deleteGrid_);
    auto* buttons = new QHBoxLayout;
    auto* remove = namedButton(page, QStringLiteral("删 除"), "deleteButton");
    buttons->addStretch();
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this, &TFormzhengjiayonghu::deleteSelected);
    return page;
}

QWidget* TFormzhengjiayonghu::buildDiscountPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("discountPage"));
    auto* layout = new QVBoxLayout(page);
    discountGrid_ = operatorGrid(page, QStringLiteral("discountGrid"));
    layout->addWidget(discountGrid_);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("打折权限"), page);
    discount_ = new QLineEdit(page);
    discount_->setObjectName(QStringLiteral("discount"));
    restrictKeys(discount_, KeySet::DigitsAndPoint);
    caption->setBuddy(discount_);
    gift_ = new QCheckBox(QStringLiteral("赠送商品权限"), page);
    gift_->setObjectName(QStringLiteral("gift"));
    auto* save = namedButton(page, QStringLiteral("保存"), "saveDiscountButton");
    row->addWidget(caption);
    row->addWidget(discount_);
    row->addWidget(gift_);
    row->addStretch();
    row->addWidget(save);
    layout->addLayout(row);
    // Connected after operatorGrid has called setModel, because setModel replaces the view's
    // selection model.
    connect(discountGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormzhengjiayonghu::showSelectedDiscount);
    connect(save, &QPushButton::clicked, this, &TFormzhengjiayonghu::saveDiscount);
    return page;
}

// Rebuilds the shared model and puts the discount grid's choice back by operator number. For
// example, with "003" chosen before a save, the row whose number is "003" is chosen again wherever
// it now sits. The delete grid's choice is not restored.
void TFormzhengjiayonghu::reloadOperators() {
    // Read before removeRows, which drops the selection together with the rows.
    const QString keep = selectedNumber(discountGrid_);
    QList<access::OperatorRow> rows;
    try {
        rows = access::listOperators(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // After a DbError rows is still empty, so both grids end up empty.
    operators_->removeRows(0, operators_->rowCount());
    for (const access::OperatorRow& r : rows) {
        QList<QStandardItem*> items;
        // The four text columns in header order; the gift column follows as "有" or "无".
        for (const QString& text : {r.czybh, r.czyxm, r.name, r.dazhe})
            items << new QStandardItem(text);
        items << new QStandardItem(r.zengjiasp ? QStringLiteral("有") : QStringLiteral("无"));
        // The gift right is also kept as a bool on the first column, so showSelectedDiscount reads
        // it without parsing the displayed text.
        items[0]->setData(r.zengjiasp, Qt::UserRole);
        operators_->appendRow(items);
    }
    // If the remembered number is gone, for example after a delete, no row is chosen.
    for (int i = 0; i < operators_->rowCount(); ++i) {
        if (operators_->item(i, 0)->text() == keep) {
            discountGrid_->selectRow(i);
            break;
        }
    }
    // Called directly because a rebuild with nothing chosen before or after may emit no
    // selectionChanged, and the discount fields must still match the grid.
    showSelectedDiscount();
}

// Number from the first column of the chosen row; empty when nothing is chosen, which every caller
// takes as "no operator".
QString TFormzhengjiayonghu::selectedNumber(QTableView* grid) const {
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : operators_->item(rows.first().row(), 0)->text();
}

void TFormzhengjiayonghu::startNewOperator() {
    for (QLineEdit* e : {number_, login_, realName_, password_, newDiscount_}) e->clear();
    newGift_->setChecked(false);
    // The blank first entry leaves no position chosen; choosePosition ignores empty text.
    position_->clear();
    position_->addItem(QString());
    // On a DbError the form stays cleared, and the numbers and positions may be missing.
    try {
        existing_->setText(access::existingNumbersText(store::mainDb()));
        for (const access::Position& p : access::listPositions(store::mainDb()))
            position_->addItem(p.zhiwei);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// Copies the position's discount and gift right into the new operator's fields, where they can
// still be edited; an unknown position leaves the fields as they are.
void TFormzhengjiayonghu::choosePosition(const QString& zhiwei) {
    if (zhiwei.isEmpty()) return;
    try {
        if (const auto p = access::positionNamed(store::mainDb(), zhiwei)) {
            newDiscount_->setText(p->dazhe);
            newGift_->setChecked(p->zengjiasp);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// The chosen position is not part of the record sent; it only prefilled the discount and gift
// fields.
void TFormzhengjiayonghu::saveNewOperator() {
    const access::NewOperator op{number_->text(),   login_->text(),       realName_->text(),
                                 password_->text(), newDiscount_->text(), newGift_->isChecked()};
    // Status needs a value before the try; it is overwritten by the call's result.
    Status s = Status::success();
    try {
        s = access::addOperator(store::mainDb(), op);
    } catch (const DbError&) {
        showFailedWrite();
        return;
    }
    // A refusal keeps everything typed so it can be corrected and saved again.
    if (!s) {
        warn(this, s.message());
        return;
    }
    // Reloaded before the form is blanked, so the existing-numbers line already lists the number
    // just added.
    reloadOperators();
    startNewOperator();
    number_->setFocus();
}

// Uses the delete grid's own choice, and deletes without asking first.
void TFormzhengjiayonghu::deleteSelected() {
    const QString number = selectedNumber(deleteGrid_);
    if (number.isEmpty()) {
        info(this, QStringLiteral("请先选择要删除的用户！"));
        return;
    }
    Status s = Status::success();
    try {
        s = access::deleteOperator(store::mainDb(), number);
    } catch (const DbError&) {
        showFailedWrite();
        return;
    }
    // Refusals here are shown with info rather than warn.
    if (!s) {
        info(this, s.message());
        return;
    }
    reloadOperators();
    info(this, QStringLiteral("删除成功！"));
}

// The discount field and gift box are enabled only while an operator is chosen; with none chosen
// they are emptied and unchecked.
void TFormzhengjiayonghu::showSelectedDiscount() {
    const QString number = selectedNumber(discountGrid_);
    const bool chosen = !number.isEmpty();
    discount_->setEnabled(chosen);
    gift_->setEnabled(chosen);
    if (!chosen) {
        discount_->clear();
        gift_->setChecked(false);
        return;
    }
    // A non-empty number means at least one row is selected, so first() has a row.
    const int row = discountGrid_->selectionModel()->selectedRows().first().row();
    discount_->setText(operators_->item(row, 3)->text());
    gift_->setChecked(operators_->item(row, 0)->data(Qt::UserRole).toBool());
}

void TFormzhengjiayonghu::saveDiscount() {
    const QString number = selectedNumber(discountGrid_);
    if (number.isEmpty()) {
        info(this, QStringLiteral("请先选择用户！"));
        return;
    }
    Status s = Status::success();
    try {
        s = access::setDiscountRights(store::mainDb(), number, discount_->text(),
                                      gift_->isChecked());
    } catch (const DbError&) {
        showFailedWrite();
        return;
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    // The reload keeps this operator chosen, so the fields then show the stored values.
    reloadOperators();
}

}  // namespace studio::ui
