/*
 * Edits the list of positions with their discount and gift rights: a read-only grid on the left
 * and one row's fields on the right. The fields show loaded_, the position as last shown or
 * stored, where id 0 is a new row not yet in the database. storeEdited stores the edits when "增加"
 * is pressed or another grid row is chosen. A refused store puts the selection back on the edited
 * row. Every selection change the window makes itself runs under quiet_, so only the user's
 * choices reach rowChosen.
 */
#include "ui/access/TFormzhiwei.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace studio::ui {

TFormzhiwei::TFormzhiwei(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormzhiwei"));
    setWindowTitle(QStringLiteral("职位与打折权限设置"));
    auto* layout = new QHBoxLayout(this);

    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("职位"), QStringLiteral("打折权限"), QStringLiteral("免费赠送商品权限")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("zhiwei"));
    form->addRow(QStringLiteral("职  位："), name_);
    discount_ = new QLineEdit(this);
    discount_->setObjectName(QStringLiteral("dazhe"));
    restrictKeys(discount_, KeySet::DigitsAndPoint);
    form->addRow(QStringLiteral("打折权限"), discount_);
    gift_ = new QCheckBox(QStringLiteral("免费赠送商品权限"), this);
    gift_->setObjectName(QStringLiteral("zengjiasp"));
    form->addRow(QString(), gift_);
    side->addLayout(form);
    auto* explanation = new QLabel(
        QStringLiteral(
            "如果打折权限输入为0就是不限制打折价格，可以任意，\n通常老板才可以有这个最高权限。"),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    markAsHint(explanation);
    side->addWidget(explanation);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("增加"), this);
    add->setObjectName(QStringLiteral("addButton"));
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    remove->setObjectName(QStringLiteral("deleteButton"));
    // With autoDefault off on both and add as default, Enter in the fields presses "增加", never
    // "删除".
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    add->setDefault(true);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    side->addLayout(buttons);
    side->addStretch();
    layout->addLayout(side);

    chainEnter({name_, discount_, add});
    connect(add, &QPushButton::clicked, this, &TFormzhiwei::add);
    connect(remove, &QPushButton::clicked, this, &TFormzhiwei::remove);
    // After the view has finished selecting, so a refused move can be undone.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Skips the changes made by reload and selectRow themselves.
        if (quiet_) return;
        const QModelIndexList rows = grid_->selectionModel()->selectedRows();
        if (!rows.isEmpty()) rowChosen(rows.first().row());
    });

    // reload(0) selects nothing, since rowOf(0) is always -1.
    reload(0);
    startNewRow();
    resize(720, 400);
    // The grid would otherwise take the focus and make its first row current.
    name_->setFocus();
}

// Re-reads all positions and rebuilds the grid in rows_ order, so a grid row and its rows_ index
// always match.
void TFormzhiwei::reload(qint64 selectId) {
    try {
        rows_ = access::listPositions(store::mainDb());
    } catch (const DbError& e) {
        // On a DbError the list is emptied, so the grid shows no rows.
        rows_.clear();
        warn(this, e.userMessage());
    }
    // Quiet while the rows are removed and added, so the rebuild does not run rowChosen.
    const QScopedValueRollback quiet(quiet_, true);
    model_->removeRows(0, model_->rowCount());
    for (const access::Position& p : rows_)
        model_->appendRow(
            {new QStandardItem(p.zhiwei), new QStandardItem(p.dazhe),
             new QStandardItem(p.zengjiasp ? QStringLiteral("有") : QStringLiteral("无"))});
    // For example, reload(7) with id 7 at index 2 selects row 2; an unknown id or 0 clears the
    // selection.
    selectRow(rowOf(selectId));
}

// Returns -1 for id 0, the pending new row, and for an id not in rows_.
int TFormzhiwei::rowOf(qint64 id) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (id != 0 && rows_[i].id == id) return i;
    return -1;
}

void TFormzhiwei::selectRow(int row) {
    const QScopedValueRollback quiet(quiet_, true);
    if (row < 0) {
        grid_->selectionModel()->clear();
    } else {
        // ClearAndSelect with Rows picks the whole row and moves the current index there too.
        grid_->selectionModel()->setCurrentIndex(
            model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// loaded_ becomes the baseline that storeEdited compares the fields against.
void TFormzhiwei::display(const access::Position& p) {
    loaded_ = p;
    name_->setText(p.zhiwei);
    discount_->setText(p.dazhe);
    gift_->setChecked(p.zengjiasp);
}

void TFormzhiwei::startNewRow() {
    selectRow(-1);
    display(access::Position{});
}

// Carries loaded_'s id, so the result names the same row as the one shown.
access::Position TFormzhiwei::edited() const {
    return {loaded_.id, name_->text(), discount_->text(), gift_->isChecked()};
}

bool TFormzhiwei::storeEdited() {
    access::Position p = edited();
    // Nothing is stored when nothing changed, or when the new row was left blank, for example when
    // the user picks another row without typing.
    if (p == loaded_ || (p.id == 0 && p.isBlank())) return true;
    Status s = Status::success();
    try {
        s = access::savePosition(store::mainDb(), p);
    } catch (const DbError&) {
        ShowPrompt(QStringLiteral("交易错误"), QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                   false);
        return false;
    }
    if (!s) {
        warn(this, s.message());
        return false;
    }
    // Taking the stored values as the baseline keeps a second call from storing them again.
    loaded_ = p;
    return true;
}

// When the store is refused, the fields keep their text and the grid is not reloaded.
void TFormzhiwei::add() {
    if (!storeEdited()) return;
    reload(0);
    startNewRow();
    name_->setFocus();
}

// With a pending new row (id 0) nothing is deleted; the fields are only cleared.
void TFormzhiwei::remove() {
    if (loaded_.id != 0) {
        try {
            access::deletePosition(store::mainDb(), loaded_.id);
        } catch (const DbError&) {
            ShowPrompt(QStringLiteral("交易错误"),
                       QStringLiteral("没有保存，请关闭该窗口，重新进入"), false);
            return;
        }
        reload(0);
    }
    startNewRow();
}

void TFormzhiwei::rowChosen(int row) {
    if (row < 0 || row >= rows_.size()) return;
    const qint64 chosen = rows_[row].id;
    // Choosing the row already loaded does nothing, so its edits stay in the fields.
    if (chosen == loaded_.id) return;
    // For a pending new row rowOf gives -1, so the selection is cleared again.
    if (!storeEdited()) {
        // Stay on the row being edited until it is put right.
        selectRow(rowOf(loaded_.id));
        return;
    }
    // If the chosen row is gone after the reload, the fields keep what they showed and loaded_ is
    // unchanged.
    reload(chosen);
    const int at = rowOf(chosen);
    if (at >= 0) display(rows_[at]);
}

}  // namespace studio::ui
