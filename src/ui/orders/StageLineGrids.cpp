/*
 * Shows an order's stage lines in two tables: package lines on the left and added lines on the
 * right. The right table sits in a stacked widget so that another page can take its place. The
 * host owns the line list and passes a pointer to setLines. Every cell stores its line's index in
 * Qt::UserRole, so clicks, Space on the ticking column, and edits are reported by line index
 * rather than grid row. The filling_ flag silences itemChanged while cells are created or redrawn.
 * After changing a line, the host calls showLine to redraw its row.
 */
#include "ui/orders/StageLineGrids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

// The two marks become check states and every other field becomes text. Returning the void call
// keeps each case to one line.
void showField(const production::StageLine& l, StageLineGrids::Field field,
               QTableWidgetItem* item) {
    using Field = StageLineGrids::Field;
    auto tick = [item](bool on) { item->setCheckState(on ? Qt::Checked : Qt::Unchecked); };
    switch (field) {
        case Field::Name:
            return item->setText(l.name);
        case Field::Quantity:
            return item->setText(l.quantity);
        case Field::Finished:
            return tick(l.finished);
        case Field::FinishedOn:
            return item->setText(l.finishedOn);
        case Field::FinishedBy:
            return item->setText(l.finishedBy);
        case Field::Collected:
            return tick(l.collected);
        case Field::CollectedOn:
            return item->setText(l.collectedOn);
    }
}

}  // namespace

// Both grids get the same columns. tickColumn is the column that Space acts on.
StageLineGrids::StageLineGrids(std::vector<Column> columns, int tickColumn, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)), tickColumn_(tickColumn) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    const char16_t* captions[] = {u"套系商品", u"增加商品"};
    const char* names[] = {"packageGrid", "addedGrid"};
    for (int g = 0; g < 2; ++g) {
        auto* box = new QWidget(this);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto* caption = new QLabel(QString::fromUtf16(captions[g]), box);
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* grid = new QTableWidget(0, int(columns_.size()), box);
        grid->setObjectName(QString::fromLatin1(names[g]));
        QStringList headings;
        for (const Column& c : columns_) headings << QString::fromUtf16(c.caption);
        grid->setHorizontalHeaderLabels(headings);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        bool anyEditable = false;
        for (const Column& c : columns_) anyEditable = anyEditable || c.editable;
        // With no editable column the grid never opens an editor. Otherwise the per-cell flags set
        // in setLines still keep the non-editable columns closed.
        grid->setEditTriggers(anyEditable ? QAbstractItemView::SelectedClicked |
                                                QAbstractItemView::DoubleClicked |
                                                QAbstractItemView::EditKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->setDefaultSectionSize(22);
        // A width of 0 makes the column stretch into the free width.
        for (int c = 0; c < int(columns_.size()); ++c) {
            if (columns_[c].width == 0)
                grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
            else
                grid->setColumnWidth(c, columns_[c].width);
        }
        // The filter runs in this widget's eventFilter, which tells the two grids apart by the
        // watched object.
        grid->installEventFilter(this);
        caption->setBuddy(grid);
        // A click is reported by line index, which lets the host toggle a mark; a row without an
        // item gives -1 and is ignored.
        connect(grid, &QTableWidget::cellClicked, this, [this, grid](int row, int column) {
            const int index = lineIndex(grid, row);
            if (index >= 0) emit lineClicked(index, column);
        });
        connect(grid, &QTableWidget::itemChanged, this, [this, grid](QTableWidgetItem* item) {
            // Without the filling_ guard, the setText and setCheckState calls made while filling
            // would be reported as operator edits. Changes in non-editable columns, such as check
            // toggles, are never reported.
            if (filling_ || !columns_[item->column()].editable) return;
            const int index = lineIndex(grid, item->row());
            if (index >= 0) emit lineEdited(index, item->column(), item->text());
        });
        grids_[g] = grid;
        v->addWidget(caption);
        // Only the added grid goes into the stacked widget and becomes page 0; the package grid
        // stays visible at all times.
        if (g == 0) {
            v->addWidget(grid, 1);
        } else {
            addedCaption_ = caption;
            addedPages_ = new QStackedWidget(box);
            addedPages_->addWidget(grid);
            v->addWidget(addedPages_, 1);
        }
        h->addWidget(box, 1);
    }
}

void StageLineGrids::addAlternativePage(QWidget* page) {
    addedPages_->addWidget(page);
}

// Index 1 is the first page given to addAlternativePage, so one must have been added before this
// is called with shown true.
void StageLineGrids::showAlternativePage(bool shown, const QString& caption) {
    addedPages_->setCurrentIndex(shown ? 1 : 0);
    addedCaption_->setText(caption);
}

bool StageLineGrids::alternativePageShown() const {
    return addedPages_->currentIndex() == 1;
}

// The pointer is not owned, and the host must keep the list alive. Rows are built only here, so
// adding or removing lines needs a new setLines call. A null pointer empties both grids.
void StageLineGrids::setLines(const QList<production::StageLine>* lines) {
    lines_ = lines;
    filling_ = true;
    for (QTableWidget* grid : grids_) grid->setRowCount(0);
    const int count = lines_ ? int(lines_->size()) : 0;
    for (int i = 0; i < count; ++i) {
        // The package flag picks the grid, and list order is kept within each grid. For example,
        // lines [package, added, package] give the package grid rows holding indexes 0 and 2, and
        // the added grid one row holding index 1.
        QTableWidget* grid = grids_[(*lines_)[i].package ? 0 : 1];
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < int(columns_.size()); ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(columns_[c].editable
                               ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setData(Qt::UserRole, i);
            grid->setItem(row, c, item);
        }
    }
    // The cells are created empty first; showLine then fills them with the guard set again for
    // each row.
    filling_ = false;
    for (int i = 0; i < count; ++i) showLine(i);
}

// A null list or an out-of-range index is ignored. The row is found by a linear search of the grid
// chosen by the line's current package flag.
void StageLineGrids::showLine(int index) {
    if (!lines_ || index < 0 || index >= lines_->size()) return;
    const production::StageLine& line = (*lines_)[index];
    QTableWidget* grid = grids_[line.package ? 0 : 1];
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (lineIndex(grid, row) != index) continue;
        filling_ = true;
        for (int c = 0; c < int(columns_.size()); ++c)
            showField(line, columns_[c].field, grid->item(row, c));
        filling_ = false;
        return;
    }
}

// The index is read from column 0; -1 means there is no item at that row.
int StageLineGrids::lineIndex(const QTableWidget* grid, int row) const {
    const QTableWidgetItem* item = grid->item(row, 0);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Space on the ticking column is consumed, even when no line index is found, so the table does not
// also act on it. Space on any other column passes through.
bool StageLineGrids::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks the current cell of the ticking column, as a click does.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        for (QTableWidget* grid : grids_) {
            if (watched == grid && grid->currentColumn() == tickColumn_ &&
                grid->currentRow() >= 0) {
                const int index = lineIndex(grid, grid->currentRow());
                if (index >= 0) emit lineClicked(index, tickColumn_);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace studio::ui
