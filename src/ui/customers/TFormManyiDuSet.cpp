/*
 * Edits the table of rating words and their scores. reload fills a three-column grid from
 * ratingScores, with the id column read-only and the word and score editable in place. saveCurrent
 * sends the current row's three cells back as one RatingScore, then reloads so the grid shows what
 * was stored.
 */
#include "ui/customers/TFormManyiDuSet.h"

#include "core/customers/Satisfaction.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormManyiDuSet::TFormManyiDuSet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormManyiDuSet"));
    setWindowTitle(QStringLiteral("满意度设置"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("scoreGrid"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("客户评定"), QStringLiteral("对应分数")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grid_, 1);
    addCommandRow(layout, this,
                  {{{QStringLiteral("修改"), "saveButton", [this] { saveCurrent(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});
    reload();
    resize(420, 320);
}

void TFormManyiDuSet::reload() {
    // The current row is remembered by index and restored after the refill, provided the new list
    // still has that many rows.
    const int at = grid_->currentRow();
    grid_->setRowCount(0);
    try {
        for (const customers::RatingScore& s : customers::ratingScores(store::mainDb())) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            auto* id = new QTableWidgetItem(QString::number(s.id));
            // The id names the row that saveRatingScore updates, so it must not be edited.
            id->setFlags(id->flags() & ~Qt::ItemIsEditable);
            grid_->setItem(row, 0, id);
            grid_->setItem(row, 1, new QTableWidgetItem(s.xiangmu));
            grid_->setItem(row, 2, new QTableWidgetItem(s.fenshu));
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // Column 1 puts the cursor on the word, the first editable cell.
    if (at >= 0 && at < grid_->rowCount()) grid_->setCurrentCell(at, 1);
}

void TFormManyiDuSet::saveCurrent() {
    const int row = grid_->currentRow();
    // With no current row there is nothing to store.
    if (row < 0) return;
    // Cells are read as typed, and the score goes out as text.
    const customers::RatingScore score{grid_->item(row, 0)->text().toLongLong(),
                                       grid_->item(row, 1)->text(), grid_->item(row, 2)->text()};
    Status s = Status::success();
    try {
        s = customers::saveRatingScore(store::mainDb(), score);
    } catch (const DbError& e) {
        // A database error becomes a failed Status, so both failure paths show the same warning.
        s = Status::failure(e.userMessage());
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    // Reloading before the message makes the grid show the stored values rather than the edited
    // cells.
    reload();
    info(this, QStringLiteral("保存成功！"));
}

}  // namespace studio::ui
