/*
 * Shows a list of found orders in which the mouse wheel steps the chosen row, and can keep its
 * first columns in place with a second table view laid over its left edge. The band shares the
 * list's model and selection model, so choosing a row in either view chooses it in both. Column
 * widths, vertical scrolling, model resets and resizes are copied from the list to the band, and
 * the band is placed again after each. Wheel events over the band are sent back to the list.
 * withBandCaptions puts the list under two captions and keeps the left caption as wide as the
 * band.
 */
#include "ui/customers/CustomerList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace studio::ui {

CustomerList::CustomerList(models::OrderResultModel* model, const QString& objectName,
                           QWidget* parent, int fixedColumns)
    : ListView(model, objectName, parent), model_(model), fixedColumns_(fixedColumns) {
    verticalHeader()->hide();  // "序号" numbers the rows
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With no fixed columns no band is made, and each later band step returns early because fixed_
    // stays null.
    if (fixedColumns_ <= 0) return;

    // The fixed band is a second view over the same rows and choice, laid over the
    // left edge of this one; both scroll up and down together.
    fixed_ = new QTableView(this);
    fixed_->setObjectName(objectName + QStringLiteral("Band"));
    fixed_->setModel(model);
    fixed_->setSelectionModel(selectionModel());
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixed_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fixed_->setSelectionMode(QAbstractItemView::SingleSelection);
    fixed_->verticalHeader()->hide();
    // The band has no row header of its own, so it takes the list's row height to keep its rows
    // level with the list's rows.
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->horizontalHeader()->setSortIndicatorClearable(true);
    // Column -1 shows no sort indicator, so the band starts unsorted like the list.
    fixed_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    fixed_->setSortingEnabled(true);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid #8a8a8a; }"));
    // The band is a sibling over the list's viewport; putting the viewport under it keeps the band
    // painted on top.
    viewport()->stackUnder(fixed_);
    fixed_->viewport()->installEventFilter(this);
    hideScrollingColumns();
    fixed_->show();

    // Only widths of fixed columns matter to the band; the band is placed again after each,
    // because its total width changes with them.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (column >= fixedColumns_) return;
                fixed_->setColumnWidth(column, width);
                placeFixedBand();
            });
    // Each bar drives the other; QAbstractSlider emits valueChanged only when the value really
    // changes, so the pair does not loop.
    connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixed_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(fixed_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowActivated(index.row()); });
    // A reset can change the column count and widths, so the hidden columns and the geometry are
    // worked out again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        hideScrollingColumns();
        placeFixedBand();
    });
    placeFixedBand();
}

void CustomerList::hideScrollingColumns() {
    if (!fixed_) return;
    // Each column from fixedColumns_ on is hidden in the band, and each column before it takes the
    // list's width. With fixedColumns_ 3, columns 0 to 2 show and the rest are hidden.
    for (int c = 0; c < model_->columnCount(); ++c) {
        fixed_->setColumnHidden(c, c >= fixedColumns_);
        if (c < fixedColumns_) fixed_->setColumnWidth(c, columnWidth(c));
    }
}

int CustomerList::fixedBandWidth() const {
    int width = 0;
    // Sums the first fixedColumns_ widths, stopping at the model's column count. Widths 40, 80 and
    // 100 with fixedColumns_ 3 give 220.
    for (int c = 0; c < fixedColumns_ && c < model_->columnCount(); ++c) width += columnWidth(c);
    return width;
}

void CustomerList::placeFixedBand() {
    if (!fixed_) return;
    // The band starts inside the frame and covers the header and the rows, but stops above the
    // horizontal scroll bar, so that bar can still be used.
    fixed_->setGeometry(frameWidth(), frameWidth(), fixedBandWidth(),
                        viewport()->height() + horizontalHeader()->height());
    Q_EMIT fixedBandWidthChanged(fixedBandWidth());
}

void CustomerList::resizeEvent(QResizeEvent* event) {
    ListView::resizeEvent(event);
    placeFixedBand();
}

const orders::OrderRow* CustomerList::currentOrder() const {
    const int row = currentRowIndex();
    // With no current row, row 0 stands in as the chosen order.
    return model_->orderAt(row >= 0 ? row : 0);
}

void CustomerList::addMenuAction(QAction* action) {
    // With ActionsContextMenu the widget's own action list becomes its right-click menu; the band
    // gets the same actions so right-clicking either view shows the same menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(action);
    if (fixed_) {
        fixed_->setContextMenuPolicy(Qt::ActionsContextMenu);
        fixed_->addAction(action);
    }
}

void CustomerList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Choosing a row scrolls it into sight up or down, never sideways away from the
    // columns the operator is reading.
    const int sideways = horizontalScrollBar()->value();
    ListView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

void CustomerList::wheelEvent(QWheelEvent* event) {
    const int rows = model_->rowCount();
    const int delta = event->angleDelta().y();
    // An empty list, or a wheel turned only sideways (y delta 0), scrolls as usual.
    if (rows == 0 || delta == 0) {
        ListView::wheelEvent(event);
        return;
    }
    const int current = currentRowIndex();
    // Up (positive delta) picks the row before and down picks the row after; with none chosen, row
    // 0 is picked. With 10 rows and row 9 chosen, down gives 10, which is bounded to 9.
    const int row = current < 0 ? 0 : current + (delta > 0 ? -1 : 1);
    selectRowIndex(qBound(0, row, model_->rowCount() - 1));
    event->accept();
}

bool CustomerList::eventFilter(QObject* watched, QEvent* event) {
    // A wheel over the band goes to the list's own wheel handling, and returning true keeps the
    // band from scrolling by itself.
    if (fixed_ && watched == fixed_->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return ListView::eventFilter(watched, event);
}

QWidget* withBandCaptions(CustomerList* list, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bands = new QHBoxLayout;
    bands->setSpacing(0);
    auto caption = [box](const QString& text) {
        auto* label = new QLabel(text, box);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("QLabel { border: 1px solid #a0a0a0; background: #eee8dc; "
                           "padding: 2px; font-weight: bold; }"));
        return label;
    };
    QLabel* fixed = caption(QStringLiteral("客户资料"));
    fixed->setObjectName(QStringLiteral("fixedBandCaption"));
    QLabel* scrolling = caption(QStringLiteral("客户其他资料（滚动）"));
    scrolling->setObjectName(QStringLiteral("scrollingBandCaption"));
    bands->addWidget(fixed);
    bands->addWidget(scrolling, 1);
    layout->addLayout(bands);
    layout->addWidget(list, 1);
    list->setParent(box);
    // The list's frame width is added because the band begins after the left frame.
    auto follow = [fixed, list](int width) { fixed->setFixedWidth(width + list->frameWidth()); };
    QObject::connect(list, &CustomerList::fixedBandWidthChanged, fixed, follow);
    // Sets the width once now, since the signal comes only on later placements.
    follow(list->fixedBandWidth());
    return box;
}

}  // namespace studio::ui
