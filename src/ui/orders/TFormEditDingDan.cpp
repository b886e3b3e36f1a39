/*
 * Corrects any order but the newest. The constructor builds the field grid from kFields and
 * kStagePayments into fields_, keyed by column. It adds the package, department and clerk lists, a
 * goods editor that watches the amount boxes, and an editable supplements grid whose total is
 * shown in bukuanTotal. showOrder loads one order and records kehuid_, version_ and the order's
 * stored package state, which choosePackage uses to switch packages or return to the stored one.
 * saveCorrection sends everything as one draft with the version as read. deleteShownOrder refuses
 * the newest order as of opening. While filling_ is set, grid edits do not recompute the total.
 */
#include "ui/orders/TFormEditDingDan.h"

#include "core/catalogue/Packages.h"
#include "core/catalogue/Staff.h"
#include "core/common/Dates.h"
#include "core/orders/Booking.h"
#include "core/orders/OrderCorrection.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormedit3.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio::ui {

using orders::OrderAmount;

namespace {

// Decides in makeBox how each box behaves: a free text box, a date box, an amount box, a count
// box, or a read-only box.
enum class Kind { Text, Date, Amount, Count, Shown };

struct FieldSpec {
    const char* column;
    const char16_t* caption;
    Kind kind;
};

// The order's boxes in screen order; the package, department and clerk lists sit
// in their own places of the grid.
constexpr FieldSpec kFields[] = {
    {"member", u"会员编号：", Kind::Text},
    {"sgid", u"手工编号：", Kind::Text},
    {"name", u"男宾姓名：", Kind::Text},
    {"namev", u"女宾姓名：", Kind::Text},
    {"jiage", u"套系价格：", Kind::Shown},
    {"zengsongzhangshu", u"套系张数：", Kind::Shown},
    {"xuanpiandazhe", u"选片打折：", Kind::Shown},
    {"yuyuedate", u"预约时间：", Kind::Date},
    {"paizhaodate", u"拍照时间：", Kind::Date},
    {"jiehundate", u"结婚日期：", Kind::Date},
    {"xunpiandate", u"选片时间：", Kind::Date},
    {"qujiandate", u"取件时间：", Kind::Date},
    {"paizhaozhangshu", u"拍照张数：", Kind::Count},
    {"xuanpianzhangshu", u"选片张数：", Kind::Count},
    {"dzjine", u"预约打折：", Kind::Amount},
    {"er", u"二次制单：", Kind::Text},
    {"bukuanTotal", u"补款总额：", Kind::Shown},
};

// Amount and date alternate, four boxes to a grid row, so each row holds two stages.
constexpr FieldSpec kStagePayments[] = {
    {"dingjin", u"预约收款：", Kind::Amount}, {"yyskdate", u"日期：", Kind::Date},
    {"pzsk", u"拍照收款：", Kind::Amount},    {"pzskdate", u"日期：", Kind::Date},
    {"xpsk", u"选片收款：", Kind::Amount},    {"xpskdate", u"日期：", Kind::Date},
    {"qjsk", u"取件收款：", Kind::Amount},    {"qjskdate", u"日期：", Kind::Date},
};

// Column indexes of the supplements grid; SupOrder also carries the row's key.
enum SupplementColumn { SupOrder, SupItem, SupAmount, SupDate };

// Builds one box for a FieldSpec, with its column as object name so fields_ and showOrder can key
// on it.
QLineEdit* makeBox(QWidget* parent, const FieldSpec& f) {
    auto* edit = new QLineEdit(parent);
    const QString column = QLatin1String(f.column);
    edit->setObjectName(column);
    switch (f.kind) {
        case Kind::Date:
            makeDateField(edit);
            break;
        case Kind::Amount:
            makeAmountField(edit);
            break;
        case Kind::Count:
            makeCountField(edit);
            break;
        case Kind::Shown:
            edit->setReadOnly(true);
            break;
        case Kind::Text:
            break;
    }
    // Only editable non-date boxes are limited, to the dingdan column's width; a width of 0 sets
    // no limit.
    if (f.kind != Kind::Shown && f.kind != Kind::Date)
        if (const int width = schema::columnWidth(QStringLiteral("dingdan"), column))
            edit->setMaxLength(width);
    return edit;
}

// Zero-padded to six digits, e.g. 7 becomes "000007".
QString orderNumberText(qint64 kehuid) {
    return QStringLiteral("%1").arg(kehuid, 6, 10, QLatin1Char('0'));
}

}  // namespace

TFormEditDingDan::TFormEditDingDan(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormEditDingDan"));
    setWindowTitle(QStringLiteral("修 改 定 单"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* listCaption = new QLabel(QStringLiteral("流水单号:"), this);
    orders_ = new QComboBox(this);
    orders_->setObjectName(QStringLiteral("orderList"));
    orders_->setEditable(false);
    orders_->setMinimumWidth(110);
    listCaption->setBuddy(orders_);
    top->addWidget(listCaption);
    top->addWidget(orders_);
    auto* advice = new QLabel(QStringLiteral("强烈建议您使用前请阅读帮助！"), this);
    markAsHint(advice, QStringLiteral("font-weight: bold;"));
    top->addSpacing(12);
    top->addWidget(advice);
    top->addStretch();
    QPushButton* couple = namedButton(this, QStringLiteral("修改客户资料"), "coupleButton");
    QPushButton* help = namedButton(this, QStringLiteral("帮 助"), "helpButton");
    connect(couple, &QPushButton::clicked, this, &TFormEditDingDan::editCouple);
    connect(help, &QPushButton::clicked, this, &TFormEditDingDan::showHelp);
    top->addWidget(couple);
    top->addWidget(help);
    layout->addLayout(top);

    layout->addWidget(buildFields());
    goods_ = new GoodsLineEditor(orders::GoodsVariant::correction(), this);
    layout->addWidget(goods_, 1);
    // Must follow buildFields, which fills fields_. Each amount box is handed to the goods editor
    // under its OrderAmount.
    for (const auto& [amount, column] :
         {std::pair{OrderAmount::Jiage, "jiage"}, std::pair{OrderAmount::Dzjine, "dzjine"},
          std::pair{OrderAmount::Xuanpiandazhe, "xuanpiandazhe"},
          std::pair{OrderAmount::Dingjin, "dingjin"}, std::pair{OrderAmount::Pzsk, "pzsk"},
          std::pair{OrderAmount::Xpsk, "xpsk"}, std::pair{OrderAmount::Qjsk, "qjsk"},
          std::pair{OrderAmount::BukuanTotal, "bukuanTotal"}})
        goods_->watchAmount(amount, fields_.value(QLatin1String(column)));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildSupplements(), 1);
    auto* commands = new QVBoxLayout;
    QPushButton* save = namedButton(this, QStringLiteral("保存修改"), "saveButton");
    QPushButton* remove = namedButton(this, QStringLiteral("删 除"), "deleteButton");
    QPushButton* quit = namedButton(this, QStringLiteral("退 出"), "exitButton");
    connect(save, &QPushButton::clicked, this, &TFormEditDingDan::saveCorrection);
    connect(remove, &QPushButton::clicked, this, &TFormEditDingDan::deleteShownOrder);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    commands->addWidget(save);
    commands->addWidget(remove);
    commands->addStretch();
    commands->addWidget(quit);
    bottom->addLayout(commands);
    layout->addLayout(bottom);

    QList<qint64> numbers;
    try {
        numbers = orders::allOrderNumbers(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    for (qint64 k : numbers) orders_->addItem(orderNumberText(k), k);
    // The first listed number is taken as the newest. It stays fixed for this window and guards
    // deleteShownOrder.
    newestWhenOpened_ = numbers.isEmpty() ? 0 : numbers.first();
    // activated fires only on a user's choice, so setCurrentIndex inside showOrder does not call
    // showOrder again.
    connect(orders_, &QComboBox::activated, this,
            [this](int index) { showOrder(orders_->itemData(index).toLongLong()); });
    if (!numbers.isEmpty()) showOrder(numbers.first());
    resize(1010, 720);
}

QWidget* TFormEditDingDan::buildFields() {
    auto* box = new QWidget(this);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Each field takes a caption column and a box column. Slot 7 lands on row 1, grid column 4.
    constexpr int kPerRow = 5;
    int slot = 0;
    auto place = [&](const QString& caption, QWidget* field) {
        addField(grid, slot / kPerRow, (slot % kPerRow) * 2, caption, field);
        ++slot;
    };
    for (const FieldSpec& f : kFields) {
        QLineEdit* edit = makeBox(box, f);
        fields_.insert(edit->objectName(), edit);
        place(QString::fromUtf16(f.caption), edit);
        // The package list follows namev, and the department and clerk lists follow dzjine, each
        // taking the next slot.
        if (QLatin1String(f.column) == u"namev") {
            package_ = new QComboBox(box);
            package_->setObjectName(QStringLiteral("taoxi"));
            package_->setEditable(false);
            place(QStringLiteral("套系名称："), package_);
        }
        if (QLatin1String(f.column) == u"dzjine") {
            department_ = new QComboBox(box);
            department_->setObjectName(QStringLiteral("bumen"));
            department_->setEditable(false);
            place(QStringLiteral("定单部门："), department_);
            clerk_ = new QComboBox(box);
            clerk_->setObjectName(QStringLiteral("fuzeren"));
            clerk_->setEditable(false);
            place(QStringLiteral("一次制单："), clerk_);
        }
    }
    outer->addLayout(grid);

    auto* payments = new QGroupBox(QStringLiteral("流程收款"), box);
    auto* paymentGrid = new QGridLayout(payments);
    paymentGrid->setContentsMargins(6, 2, 6, 2);
    paymentGrid->setHorizontalSpacing(4);
    // Two stages a line: four amounts with whole dates do not fit 1024 pixels in one.
    int index = 0;
    for (const FieldSpec& f : kStagePayments) {
        QLineEdit* edit = makeBox(payments, f);
        // A date box holds a whole "yyyy-MM-dd" in the window's font.
        const int dateWidth =
            edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16;
        edit->setFixedWidth(f.kind == Kind::Date ? dateWidth : 84);
        fields_.insert(edit->objectName(), edit);
        // Four boxes a row, e.g. index 5 (pzskdate... xpsk) lands on row 1, grid column 2.
        addField(paymentGrid, index / 4, (index % 4) * 2, QString::fromUtf16(f.caption), edit);
        ++index;
    }
    // Column 8 takes the spare width, so the fixed-width boxes stay packed to the left.
    paymentGrid->setColumnStretch(8, 1);
    outer->addWidget(payments);

    try {
        const QSqlDatabase db = store::mainDb();
        for (const catalogue::Package& p : catalogue::packages(db, true))
            package_->addItem(p.taoxiname, p.taoxiid);
        for (const catalogue::Department& d : catalogue::departments(db))
            department_->addItem(d.name, QString::number(d.id));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    connect(package_, &QComboBox::activated, this, &TFormEditDingDan::choosePackage);
    // The current clerk name is passed as the one to keep while the list is refilled for the new
    // department.
    connect(department_, &QComboBox::activated, this,
            [this] { fillClerks(clerk_->currentText()); });
    return box;
}

QWidget* TFormEditDingDan::buildSupplements() {
    auto* box = new QGroupBox(QStringLiteral("流程补款"), this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    supplements_ = new QTableWidget(0, 4, box);
    supplements_->setObjectName(QStringLiteral("supplements"));
    supplements_->setHorizontalHeaderLabels({QStringLiteral("客户编号"), QStringLiteral("补款项目"),
                                             QStringLiteral("补款金额"),
                                             QStringLiteral("补款时间")});
    supplements_->verticalHeader()->hide();
    supplements_->verticalHeader()->setDefaultSectionSize(20);
    supplements_->horizontalHeader()->setSectionResizeMode(SupItem, QHeaderView::Stretch);
    supplements_->setSelectionBehavior(QAbstractItemView::SelectRows);
    supplements_->setSelectionMode(QAbstractItemView::SingleSelection);
    supplements_->setMaximumHeight(110);
    // During programmatic row fills filling_ is set, so the total is recomputed once afterwards
    // instead of at every cell.
    connect(supplements_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) supplementsEdited();
    });
    layout->addWidget(supplements_, 1);
    auto* buttons = new QVBoxLayout;
    QPushButton* add = namedButton(box, QStringLiteral("增加补款"), "addSupplementButton");
    QPushButton* remove = namedButton(box, QStringLiteral("删除补款"), "removeSupplementButton");
    connect(add, &QPushButton::clicked, this, &TFormEditDingDan::addSupplement);
    connect(remove, &QPushButton::clicked, this, &TFormEditDingDan::removeSupplement);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    return box;
}

// On a read error the clerk list is rebuilt from an empty name list.
void TFormEditDingDan::fillClerks(const QString& keep) {
    QStringList names;
    try {
        names = orders::staffOfDepartment(store::mainDb(), department_->currentData().toString(),
                                          branch());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    makeNameList(clerk_, names, keep);
}

// Everything is read before any member changes, so an unknown order or a read error leaves the
// window's state as it was.
void TFormEditDingDan::showOrder(qint64 kehuid) {
    QSqlRecord order;
    std::vector<orders::SupplementEdit> supplements;
    try {
        order = orders::orderRecord(store::mainDb(), kehuid);
        if (order.isEmpty()) return;
        supplements = orders::supplementEdits(store::mainDb(), kehuid);
        goods_->hideCatalogue();
        goods_->setPickupFinished(false);
        goods_->loadOrder(kehuid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    filling_ = true;
    kehuid_ = kehuid;
    version_ = order.value(QStringLiteral("version")).toLongLong();
    // Selects the order in the list when it was chosen some other way, e.g. by the constructor.
    orders_->setCurrentIndex(orders_->findData(kehuid));
    // Only boxes whose column is in the record are filled. Columns ending in "date" go through
    // shownDate; others are shown as plain text.
    for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it) {
        if (!order.contains(it.key())) continue;
        const QVariant value = order.value(it.key());
        it.value()->setText(it.key().endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                                      : value.toString());
    }
    const QString taoxiid = order.value(QStringLiteral("taoxiid")).toString();
    // A package that is missing from the list, e.g. one no longer listed, is added so the order's
    // own package can still be selected.
    if (package_->findData(taoxiid) < 0)
        package_->addItem(order.value(QStringLiteral("taoxiname")).toString(), taoxiid);
    package_->setCurrentIndex(package_->findData(taoxiid));
    // These stored values let choosePackage go back to the order's package without reading the
    // store again.
    shownPackage_ = storedPackage_ = taoxiid;
    storedPrice_ = order.value(QStringLiteral("jiage")).toString();
    storedCount_ = order.value(QStringLiteral("zengsongzhangshu")).toString();
    storedPackageLines_ = goods_->lines().snapshot(orders::GoodsGrid::Package);
    department_->setCurrentIndex(
        department_->findData(order.value(QStringLiteral("bumen")).toString()));
    fillClerks(order.value(QStringLiteral("fuzeren")).toString());

    // Rows are rebuilt under filling_, then the total is computed once from the fresh rows.
    supplements_->setRowCount(0);
    for (const orders::SupplementEdit& s : supplements) appendSupplementRow(kehuid, s);
    filling_ = false;
    supplementsEdited();
}

// One editable row of the supplements grid; the order number is read-only and
// carries the row's key (0 for a new one).
int TFormEditDingDan::appendSupplementRow(qint64 kehuid, const orders::SupplementEdit& s) {
    const int row = supplements_->rowCount();
    supplements_->insertRow(row);
    auto* number = new QTableWidgetItem(QString::number(kehuid));
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    // The key rides in UserRole; saveCorrection reads it back to tell stored rows from new ones.
    number->setData(Qt::UserRole, s.id);
    supplements_->setItem(row, SupOrder, number);
    supplements_->setItem(row, SupItem, new QTableWidgetItem(s.item));
    supplements_->setItem(row, SupAmount, new QTableWidgetItem(s.amount));
    supplements_->setItem(row, SupDate, new QTableWidgetItem(s.date));
    return row;
}

// Sums the amount column, e.g. rows of 100.00 and 50.50 give 150.50 in bukuanTotal; rows with no
// amount cell add nothing.
void TFormEditDingDan::supplementsEdited() {
    Money total;
    for (int r = 0; r < supplements_->rowCount(); ++r)
        if (const QTableWidgetItem* item = supplements_->item(r, SupAmount))
            total += Money::parse(item->text());
    fields_.value(QStringLiteral("bukuanTotal"))->setText(total.toString());
}

void TFormEditDingDan::addSupplement() {
    if (kehuid_ == 0) return;
    // filling_ keeps the four setItem calls from recomputing the total midway; it is recomputed
    // once at the end.
    filling_ = true;
    orders::SupplementEdit fresh;
    fresh.amount = QStringLiteral("0.00");
    fresh.date = dates::todayText();
    const int row = appendSupplementRow(kehuid_, fresh);
    filling_ = false;
    supplements_->setCurrentCell(row, SupItem);
    // Opens the item cell for typing at once, since a new row starts with an empty item.
    supplements_->editItem(supplements_->item(row, SupItem));
    supplementsEdited();
}

// Only the grid row goes. The store changes when the correction is saved, since the draft carries
// just the remaining rows.
void TFormEditDingDan::removeSupplement() {
    const int row = supplements_->currentRow();
    if (row < 0) return;
    supplements_->removeRow(row);
    supplementsEdited();
}

// Three cases: the package already shown is ignored, the stored package restores its snapshot, and
// any other package is read from the catalogue.
void TFormEditDingDan::choosePackage(int index) {
    const QString taoxiid = package_->itemData(index).toString();
    if (taoxiid == shownPackage_) return;
    if (taoxiid == storedPackage_) {
        // Back to the order's own package: its stored lines and price, as read.
        goods_->editLines().restore(storedPackageLines_);
        goods_->refresh();
        shownPackage_ = taoxiid;
        fields_.value(QStringLiteral("jiage"))->setText(storedPrice_);
        fields_.value(QStringLiteral("zengsongzhangshu"))->setText(storedCount_);
        return;
    }
    std::optional<catalogue::Package> package;
    try {
        package = catalogue::package(store::mainDb(), taoxiid);
        // The goods lines are replaced only when the package was found; an unknown id changes
        // nothing.
        if (package) goods_->fillFromPackage(taoxiid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!package) return;
    shownPackage_ = taoxiid;
    fields_.value(QStringLiteral("jiage"))->setText(package->taoxijiage);
    fields_.value(QStringLiteral("zengsongzhangshu"))->setText(package->zs);
}

void TFormEditDingDan::saveCorrection() {
    if (kehuid_ == 0) return;
    orders::OrderCorrectionDraft draft;
    draft.kehuid = kehuid_;
    draft.version = version_;
    for (const QString& column : orders::correctionColumns())
        if (QLineEdit* edit = fields_.value(column)) draft.fields.insert(column, edit->text());
    draft.fields.insert(QStringLiteral("bumen"), department_->currentData().toString());
    draft.fields.insert(QStringLiteral("fuzeren"), clerk_->currentText());
    draft.taoxiid = package_->currentData().toString();
    // The draft points at the editor's lines rather than holding its own copy.
    draft.lines = &goods_->lines();
    for (int r = 0; r < supplements_->rowCount(); ++r) {
        const auto text = [this, r](int column) {
            const QTableWidgetItem* item = supplements_->item(r, column);
            return item ? item->text() : QString();
        };
        // appendSupplementRow sets the SupOrder item on every row, so it is read without a null
        // check. The other cells fall back to empty text.
        draft.supplements.push_back(
            {supplements_->item(r, SupOrder)->data(Qt::UserRole).toLongLong(), text(SupItem),
             text(SupAmount), text(SupDate)});
    }
    orders::OrderCorrectionResult saved;
    try {
        saved = orders::saveOrderCorrection(store::mainDb(), draft, dates::today());
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    // A goods problem is shown in the goods editor, and no other message appears.
    if (saved.goodsIssue) {
        goods_->showIssue(*saved.goodsIssue);
        return;
    }
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        if (saved.stale) showOrder(kehuid_);
        // A message starting with the name tag puts the cursor back in the groom's name box.
        if (saved.status.message().startsWith(QStringLiteral("[客户姓名]")))
            fields_.value(QStringLiteral("name"))->setFocus();
        return;
    }
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("修改成功！"), false);
    accept();
}

void TFormEditDingDan::deleteShownOrder() {
    if (kehuid_ == 0) return;
    // The newest number as of opening, or anything above it, is refused before asking.
    if (kehuid_ >= newestWhenOpened_) {
        info(this, orders::newestOrderRefusal());
        return;
    }
    if (!ask(this, QStringLiteral("真的想删除这个定单吗？删除后可不能在恢复了！"),
             QStringLiteral("提示")))
        return;
    orders::SaveOutcome deleted;
    try {
        // newestWhenOpened_ goes to the store as well, so the rule holds against the stored data.
        deleted = orders::deleteOrder(store::mainDb(), kehuid_, version_, newestWhenOpened_);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有删除，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    if (!deleted.ok()) {
        ShowPrompt(QStringLiteral("提示"), deleted.status.message(), false);
        if (deleted.stale) showOrder(kehuid_);
        return;
    }
    info(this, QStringLiteral("删除成功！"));
    accept();
}

void TFormEditDingDan::editCouple() {
    if (kehuid_ == 0) return;
    TFormedit3 couple(kehuid_, version_, this);
    // Nothing changes unless the couple dialog was accepted and reports a saved version.
    if (couple.exec() != QDialog::Accepted || !couple.savedVersion()) return;
    // The couple's data is stored; this window shows it and goes on from there.
    version_ = couple.savedVersion();
    // Only the three boxes the couple dialog can change are read again; other typed edits stay.
    try {
        if (const auto c = orders::orderCouple(store::mainDb(), kehuid_)) {
            fields_.value(QStringLiteral("name"))->setText(c->name);
            fields_.value(QStringLiteral("namev"))->setText(c->namev);
            fields_.value(QStringLiteral("jiehundate"))->setText(c->jiehundate);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormEditDingDan::showHelp() {
    // Not modal, and deleted when closed, so each help click opens a new window.
    auto* help = new TFormEditHelp(this);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->show();
}

}  // namespace studio::ui
