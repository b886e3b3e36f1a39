/*
 * Shows an order's goods lines in three tables (package, replaced, added), a row of money figures
 * and a catalogue panel beside them, and hands every operator action to the GoodsLines object
 * lines_. Each action ends in linesEdited, which runs refresh to copy the cell texts from lines_,
 * recompute the figures and report the changed flag, then emits linesChanged. Key presses in the
 * tables and their cell editors pass through eventFilter, which filters typing per cell and marks
 * a change on key release. Showing the catalogue may widen and move the window, and hiding it
 * undoes those amounts, kept in widenedBy_ and movedBy_.
 */
#include "ui/widgets/GoodsLineEditor.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/GoodsLineEditorCatalogue.h"
#include "ui/widgets/GoodsLineEditorDelegate.h"
#include "ui/widgets/ListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio::ui {

using orders::AddedCol;
using orders::AddTarget;
using orders::GoodsGrid;
using orders::Outcome;
using orders::PackageCol;

namespace {

// The panel's fixed width; showCatalogue grows the window by this plus the outer layout's spacing
// of 4.
constexpr int kCatalogueWidth = 300;
// The order in which refresh, setReadOnly and gridOf walk the three tables.
constexpr GoodsGrid kGrids[] = {GoodsGrid::Package, GoodsGrid::Replaced, GoodsGrid::Added};

// Visible columns: width, or 0 for the one that takes the rest.
struct ColumnShape {
    int column;
    int width;
};

// Columns left visible per table; buildGrid hides every other one. For Package the minimum table
// width is 4 + 52 + 64 (the stretching column 1) + 38 = 158.
std::vector<ColumnShape> visibleColumns(GoodsGrid grid) {
    switch (grid) {
        case GoodsGrid::Package:
            return {{0, 52}, {1, 0}, {2, 38}};
        case GoodsGrid::Replaced:
            return {{0, 48}, {1, 0}, {2, 56}, {3, 38}};
        case GoodsGrid::Added:
            return {{0, 48}, {1, 0}, {2, 60}, {3, 38}, {4, 62}};
    }
    // Reached only for a value outside the three cases; an empty list leaves every column hidden.
    return {};
}

}  // namespace

GoodsLineEditor::GoodsLineEditor(const orders::GoodsVariant& variant, QWidget* parent)
    : QWidget(parent), lines_(store::mainDb(), variant) {
    setObjectName(QStringLiteral("goodsLineEditor"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* gridsRow = new QHBoxLayout;
    gridsRow->setSpacing(4);
    // The stretch factors 4, 4 and 6 give the added list the largest share of the width.
    for (const auto& [g, stretch] :
         {std::pair{GoodsGrid::Package, 4}, {GoodsGrid::Replaced, 4}, {GoodsGrid::Added, 6}}) {
        QWidget* box = buildGrid(g);
        gridsRow->addWidget(box, stretch);
        // Every table is built even when hidden, so grid(g) is never null afterwards.
        box->setVisible(!variant.addedListOnly || g == GoodsGrid::Added);
    }
    left->addLayout(gridsRow, 1);
    left->addWidget(buildFigures());
    outer->addLayout(left, 1);

    catalogue_ = new GoodsCataloguePanel(this);
    catalogue_->setFixedWidth(kCatalogueWidth);
    catalogue_->hide();
    // Kept disabled while hidden; showCatalogue enables it.
    catalogue_->setEnabled(false);
    outer->addWidget(catalogue_);
    connect(catalogue_, &GoodsCataloguePanel::goodsChosen, this,
            &GoodsLineEditor::addFromCatalogue);
    // An added-only variant shows the catalogue from the start, fixed to consumption with the gift
    // choice hidden.
    if (variant.addedListOnly) {
        catalogue_->setGiftChoiceShown(false);
        showCatalogue(AddTarget::Consumption);
    }

    // Fills the tables and figures before any money field has been fed in.
    refresh();
}

GoodsLineEditor::~GoodsLineEditor() = default;

QWidget* GoodsLineEditor::buildGrid(GoodsGrid g) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(orders::gridCaption(g), box);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    captionRow->addWidget(caption);
    captionRow->addStretch(1);
    // The lists' menu item "添加商品", where a new operator looks for it; a list
    // whose catalogue is always shown needs no button.
    if (g != GoodsGrid::Replaced && !variant().addedListOnly) {
        auto* add = new QToolButton(box);
        add->setObjectName(QStringLiteral("addGoodsButton%1").arg(static_cast<int>(g) + 1));
        add->setText(QStringLiteral("添加商品"));
        add->setToolTip(g == GoodsGrid::Package ? QStringLiteral("从商品库添加赠送商品")
                                                : QStringLiteral("从商品库添加消费商品"));
        add->setAutoRaise(false);
        // The package list adds gifts and the added list adds consumption.
        const AddTarget preset = g == GoodsGrid::Package ? AddTarget::Gift : AddTarget::Consumption;
        connect(add, &QToolButton::clicked, this, [this, preset] {
            // A panel open for the other list changes its choice instead of closing.
            if (catalogueShown() && catalogue_->target(catalogue_->currentIndex()) != preset)
                showCatalogue(preset);
            else
                toggleCatalogue(preset);
        });
        captionRow->addWidget(add);
    }
    layout->addLayout(captionRow);

    const int index = static_cast<int>(g);
    // grids_ is indexed by the grid's enum value, which grid() relies on.
    auto* table = new QTableWidget(0, lines_.columnCount(g), box);
    grids_[index] = table;
    table->setObjectName(QStringLiteral("StringGrid%1").arg(index + 1));
    caption->setBuddy(table);
    table->setAccessibleName(orders::gridCaption(g));
    QStringList headers;
    for (int c = 0; c < lines_.columnCount(g); ++c) headers << orders::columnCaption(g, c);
    // Only the header text of the date column is cleared; whether the column shows is up to
    // visibleColumns.
    if (g == GoodsGrid::Added && !variant().postProductionColumns) headers[AddedCol::Date].clear();
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setHighlightSections(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing opens an editor; a click opens one only through the cellClicked handler below.
    table->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    table->setItemDelegate(new GoodsCellDelegate(this, g, table));
    // Everything is hidden first, then visibleColumns unhides its own columns.
    for (int c = 0; c < table->columnCount(); ++c) table->setColumnHidden(c, true);
    int minimum = 4;
    for (const ColumnShape& shape : visibleColumns(g)) {
        table->setColumnHidden(shape.column, false);
        if (shape.width > 0) {
            table->setColumnWidth(shape.column, shape.width);
            table->horizontalHeader()->setSectionResizeMode(shape.column, QHeaderView::Fixed);
            minimum += shape.width;
        } else {
            table->horizontalHeader()->setSectionResizeMode(shape.column, QHeaderView::Stretch);
            // A stretching column counts as 64 pixels toward the minimum width.
            minimum += 64;
        }
    }
    table->setMinimumWidth(minimum);
    // Routes the table's key events through eventFilter.
    table->installEventFilter(this);
    // A click opens the editor only on price-editor or staff-list cells, and never while
    // read-only.
    connect(table, &QTableWidget::cellClicked, this, [this, g, table](int row, int column) {
        if (readOnly_) return;
        if (lines_.opensPriceEditor(g, row, column) || lines_.opensStaffList(g, row, column))
            table->editItem(table->item(row, column));
    });
    // The replaced list gets no menu actions; setReadOnly gives it the default context menu.
    if (g != GoodsGrid::Replaced) addActions(g);
    layout->addWidget(table, 1);
    return box;
}

QWidget* GoodsLineEditor::buildFigures() {
    figuresPanel_ = new QWidget(this);
    figuresPanel_->setObjectName(QStringLiteral("goodsFigures"));
    auto* layout = new QGridLayout(figuresPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    // Each figure takes a caption at column and its read-only box at column + 1, so the three
    // figures fill columns 0 to 5.
    auto figure = [&](int column, const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, figuresPanel_);
        auto* edit = new QLineEdit(QStringLiteral("0"), figuresPanel_);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setFixedWidth(96);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(edit);
        layout->addWidget(label, 0, column);
        layout->addWidget(edit, 0, column + 1);
        return edit;
    };
    receivable_ = figure(0, QStringLiteral("应收款:"), QStringLiteral("yingshoukuan"));
    received_ = figure(2, QStringLiteral("已收款:"), QStringLiteral("yishoukuan"));
    arrears_ = figure(4, QStringLiteral("欠款:"), QStringLiteral("qiankuan"));
    // The problem label in column 6 takes the remaining width and shows only while
    // figures_.problem is non-empty.
    problem_ = new QLabel(figuresPanel_);
    problem_->setObjectName(QStringLiteral("figuresProblem"));
    problem_->setStyleSheet(QStringLiteral("color: #c00000;"));
    problem_->setWordWrap(true);
    problem_->hide();
    layout->addWidget(problem_, 0, 6);
    layout->setColumnStretch(6, 1);
    return figuresPanel_;
}

void GoodsLineEditor::addActions(GoodsGrid g) {
    QTableWidget* table = grid(g);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    selectRowOnRightClick(table);
    // An added-only variant keeps its catalogue shown, so the menu needs no add item.
    if (!variant().addedListOnly) {
        auto* add = new QAction(QStringLiteral("添加商品"), table);
        const AddTarget preset = g == GoodsGrid::Package ? AddTarget::Gift : AddTarget::Consumption;
        connect(add, &QAction::triggered, this, [this, preset] { toggleCatalogue(preset); });
        table->addAction(add);
    }
    auto* remove = new QAction(QStringLiteral("删除商品"), table);
    connect(remove, &QAction::triggered, this, [this, g] { deleteByMenu(g); });
    table->addAction(remove);
    // The package list offers replacing; the added list offers a return only when the variant has
    // a return command.
    if (g == GoodsGrid::Package) {
        auto* replace = new QAction(QStringLiteral("替换商品"), table);
        connect(replace, &QAction::triggered, this, &GoodsLineEditor::replaceByMenu);
        table->addAction(replace);
    } else if (variant().returnCommand) {
        auto* giveBack = new QAction(QStringLiteral("退货"), table);
        connect(giveBack, &QAction::triggered, this, &GoodsLineEditor::returnByMenu);
        table->addAction(giveBack);
    }
}

void GoodsLineEditor::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Turning read-only off does not bring the catalogue back.
    if (readOnly) hideCatalogue();
    for (GoodsGrid g : kGrids) {
        QTableWidget* table = grid(g);
        table->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::AnyKeyPressed);
        // Leaving read-only restores the replaced list's default menu and the action menus of the
        // others.
        table->setContextMenuPolicy(readOnly                   ? Qt::NoContextMenu
                                    : g == GoodsGrid::Replaced ? Qt::DefaultContextMenu
                                                               : Qt::ActionsContextMenu);
    }
}

// ---- lines

void GoodsLineEditor::refresh() {
    for (GoodsGrid g : kGrids) {
        QTableWidget* table = grid(g);
        const int rows = lines_.rowCount(g);
        // Rows are resized only on a change, and existing items are reused, with their text set
        // only when it differs, so unchanged cells are left untouched.
        if (table->rowCount() != rows) table->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString text = lines_.cell(g, r, c);
                QTableWidgetItem* item = table->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    // Alignment is set once, when the item is created: column 3 in every list,
                    // column 2 outside the package list, and the package quantity column.
                    if ((g != GoodsGrid::Package && c == 2) || c == 3)
                        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    if (g == GoodsGrid::Package && c == PackageCol::Quantity)
                        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    table->setItem(r, c, item);
                }
                if (item->text() != text) item->setText(text);
            }
        }
    }
    // The figures depend on the lines, so they are recomputed after every refresh.
    recomputeFigures();
    reportFlag();
}

void GoodsLineEditor::linesEdited() {
    // The common end of every change to the lines.
    refresh();
    emit linesChanged();
}

void GoodsLineEditor::fillFromPackage(const QString& taoxiid) {
    // Package lines are filled with today's date; if this throws, no refresh or signal follows.
    lines_.fillFromPackage(taoxiid, dates::today());
    linesEdited();
}

void GoodsLineEditor::loadOrder(qint64 kehuid) {
    orders::loadLines(lines_, kehuid);
    linesEdited();
}

void GoodsLineEditor::clearLines() {
    lines_.clearAll();
    // The emptied lines count as saved, so the flag goes off in linesEdited.
    lines_.markSaved();
    linesEdited();
}

void GoodsLineEditor::showIssue(const orders::SaveIssue& issue) {
    QTableWidget* table = grid(issue.grid);
    // Selects the refused cell and focuses its table before the prompt opens.
    table->setCurrentCell(issue.row, issue.column);
    table->setFocus();
    ShowPrompt(issue.title, issue.text, false);
}

void GoodsLineEditor::markSaved(const orders::LineKeys& keys) {
    lines_.markSaved(keys);
    // Only the flag is reported; the cell texts stay as they are.
    reportFlag();
}

void GoodsLineEditor::markSaved() {
    lines_.markSaved();
    reportFlag();
}

void GoodsLineEditor::reportFlag() {
    // Emits only when the flag differs from the last value reported; since that starts false, the
    // first signal can only carry true.
    if (lines_.changed() == reportedChanged_) return;
    reportedChanged_ = lines_.changed();
    emit goodsChangedChanged(reportedChanged_);
}

// ---- money

void GoodsLineEditor::setAmount(orders::OrderAmount field, const QString& text) {
    // Each field's text is kept as given and the figures are recomputed at once.
    amounts_[field] = text;
    recomputeFigures();
}

void GoodsLineEditor::setAmounts(const orders::OrderAmounts& amounts) {
    amounts_ = amounts;
    recomputeFigures();
}

void GoodsLineEditor::watchAmount(orders::OrderAmount field, QLineEdit* edit) {
    // Takes the field's current text first, then every later change.
    setAmount(field, edit->text());
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { setAmount(field, text); });
}

void GoodsLineEditor::recomputeFigures() {
    figures_ = orders::computeMoneyFigures(lines_, amounts_);
    // Receivable and arrears show a dash when their value tests false.
    receivable_->setText(figures_.receivable ? figures_.receivableText() : QStringLiteral("—"));
    received_->setText(figures_.receivedText());
    arrears_->setText(figures_.arrears ? figures_.arrearsText() : QStringLiteral("—"));
    problem_->setText(figures_.problem);
    problem_->setVisible(!figures_.problem.isEmpty());
    // Emitted after every recompute, even when no figure changed.
    emit figuresChanged();
}

// ---- operator actions

GoodsGrid GoodsLineEditor::gridOf(const QObject* object, bool* found) const {
    for (GoodsGrid g : kGrids) {
        // found must not be null; when the object is no table, found is false and Added is
        // returned only as a filler that callers must ignore.
        if (grid(g) == object) {
            *found = true;
            return g;
        }
    }
    *found = false;
    return GoodsGrid::Added;
}

bool GoodsLineEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    bool isGrid = false;
    const GoodsGrid g = gridOf(watched, &isGrid);
    if (readOnly_) {
        // Moving about is all a shown-only list allows.
        if (!isGrid || type == QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        return key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace ||
               (!text.isEmpty() && text[0].isPrint());
    }
    // A key release in a table or a cell editor marks the lines changed.
    if (type == QEvent::KeyRelease) {
        // Any key in the lists, moving keys too, counts as a change of the goods.
        lines_.markChanged();
        reportFlag();
        return false;
    }
    // Presses inside a cell editor are not filtered.
    if (!isGrid) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
        deleteByKey(g);
        // Delete removes the current line and is consumed, so the table never sees it.
        return true;
    }
    const QString text = key->text();
    // Non-printable keys other than Backspace pass, so the arrow keys still move about.
    if (text.isEmpty() || (!text[0].isPrint() && key->key() != Qt::Key_Backspace)) return false;
    const QModelIndex current = grid(g)->currentIndex();
    // The price editor also opens from the keyboard where the price may be typed.
    const orders::CellKeys keys = lines_.cellKeys(g, current.row(), current.column());
    // The first character decides; a refused key is consumed, so it neither opens an editor nor
    // reaches the cell.
    if (!orders::keyAccepted(keys, text[0])) return true;  // dropped without a sound
    return false;
}

void GoodsLineEditor::watchCellEditor(QWidget* editor) {
    editor->installEventFilter(this);
}

GoodsLineEditor::CellEditor GoodsLineEditor::cellEditor(GoodsGrid g, int row, int column) const {
    // The staff list is checked before the price editor; any other cell with keys is typed, one
    // without keys takes no editor.
    if (lines_.opensStaffList(g, row, column)) return CellEditor::Staff;
    if (lines_.opensPriceEditor(g, row, column)) return CellEditor::Price;
    return lines_.cellKeys(g, row, column) == orders::CellKeys::None ? CellEditor::None
                                                                     : CellEditor::Typed;
}

void GoodsLineEditor::commitCell(GoodsGrid g, int row, int column, const QString& text) {
    switch (cellEditor(g, row, column)) {
        case CellEditor::Staff:
            lines_.commitStaff(row, text);
            lines_.markChanged();
            break;
        case CellEditor::Price:
            // A refused price is still marked changed, and its prompt waits until the editor has
            // closed.
            switch (lines_.commitPrice(row, text)) {
                case orders::PriceCommit::BelowFloor:
                    promptLater(QStringLiteral("提示"),
                                QStringLiteral("超出了打折权限，系统不接受！"));
                    break;
                case orders::PriceCommit::NotANumber:
                    promptLater(QStringLiteral("提示"),
                                QStringLiteral("输入的单价不是数字，系统不接受！"));
                    break;
                default:
                    break;
            }
            lines_.markChanged();
            break;
        case CellEditor::Typed:
            lines_.commitTyped(g, row, column, text);
            break;
        case CellEditor::None:
            break;
    }
    // Every case refreshes, including a cell that takes no editor.
    linesEdited();
}

// The refusal is shown once the cell editor has closed, so the prompt taking the
// focus cannot make the editor commit a second time.
void GoodsLineEditor::promptLater(const QString& title, const QString& text) {
    // A zero-delay timer runs the prompt once control returns to the event loop; title and text
    // are captured by value.
    QTimer::singleShot(0, this, [title, text] { ShowPrompt(title, text, false); });
}

void GoodsLineEditor::deleteByKey(GoodsGrid g) {
    try {
        // A refusal shows the variant's text for the Delete key; a DbError is shown as a warning,
        // and the lines are refreshed either way.
        if (lines_.deleteByKey(g, grid(g)->currentRow()) == Outcome::Refused)
            ShowPrompt(QStringLiteral("提示"), variant().deleteKeyRefusal, false);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    linesEdited();
}

void GoodsLineEditor::deleteByMenu(GoodsGrid g) {
    // Refused deletions show the variant's menu refusal text.
    if (lines_.deleteLine(g, grid(g)->currentRow()) == Outcome::Refused)
        ShowPrompt(QStringLiteral("提示"), variant().deleteMenuRefusal, false);
    linesEdited();
}

void GoodsLineEditor::replaceByMenu() {
    try {
        lines_.replaceLine(grid(GoodsGrid::Package)->currentRow());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    linesEdited();
}

void GoodsLineEditor::returnByMenu() {
    const int row = grid(GoodsGrid::Added)->currentRow();
    // Nothing happens without a selected row or on the entry row.
    if (row < 0 || lines_.isEntryRow(GoodsGrid::Added, row)) return;
    if (const QString refusal = lines_.returnRefusal(row); !refusal.isEmpty()) {
        ShowPrompt(QStringLiteral("提示"), refusal, false);
        return;
    }
    // The notice comes before the negative line is added.
    info(this, QStringLiteral("点\"退货\"后会自动增加一行数量为负数的商品，代表退货，请不要忘记点“"
                              "退款”把已收的货款退给客户。"));
    lines_.returnLine(row);
    linesEdited();
}

void GoodsLineEditor::addFromCatalogue(const QString& spid, AddTarget target) {
    try {
        // Reached from the catalogue's goodsChosen signal; the new line gets today's date.
        lines_.addFromCatalogue(spid, target, dates::today());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    linesEdited();
}

// ---- catalogue

bool GoodsLineEditor::catalogueShown() const {
    // isVisibleTo(this) follows show and hide even while the window itself is hidden.
    return catalogue_->isVisibleTo(this);
}

void GoodsLineEditor::toggleCatalogue(AddTarget preset) {
    if (catalogueShown())
        hideCatalogue();
    else
        showCatalogue(preset);
}

void GoodsLineEditor::showCatalogue(AddTarget preset) {
    // The target is set even when the panel is already open, so another list's button switches the
    // choice.
    catalogue_->preset(preset);
    if (catalogueShown()) return;
    QWidget* host = window();
    // Widening happens only when the variant asks for it and the widget sits in a separate,
    // visible window.
    if (variant().widenWindowForCatalogue && host != this && host->isVisible()) {
        // The window grows by the panel as far as the screen allows, moving left when
        // its right edge would leave the screen; only beyond the screen's width do the
        // lists share the width with the panel.
        const int extra = kCatalogueWidth + 4;
        const QScreen* screen = host->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const QRect frame = host->frameGeometry();
        // With 1920 of room and a 1700 frame the window grows by min(220, 304) = 220; with no
        // valid screen it grows by the full 304.
        widenedBy_ = room.isValid() ? qBound(0, room.width() - frame.width(), extra) : extra;
        if (widenedBy_) {
            movedBy_ = 0;
            // A frame whose right edge is 1800 grown by 220 against a room edge of 1919 overflows
            // by 101 and moves left by that, or by less when the window is nearer the left edge.
            const int overflow = frame.right() + widenedBy_ - room.right();
            if (room.isValid() && overflow > 0) {
                movedBy_ = qMin(overflow, frame.left() - room.left());
                host->move(host->x() - movedBy_, host->y());
            }
            host->resize(host->width() + widenedBy_, host->height());
        }
    }
    catalogue_->setEnabled(true);
    catalogue_->show();
    // Each show starts on the first tab, then reloads the current page.
    catalogue_->setCurrentIndex(0);
    catalogue_->reload();
}

void GoodsLineEditor::hideCatalogue() {
    if (!catalogueShown()) return;
    catalogue_->hide();
    // Undoes only what showCatalogue applied, first the width and then the move, and clears both
    // amounts.
    if (widenedBy_) {
        QWidget* host = window();
        // Until the layouts have settled the window's least width still counts the
        // panel, and the window could not narrow back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (host->layout()) host->layout()->activate();
        host->resize(host->width() - widenedBy_, host->height());
        if (movedBy_) host->move(host->x() + movedBy_, host->y());
        widenedBy_ = 0;
        movedBy_ = 0;
    }
}

void GoodsLineEditor::reloadCatalogue() {
    // A hidden panel is reloaded when it is next shown instead.
    if (catalogueShown()) catalogue_->reload();
}

}  // namespace studio::ui
