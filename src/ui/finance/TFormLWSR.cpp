/*
 * Records single-item sales ("LW" numbers) in a five-tab dialog. The entry tab creates a sale,
 * loads a stored one, prints it, takes its pickup payment or cancels it. The other tabs list sales
 * by deposit date, by name, by pickup due today or tomorrow, and by arrears. setMode turns
 * controls on and off. In New only save is enabled. In Stored print, pickup and cancel are
 * enabled. In NotANumber and Missing the customer fields and goods lines are off. Enter in the
 * number or name box is caught by eventFilter and loads a sale. Activating a row in any list
 * rereads that sale from the database, switches to the entry tab and loads it. The query and
 * arrears tabs share one model, so each of their queries replaces what both show.
 */
#include "ui/finance/TFormLWSR.h"

#include "core/common/Dates.h"
#include "core/finance/FinancePrints.h"
#include "core/orders/Booking.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/reports/ReportCompany.h"
#include "core/reports/XlsxExport.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/finance/TFormLWSRbk.h"
#include "ui/finance/TFormzhichu.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/ReportPreview.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

using finance::SaleRow;

// The staff list is read anew each time it drops down (staff come and go).
class StaffList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // The staff list is reread from the database each time it opens. The chosen name is kept by
    // text: if that person is no longer listed, findText returns -1 and the selection becomes
    // empty.
    void showPopup() override {
        const QString chosen = currentText();
        clear();
        try {
            addItems(orders::branchStaffNames(store::mainDb(), store::settingsDb()));
        } catch (const DbError& e) {
            warn(this, e.userMessage());
        }
        setCurrentIndex(findText(chosen));
        QComboBox::showPopup();
    }
};

// Called once per model, so the list model and the due model each get their own column set.
QList<models::Column<SaleRow>> saleColumns() {
    using C = models::Columns<SaleRow>;
    return {C::text(QStringLiteral("客户编号"), &SaleRow::kehuid),
            C::text(QStringLiteral("客户姓名"), &SaleRow::name),
            C::text(QStringLiteral("客户电话"), &SaleRow::tel),
            C::text(QStringLiteral("客户地址"), &SaleRow::addr),
            C::money(QStringLiteral("客户欠款"), &SaleRow::qiankuan),
            C::money(QStringLiteral("定金收款"), &SaleRow::sk),
            C::date(QStringLiteral("定金收款时间"), &SaleRow::skdate),
            C::money(QStringLiteral("取件收款"), &SaleRow::sk2),
            C::date(QStringLiteral("取件收款时间"), &SaleRow::sk2date),
            C::date(QStringLiteral("取件日期"), &SaleRow::qjdate),
            C::text(QStringLiteral("是否已经取走"),
                    [](const SaleRow& r) {
                        // The qjf flag is shown as 是 or 否.
                        return r.qjf ? QStringLiteral("是") : QStringLiteral("否");
                    })
                .centred(),
            C::text(QStringLiteral("备注"), &SaleRow::beizhu)};
}

// Caption and edit fill columns column and column+1, which is why the entry grid uses columns 0,
// 2, 4 and 6.
QLineEdit* box(QGridLayout* grid, int row, int column, const QString& caption, const char* name,
               QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

}  // namespace

TFormLWSR::TFormLWSR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormLWSR"));
    setWindowTitle(QStringLiteral("单项收入"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    // The models exist before the pages are built, because the pages create ListViews over them.
    listRows_ = new models::RowModel<SaleRow>(saleColumns(), this);
    dueRows_ = new models::RowModel<SaleRow>(saleColumns(), this);
    tabs_->addTab(buildEntryPage(), QStringLiteral("单项收入"));
    tabs_->addTab(buildQueryPage(), QStringLiteral("单项业务查询"));
    tabs_->addTab(buildDuePage(), QStringLiteral("今、明两天取件客户"));
    tabs_->addTab(buildArrearsPage(), QStringLiteral("欠款查询"));
    // The fifth tab is an empty page. Selecting it closes the dialog through the handler below.
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("  关  闭 "));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 4 is the position of the close tab, so inserting a tab before it means changing
        // this number.
        if (index == 4) close();
    });
    // startNew touches widgets from the entry page, so it runs only after every page has been
    // built.
    startNew();
    resize(1010, 700);
    name_->setFocus();
}

QWidget* TFormLWSR::buildEntryPage() {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    auto* numberCaption = new QLabel(QStringLiteral("客户编号"), page);
    number_ = new QLineEdit(page);
    number_->setObjectName(QStringLiteral("kehuid"));
    number_->setMaximumWidth(120);
    numberCaption->setBuddy(number_);
    QPushButton* help = namedButton(page, QStringLiteral("?"), "helpButton");
    help->setMaximumWidth(28);
    connect(help, &QPushButton::clicked, this, &TFormLWSR::showHelp);
    // Enter in the number box is handled in eventFilter, which loads or restarts a sale instead of
    // moving focus.
    number_->installEventFilter(this);
    top->addWidget(numberCaption);
    top->addWidget(number_);
    top->addWidget(help);
    top->addSpacing(24);
    layout->addLayout(top);

    customer_ = new QGroupBox(QStringLiteral("客户资料"), page);
    auto* grid = new QGridLayout(customer_);
    name_ = box(grid, 0, 0, QStringLiteral("客户姓名"), "name", customer_);
    name_->setMaxLength(8);
    tel_ = box(grid, 0, 2, QStringLiteral("客户电话"), "tel", customer_);
    // The member-card box carries the object name "addr" and is filled from SaleRow::addr in load.
    card_ = box(grid, 0, 4, QStringLiteral("会员卡号"), "addr", customer_);
    card_->setMaxLength(30);
    deposit_ = box(grid, 0, 6, QStringLiteral("定金"), "sk", customer_);
    restrictKeys(deposit_, KeySet::SignedAmount);
    formatAmountOnLeave(deposit_, false);
    auto* staffCaption = new QLabel(QStringLiteral("门市人员"), customer_);
    staff_ = new StaffList(customer_);
    staff_->setObjectName(QStringLiteral("ren"));
    staffCaption->setBuddy(staff_);
    grid->addWidget(staffCaption, 1, 0);
    grid->addWidget(staff_, 1, 1);
    depositDate_ = box(grid, 1, 2, QStringLiteral("收款日期"), "skdate", customer_);
    // The deposit date is set by startNew or load, or by eventFilter when an empty box gets focus.
    // It cannot be typed into.
    depositDate_->setReadOnly(true);
    pickupDate_ = box(grid, 1, 4, QStringLiteral("取件日期"), "qjdate", customer_);
    restrictKeys(pickupDate_, KeySet::Date);
    pickupPaid_ = box(grid, 1, 6, QStringLiteral("取件收款"), "sk2", customer_);
    // The pickup payment can only change through load or after a stored pickup in takePickup.
    pickupPaid_->setReadOnly(true);
    remarks_ = new QLineEdit(customer_);
    remarks_->setObjectName(QStringLiteral("beizhu"));
    auto* remarksCaption = new QLabel(QStringLiteral("备注"), customer_);
    remarksCaption->setBuddy(remarks_);
    grid->addWidget(remarksCaption, 2, 0);
    grid->addWidget(remarks_, 2, 1, 1, 7);
    layout->addWidget(customer_);
    for (QLineEdit* date : {depositDate_, pickupDate_}) date->installEventFilter(this);
    name_->installEventFilter(this);
    // number_ and name_ are left out because eventFilter consumes their Enter key.
    chainEnter({tel_, card_, deposit_, staff_, depositDate_, pickupDate_, remarks_});

    // The card box's context menu offers to fill the name and telephone from the customer with
    // that card.
    auto* fromOrders = new QAction(QStringLiteral("从门市流程获取该客户资料"), card_);
    fromOrders->setObjectName(QStringLiteral("fromOrders"));
    connect(fromOrders, &QAction::triggered, this, &TFormLWSR::fillFromCard);
    card_->setContextMenuPolicy(Qt::ActionsContextMenu);
    card_->addAction(fromOrders);

    goods_ = new GoodsLineEditor(finance::saleGoodsVariant(), page);
    goods_->watchAmount(orders::OrderAmount::Dingjin, deposit_);
    goods_->watchAmount(orders::OrderAmount::Qjsk, pickupPaid_);
    // The totals stand above the form.
    top->addWidget(goods_->figuresPanel(), 1);
    layout->addWidget(goods_, 1);

    auto* commands = new QHBoxLayout;
    save_ = namedButton(page, QStringLiteral("保存定单"), "saveButton");
    print_ = namedButton(page, QStringLiteral("打 印"), "printButton");
    pickup_ = namedButton(page, QStringLiteral("取件收款"), "pickupButton");
    cancel_ = namedButton(page, QStringLiteral("退单"), "cancelButton");
    QPushButton* close = namedButton(page, QStringLiteral("关 闭"), "closeButton");
    connect(save_, &QPushButton::clicked, this, &TFormLWSR::save);
    connect(print_, &QPushButton::clicked, this, &TFormLWSR::print);
    connect(pickup_, &QPushButton::clicked, this, &TFormLWSR::takePickup);
    connect(cancel_, &QPushButton::clicked, this, &TFormLWSR::cancelOrder);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton* b : {save_, print_, pickup_, cancel_}) commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(close);
    layout->addLayout(commands);
    return page;
}

QWidget* TFormLWSR::buildQueryPage() {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    const QDate today = dates::today();
    auto* byDate = new QHBoxLayout;
    // Both query tabs default to the last 30 days up to today.
    queryFrom_ = dateBox(page, "queryFrom", today.addDays(-30));
    queryTo_ = dateBox(page, "queryTo", today);
    open_ = new QRadioButton(QStringLiteral("列出未取件客户"), page);
    open_->setObjectName(QStringLiteral("openOrders"));
    auto* collected = new QRadioButton(QStringLiteral("列出已取件客户"), page);
    collected->setObjectName(QStringLiteral("collectedOrders"));
    // The group makes the two choices exclusive. queryByDate passes !open_->isChecked(), which is
    // true when collected sales are wanted.
    auto* group = new QButtonGroup(page);
    group->addButton(open_);
    group->addButton(collected);
    open_->setChecked(true);
    QPushButton* run = namedButton(page, QStringLiteral("开始查询"), "queryButton");
    connect(run, &QPushButton::clicked, this, &TFormLWSR::queryByDate);
    byDate->addWidget(new QLabel(QStringLiteral("从"), page));
    byDate->addWidget(queryFrom_);
    byDate->addWidget(new QLabel(QStringLiteral("到"), page));
    byDate->addWidget(queryTo_);
    byDate->addWidget(open_);
    byDate->addWidget(collected);
    byDate->addWidget(run);
    byDate->addStretch();
    layout->addLayout(byDate);
    auto* byName = new QHBoxLayout;
    auto* nameCaption = new QLabel(QStringLiteral("客户姓名"), page);
    queryName_ = new QLineEdit(page);
    queryName_->setObjectName(QStringLiteral("queryName"));
    nameCaption->setBuddy(queryName_);
    QPushButton* exact = namedButton(page, QStringLiteral("精确查询"), "exactButton");
    QPushButton* like = namedButton(page, QStringLiteral("模糊查询"), "likeButton");
    connect(exact, &QPushButton::clicked, this, &TFormLWSR::queryExactName);
    connect(like, &QPushButton::clicked, this, &TFormLWSR::queryNameContaining);
    byName->addWidget(nameCaption);
    byName->addWidget(queryName_);
    byName->addWidget(exact);
    byName->addWidget(like);
    byName->addStretch();
    layout->addLayout(byName);
    queryList_ = new ListView(listRows_, QStringLiteral("queryList"), page);
    // The list is passed along so openFromList can pick the model that backs it.
    connect(queryList_, &ListView::rowActivated, this,
            [this](int row) { openFromList(queryList_, row); });
    layout->addWidget(queryList_, 1);
    return page;
}

QWidget* TFormLWSR::buildDuePage() {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    QPushButton* today = namedButton(page, QStringLiteral("今天取件客户"), "todayButton");
    QPushButton* tomorrow = namedButton(page, QStringLiteral("明天取件客户"), "tomorrowButton");
    connect(today, &QPushButton::clicked, this, &TFormLWSR::dueToday);
    connect(tomorrow, &QPushButton::clicked, this, &TFormLWSR::dueTomorrow);
    row->addWidget(today);
    row->addWidget(tomorrow);
    row->addStretch();
    layout->addLayout(row);
    // The caption stays empty until a due query succeeds.
    dueCaption_ = new QLabel(page);
    dueCaption_->setObjectName(QStringLiteral("dueCaption"));
    markAsHint(dueCaption_, QStringLiteral("font-weight: bold;"));
    layout->addWidget(dueCaption_);
    dueList_ = new ListView(dueRows_, QStringLiteral("dueList"), page);
    connect(dueList_, &ListView::rowActivated, this, [this](int r) { openFromList(dueList_, r); });
    layout->addWidget(dueList_, 1);
    return page;
}

QWidget* TFormLWSR::buildArrearsPage() {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    const QDate today = dates::today();
    auto* row = new QHBoxLayout;
    arrearsFrom_ = dateBox(page, "arrearsFrom", today.addDays(-30));
    arrearsTo_ = dateBox(page, "arrearsTo", today);
    QPushButton* run = namedButton(page, QStringLiteral("查询"), "arrearsButton");
    QPushButton* out = namedButton(page, QStringLiteral("倒出到Excel打印"), "exportButton");
    connect(run, &QPushButton::clicked, this, &TFormLWSR::queryArrears);
    connect(out, &QPushButton::clicked, this, &TFormLWSR::exportArrearsAsked);
    row->addWidget(new QLabel(QStringLiteral("从"), page));
    row->addWidget(arrearsFrom_);
    row->addWidget(new QLabel(QStringLiteral("到"), page));
    row->addWidget(arrearsTo_);
    row->addWidget(run);
    row->addWidget(out);
    row->addStretch();
    layout->addLayout(row);
    // The same list as the order-list tab shows.
    arrearsList_ = new ListView(listRows_, QStringLiteral("arrearsList"), page);
    connect(arrearsList_, &ListView::rowActivated, this,
            [this](int r) { openFromList(arrearsList_, r); });
    layout->addWidget(arrearsList_, 1);
    return page;
}

// ---- modes

void TFormLWSR::setMode(Mode mode) {
    // Worked through: New enables save and the entry fields. Stored enables print, pickup, cancel
    // and the entry fields. NotANumber and Missing leave every command and the entry fields off,
    // so only the number box can be used.
    mode_ = mode;
    save_->setEnabled(mode == Mode::New);
    const bool stored = mode == Mode::Stored;
    print_->setEnabled(stored);
    pickup_->setEnabled(stored);
    cancel_->setEnabled(stored);
    const bool entry = mode == Mode::New || mode == Mode::Stored;
    customer_->setEnabled(entry);
    goods_->setEnabled(entry);
}

void TFormLWSR::startNew() {
    // With loaded_ empty, print, takePickup and cancelOrder all return without doing anything.
    loaded_.reset();
    try {
        // On DbError proposed_ keeps its previous value, and that value is what the number box
        // shows.
        proposed_ = finance::proposedSaleNumber(store::mainDb());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    number_->setText(proposed_);
    for (QLineEdit* e : {name_, tel_, card_, deposit_, pickupDate_, pickupPaid_, remarks_})
        e->clear();
    staff_->setCurrentIndex(-1);
    staff_->setEditText(QString());
    depositDate_->setText(dates::todayText());
    // A new sale has no valid pickup date yet, so an invalid pickup text reverts to empty.
    lastPickupDate_.clear();
    goods_->clearLines();
    setMode(Mode::New);
}

void TFormLWSR::load(const SaleRow& s) {
    loaded_ = s.id;
    // A sale stored without a kehuid gets a number made from its id. Lines are loaded by this text
    // further down, so it has to be set first.
    number_->setText(s.kehuid.isEmpty() ? finance::saleNumber(s.id) : s.kehuid);
    name_->setText(s.name);
    tel_->setText(s.tel);
    card_->setText(s.addr);
    deposit_->setText(s.sk);
    // A staff name missing from the current list is added, so a sale by someone who has left still
    // shows its staff member.
    if (staff_->findText(s.ren) < 0) staff_->addItem(s.ren);
    staff_->setCurrentIndex(staff_->findText(s.ren));
    depositDate_->setText(s.skdate);
    pickupDate_->setText(s.qjdate);
    // The loaded pickup date becomes the value that eventFilter restores when an invalid date is
    // typed.
    lastPickupDate_ = s.qjdate;
    pickupPaid_->setText(s.sk2);
    remarks_->setText(s.beizhu);
    try {
        // Reads the goods lines stored under the number shown, then refresh below redraws the
        // editor from them.
        finance::loadSaleLines(goods_->editLines(), number_->text());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    goods_->refresh();
    setMode(Mode::Stored);
}

void TFormLWSR::enterNumber() {
    // Trims and uppercases the text, and prefixes "LW" when the text contains no "LW". For example
    // "123" and "lw123" both become "LW123".
    QString text = number_->text().trimmed().toUpper();
    if (!text.contains(QStringLiteral("LW"))) text.prepend(QStringLiteral("LW"));
    number_->setText(text);
    const std::optional<qint64> id = finance::saleKeyOf(text);
    if (!id) {
        // Text that saleKeyOf cannot turn into a key locks the form until a valid number is
        // entered.
        setMode(Mode::NotANumber);
        info(this, QStringLiteral("客户编号请输入数字！"));
        return;
    }
    // Entering the proposed number, the one a new sale would get, starts a fresh sale instead of
    // searching.
    if (text == proposed_) {
        startNew();
        name_->setFocus();
        return;
    }
    std::optional<SaleRow> sale;
    try {
        sale = finance::findSale(store::mainDb(), *id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!sale) {
        info(this, QStringLiteral("没有该编号的客户，请检查输入的编号！"));
        // Missing locks the form, and focus returns to the number box for another try.
        setMode(Mode::Missing);
        number_->setFocus();
        return;
    }
    load(*sale);
}

void TFormLWSR::enterName() {
    QList<SaleRow> found;
    try {
        found = finance::salesNamed(store::mainDb(), name_->text().trimmed());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // Only a single match is loaded. With none, several, or a failed query the form stays as it
    // is, and focus moves on to the telephone either way.
    if (found.size() == 1) load(found.first());
    tel_->setFocus();
}

void TFormLWSR::fillFromCard() {
    try {
        // When no customer has that card, nothing is filled and nothing is said.
        if (const auto c = finance::customerOfCard(store::mainDb(), card_->text())) {
            name_->setText(c->name);
            tel_->setText(c->telephone);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

bool TFormLWSR::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the number or name box is consumed (true is returned), so it is not passed on
        // as a key press.
        if (enter && watched == number_) {
            enterNumber();
            return true;
        }
        if (enter && watched == name_) {
            enterName();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && (watched == depositDate_ || watched == pickupDate_)) {
        auto* date = static_cast<QLineEdit*>(watched);
        // An empty, enabled date box gets today's date when it gains focus.
        if (date->text().trimmed().isEmpty() && date->isEnabled())
            date->setText(dates::todayText());
    }
    if (event->type() == QEvent::FocusOut && watched == pickupDate_) {
        // A text that is no date is undone.
        if (dates::isValidText(pickupDate_->text()))
            lastPickupDate_ = pickupDate_->text();
        else
            pickupDate_->setText(lastPickupDate_);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- commands

void TFormLWSR::save() {
    // The save button is already disabled outside New, and this guard also covers any other
    // caller.
    if (mode_ != Mode::New) return;
    finance::SaleDraft draft;
    draft.name = name_->text();
    draft.tel = tel_->text();
    draft.card = card_->text();
    draft.deposit = deposit_->text();
    draft.depositDate = depositDate_->text();
    draft.pickupDate = pickupDate_->text();
    draft.staff = staff_->currentText();
    draft.remarks = remarks_->text();
    // The draft points at the editor's own lines, not a copy. They must stay unchanged until
    // saveSale returns.
    draft.lines = &goods_->lines();
    finance::SaleResult r;
    try {
        draft.branch = orders::branchId(store::settingsDb());
        r = finance::saveSale(store::mainDb(), draft);
    } catch (const DbError&) {
        // After a database error the dialog shows the prompt and rejects itself, so a possibly
        // half-done save is not edited further.
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("出现异常，没有保存，请关闭该窗口，重新进入！"), false);
        reject();
        return;
    }
    if (!r.ok()) {
        // A problem with a goods line is shown in the goods editor. Any other refusal is shown as
        // a message, and the dialog stays open for a correction.
        if (r.lineIssue)
            goods_->showIssue(*r.lineIssue);
        else
            info(this, r.message, r.title);
        return;
    }
    // The new id is kept and the lines are marked saved. The print question comes before accept
    // closes the dialog.
    savedId_ = r.id;
    goods_->markSaved();
    if (ask(this, QStringLiteral("是否打印定单?"), QStringLiteral("打印提示"))) printSale(r.id);
    accept();
}

void TFormLWSR::print() {
    // Only a stored sale can be printed, and an unsaved new sale does nothing here.
    if (loaded_) printSale(*loaded_);
}

void TFormLWSR::printSale(qint64 id) {
    reports::ReportData report;
    try {
        // The print is built from the database by id, so it shows the stored sale and not any
        // unsaved edits on screen.
        report = finance::saleFormData(store::mainDb(), id);
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("单项收入定单"), QStringLiteral("单项收入定单"), report);
}

void TFormLWSR::takePickup() {
    if (!loaded_) return;
    const QString arrears = goods_->arrearsText();
    // The pickup dialog runs modally with the sale id, the arrears shown by the goods editor, the
    // chosen staff member and the card.
    TFormLWSRbk dialog(*loaded_, arrears, staff_->currentText(), card_->text(), this);
    dialog.exec();
    if (!dialog.stored()) return;
    try {
        // After a stored pickup the sale is read again, so the pickup payment and date show what
        // was written.
        if (const auto sale = finance::findSale(store::mainDb(), *loaded_)) {
            pickupPaid_->setText(sale->sk2);
            pickupDate_->setText(sale->qjdate);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    goods_->refresh();
}

void TFormLWSR::cancelOrder() {
    if (!loaded_) return;
    // The right comes first: an operator without it is not asked anything.
    if (!allowed(this, QStringLiteral("td"), noRefundRightMessage())) return;
    // The deletion cannot be undone, so the operator confirms first. Accept then closes the
    // dialog.
    if (!ask(this, QStringLiteral("是否删除该订单？删除后将不能恢复。"))) return;
    try {
        finance::deleteSale(store::mainDb(), *loaded_);
    } catch (const DbError&) {
        warn(this, QStringLiteral("出错，请退出在进入一次！"));
        return;
    }
    accept();
}

void TFormLWSR::showHelp() {
    info(this,
         QStringLiteral("单项收入一进来默认的是开单模式；如果调取已经录入的老单据，请在“客户编"
                        "号”后输入客户编号，并回车。"));
}

// ---- lists

void TFormLWSR::showList(QList<SaleRow> rows) {
    // The query tab and the arrears tab both show this model, so any query from either tab
    // replaces the rows in both.
    listRows_->setRows(std::move(rows));
}

void TFormLWSR::queryByDate() {
    try {
        showList(finance::salesByDepositDate(store::mainDb(), queryFrom_->date(), queryTo_->date(),
                                             !open_->isChecked()));
    } catch (const DbError& e) {
        // On DbError the list keeps its previous rows.
        warn(this, e.userMessage());
    }
}

void TFormLWSR::queryExactName() {
    try {
        showList(finance::salesNamed(store::mainDb(), queryName_->text().trimmed()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormLWSR::queryNameContaining() {
    try {
        showList(finance::salesNameContaining(store::mainDb(), queryName_->text().trimmed()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// The caption is set only after a successful query, so a failed query leaves the earlier rows and
// caption together.
void TFormLWSR::dueToday() {
    try {
        dueRows_->setRows(finance::salesDueOn(store::mainDb(), dates::today()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    dueCaption_->setText(QStringLiteral("今天取件的客户"));
}

void TFormLWSR::dueTomorrow() {
    try {
        // Tomorrow is today's date plus one day.
        dueRows_->setRows(finance::salesDueOn(store::mainDb(), dates::today().addDays(1)));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    dueCaption_->setText(QStringLiteral("明天取件的客户"));
}

void TFormLWSR::queryArrears() {
    try {
        showList(
            finance::salesInArrears(store::mainDb(), arrearsFrom_->date(), arrearsTo_->date()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// Exports whatever listRows_ holds at the moment, which may come from the query tab as well as
// from the arrears query.
Status TFormLWSR::exportArrears(const QString& path) const {
    return reports::writeXlsx(path, finance::arrearsTable(listRows_->rows()));
}

void TFormLWSR::exportArrearsAsked() {
    if (!ask(this, QStringLiteral("是否确认将当前数据导出到Excel中?"), QStringLiteral("程序提示")))
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("倒出到Excel"),
                                                      QStringLiteral("客户欠款表.xlsx"),
                                                      QStringLiteral("Excel 工作簿 (*.xlsx)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    if (const Status s = exportArrears(path); !s) warn(this, s.message());
}

void TFormLWSR::openFromList(const ListView* list, int row) {
    if (row < 0) return;
    // The due list has its own model, and the query and arrears lists share listRows_.
    const auto* model = list == dueList_ ? dueRows_ : listRows_;
    std::optional<SaleRow> sale;
    try {
        // The sale is read again by id, so the entry page gets current data rather than the row as
        // listed. If it no longer exists, nothing happens.
        sale = finance::findSale(store::mainDb(), model->rowAt(row).id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!sale) return;
    // Switches to the entry tab first, then fills it with the sale in Stored mode.
    tabs_->setCurrentIndex(0);
    load(*sale);
}

}  // namespace studio::ui
