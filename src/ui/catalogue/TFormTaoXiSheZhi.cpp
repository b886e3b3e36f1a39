/*
 * Edits which goods a chosen package includes. Choosing a package loads its details and its goods
 * lines into rows_. Choosing a category fills the right-hand catalogue list, and activating a
 * catalogue row appends that item to rows_. rows_ is the single source of truth: showLines
 * rebuilds the table from it and refreshes the cost label, and quantity edits in the table are
 * written back into rows_. Lines are removed through the context action or the Delete key, and
 * save writes rows_ for the selected package number in one call.
 */
#include "ui/catalogue/TFormTaoXiSheZhi.h"
#include "ui/widgets/ListView.h"

#include "core/catalogue/Categories.h"
#include "core/catalogue/Goods.h"
#include "core/store/Connections.h"
#include "ui/catalogue/CatalogueGrid.h"
#include "ui/catalogue/WriteErrors.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// Column order of lines_. PriceColumn is hidden in the constructor but is still filled by
// showLines, so each row carries its purchase price.
enum Column { NumberColumn, NameColumn, QuantityColumn, PriceColumn };

// Quantities are typed as digits only.
class QuantityDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Wraps the default editor and, when it is a QLineEdit, limits its keys to digits. Any other
    // editor type is returned unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) restrictKeys(edit, KeySet::Digits);
        return editor;
    }
};

}  // namespace

TFormTaoXiSheZhi::TFormTaoXiSheZhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTaoXiSheZhi"));
    setWindowTitle(QStringLiteral("套系商品设置"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;

    auto* left = new QGroupBox(QStringLiteral("套系附带的商品"), this);
    left->setObjectName(QStringLiteral("packageGroup"));
    auto* leftLayout = new QVBoxLayout(left);
    auto* form = new QFormLayout;
    package_ = new QComboBox(left);
    package_->setObjectName(QStringLiteral("packageBox"));
    form->addRow(QStringLiteral("请选择套系名称"), package_);
    // Builds the three package detail boxes. They only display what packageChosen loads, and they
    // are cleared on every package change.
    auto readOnly = [left](const char* name) {
        auto* edit = new QLineEdit(left);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        return edit;
    };
    number_ = readOnly("taoxiid");
    price_ = readOnly("taoxijiage");
    photos_ = readOnly("zs");
    form->addRow(QStringLiteral("套系编号："), number_);
    form->addRow(QStringLiteral("套系价格："), price_);
    form->addRow(QStringLiteral("赠送张数："), photos_);
    leftLayout->addLayout(form);
    // Starts with zero rows. showLines later sets the row count to rows_.size() plus one trailing
    // entry row.
    lines_ = new QTableWidget(0, 4, left);
    lines_->setObjectName(QStringLiteral("StringGrid1"));
    lines_->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("商品名称"),
                                       QStringLiteral("数量"), QStringLiteral("进价")});
    lines_->setColumnHidden(PriceColumn, true);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit, but showLines gives the editable flag only to
    // quantity cells, so the other cells do not open an editor.
    lines_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    lines_->setItemDelegateForColumn(QuantityColumn, new QuantityDelegate(lines_));
    lines_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    lines_->horizontalHeader()->setStretchLastSection(false);
    lines_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // The dialog filters the table's events so that Delete removes the current line; see
    // eventFilter.
    lines_->installEventFilter(this);
    lines_->setContextMenuPolicy(Qt::ActionsContextMenu);
    selectRowOnRightClick(lines_);
    auto* removeAction = new QAction(QStringLiteral("删除该商品"), lines_);
    removeAction->setObjectName(QStringLiteral("removeAction"));
    lines_->addAction(removeAction);
    connect(removeAction, &QAction::triggered, this, &TFormTaoXiSheZhi::removeSelectedLine);
    leftLayout->addWidget(lines_, 1);
    auto* costRow = new QHBoxLayout;
    auto* costCaption = new QLabel(QStringLiteral("套系成本合计："), left);
    cost_ = new QLabel(QStringLiteral("0.00"), left);
    cost_->setObjectName(QStringLiteral("costLabel"));
    costCaption->setBuddy(cost_);
    costRow->addWidget(costCaption);
    costRow->addWidget(cost_);
    costRow->addStretch();
    leftLayout->addLayout(costRow);
    columns->addWidget(left, 1);

    auto* right = new QGroupBox(QStringLiteral("商品"), this);
    auto* rightLayout = new QVBoxLayout(right);
    auto* rightForm = new QFormLayout;
    category_ = new QComboBox(right);
    category_->setObjectName(QStringLiteral("categoryBox"));
    rightForm->addRow(QStringLiteral("请选择商品分类:"), category_);
    rightLayout->addLayout(rightForm);
    using catalogue::Goods;
    using C = models::Columns<Goods>;
    // Catalogue list model showing number, name, unit and selling price. The key set just below is
    // spid, which addFromCatalogue reads back through keyAt.
    goods_ = new models::RowModel<Goods>({C::text(QStringLiteral("编号"), &Goods::spid),
                                          C::text(QStringLiteral("商品名称"), &Goods::spname),
                                          C::text(QStringLiteral("单位"), &Goods::spdanwei),
                                          C::money(QStringLiteral("卖价"), &Goods::spjiage2)},
                                         this);
    goods_->setKey([](const Goods& g) { return g.spid; });
    catalogue_ = new CatalogueGrid(goods_, right);
    catalogue_->setObjectName(QStringLiteral("DBGrid2"));
    rightLayout->addWidget(catalogue_, 1);
    addHint(rightLayout, right, QStringLiteral("双击商品就可以为套系增加商品"), "listHint");
    columns->addWidget(right, 1);
    layout->addLayout(columns, 1);

    auto* explanation = new QLabel(
        QStringLiteral(
            "选择套系在为套系增加商品，双击右边的商品就可以为左边的套系商品增加一行商品，商品数量可"
            "以修改，默认为1个。删除套系里\n"
            "商品请点该商品然后按鼠标右键在弹出菜单里点删除，或者您直接按键盘上‘delete’键。"),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    addCommandRow(
        layout, this,
        {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}}, QStringLiteral("关 闭")});

    // These connections are made before the initial fill. The signal blockers further down keep
    // that fill from calling packageChosen or categoryChosen once per added item.
    connect(package_, &QComboBox::currentIndexChanged, this, &TFormTaoXiSheZhi::packageChosen);
    connect(category_, &QComboBox::currentIndexChanged, this, &TFormTaoXiSheZhi::categoryChosen);
    connect(catalogue_, &CatalogueGrid::rowActivated, this, &TFormTaoXiSheZhi::addFromCatalogue);
    // Copies a quantity edit into rows_ and recomputes the cost. The row check skips the trailing
    // entry row, whose index equals rows_.size(), and edits to other columns are ignored.
    // showLines blocks lines_ signals, so its own setItem calls never reach this handler.
    connect(lines_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != QuantityColumn || item->row() >= int(rows_.size())) return;
        rows_[item->row()].quantity = item->text().trimmed();
        cost_->setText(catalogue::packageCost(rows_).toString());
    });

    // Both combo boxes are left with no current item afterwards, so nothing is loaded until the
    // operator makes a choice.
    try {
        const QSqlDatabase db = store::mainDb();
        const QSignalBlocker blockPackages(package_);
        const QSignalBlocker blockCategories(category_);
        // The result of checkPackageNumbers is passed to packages as a flag. Each item's text is
        // the package name and its data the package number, which packageChosen and save read back
        // through currentData.
        for (const catalogue::Package& p :
             catalogue::packages(db, catalogue::checkPackageNumbers(db).ok()))
            package_->addItem(p.taoxiname, p.taoxiid);
        package_->setCurrentIndex(-1);
        for (const catalogue::Category& c : catalogue::categories(db)) category_->addItem(c.name);
        category_->setCurrentIndex(-1);
    } catch (const DbError& e) {
        showWriteError(this, e);
    }
    showLines();
    resize(960, 600);
}

QString TFormTaoXiSheZhi::costText() const {
    return cost_->text();
}

// Resets all package state before loading. An empty number (no selection) or a database error
// therefore leaves an empty table and blank detail boxes. Unsaved edits to the previous package's
// lines are discarded.
void TFormTaoXiSheZhi::packageChosen() {
    rows_.clear();
    number_->clear();
    price_->clear();
    photos_->clear();
    const QString taoxiid = package_->currentData().toString();
    if (!taoxiid.isEmpty()) {
        try {
            const QSqlDatabase db = store::mainDb();
            // When package returns nothing, the detail boxes stay blank, but the goods lines are
            // still loaded.
            if (const auto p = catalogue::package(db, taoxiid)) {
                number_->setText(p->taoxiid);
                price_->setText(p->taoxijiage);
                photos_->setText(p->zs);
            }
            rows_ = catalogue::packageGoods(db, taoxiid);
        } catch (const DbError& e) {
            showWriteError(this, e);
        }
    }
    showLines();
}

// With no category chosen, or on a database error, goods stays empty and the catalogue list is
// cleared.
void TFormTaoXiSheZhi::categoryChosen() {
    std::vector<catalogue::Goods> goods;
    if (category_->currentIndex() >= 0) {
        try {
            goods = catalogue::goodsOfCategory(store::mainDb(), category_->currentText());
        } catch (const DbError& e) {
            showWriteError(this, e);
        }
    }
    goods_->setRows(goods);
}

// Rebuilds lines_ entirely from rows_ while its signals are blocked. Setting the row count to zero
// first drops every old item before the new ones are created.
void TFormTaoXiSheZhi::showLines() {
    const QSignalBlocker block(lines_);
    lines_->setRowCount(0);
    lines_->setRowCount(int(rows_.size()) + 1);
    auto cell = [](const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return item;
    };
    for (int r = 0; r < int(rows_.size()); ++r) {
        const catalogue::PackageGoodsLine& line = rows_[r];
        lines_->setItem(r, NumberColumn, cell(line.spid, false));
        lines_->setItem(r, NameColumn, cell(line.name, false));
        lines_->setItem(r, QuantityColumn, cell(line.quantity, true));
        lines_->setItem(r, PriceColumn, cell(line.purchasePrice, false));
    }
    // The entry row at the end takes goods from the list, never typing.
    for (int c = 0; c < 4; ++c) lines_->setItem(int(rows_.size()), c, cell(QString(), false));
    // Row headers number the lines from 1 and leave the entry row blank. For example, two lines
    // give the labels 1, 2 and an empty one.
    QStringList numbers;
    for (int r = 1; r <= int(rows_.size()); ++r) numbers << QString::number(r);
    numbers << QString();
    lines_->setVerticalHeaderLabels(numbers);
    lines_->resizeColumnToContents(NumberColumn);
    // The cost is refreshed on every rebuild, so the label always matches rows_ after add, remove
    // or package change.
    cost_->setText(catalogue::packageCost(rows_).toString());
}

// A row without a goods number is ignored. describeLine builds the line with quantity "1", and a
// database error leaves rows_ unchanged. No check against existing lines is made here, and the new
// last line is selected afterwards.
void TFormTaoXiSheZhi::addFromCatalogue(int row) {
    const QString spid = catalogue_->keyAt(row);
    if (spid.isEmpty()) return;
    try {
        rows_.push_back(catalogue::describeLine(store::mainDb(), spid, QStringLiteral("1")));
    } catch (const DbError& e) {
        showWriteError(this, e);
        return;
    }
    showLines();
    lines_->selectRow(int(rows_.size()) - 1);
}

// The entry row or no selection does nothing. Afterwards the same index stays selected, or the new
// last line if the removed one was last. For example, removing index 2 of three lines gives
// qMin(2, 1) = 1; removing the only line passes -1.
void TFormTaoXiSheZhi::removeSelectedLine() {
    const int row = lines_->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    rows_.erase(rows_.begin() + row);
    showLines();
    lines_->selectRow(qMin(row, int(rows_.size()) - 1));
}

// Consumes only Delete presses on the table, even when no line is selected; every other event goes
// to the base filter.
bool TFormTaoXiSheZhi::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lines_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelectedLine();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Requires a chosen package. A refusal comes back as Status and is shown as a warning; a DbError
// is shown with the extra flag set. The dialog stays open after a successful save.
void TFormTaoXiSheZhi::save() {
    const QString taoxiid = package_->currentData().toString();
    if (taoxiid.isEmpty()) {
        info(this, QStringLiteral("请先选择套系名称！"));
        return;
    }
    Status s = Status::success();
    try {
        s = catalogue::savePackageGoods(store::mainDb(), taoxiid, rows_);
    } catch (const DbError& e) {
        showWriteError(this, e, true);
        return;
    }
    if (!s) {
        warn(this, s.message());
        return;
    }
    info(this, QStringLiteral("保存成功！"));
}

}  // namespace studio::ui
