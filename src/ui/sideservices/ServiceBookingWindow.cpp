/*
 * Builds the booking window shared by two services, bridal make-up and wedding video, with one set
 * of captions per service. It has five tabs: the booking form, the service types, staff turnover,
 * a date-range query, and a last tab that closes the window when chosen. The booking shown is
 * tracked in shownId_, where 0 means a new, unsaved booking; the customer-number list offers the
 * proposed number for a new booking, with data 0, followed by the stored numbers. Saving,
 * supplements, printing and cancelling all act on shownId_, and the supplement total lives in
 * storedSupplements_ so a preview can be undone. The two subclasses fix the service, name the
 * window and claim it through OneWindow.
 */
#include "ui/sideservices/ServiceBookingWindow.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/sideservices/SideFields.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/ReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

using sideservices::Service;
using sideservices::ServiceBooking;
using sideservices::StaffTurnover;

namespace {

// Shown together with the database message when a save, a supplement or a cancellation fails with
// a database error.
const QString kNotSaved = QStringLiteral("没有保存，请关闭该窗口，重新进入");

// What the two windows call things.
struct Captions {
    // The fields are filled in this order by the brace lists in captionsOf, so a new field must go
    // into both lists at the same position.
    QString window, firstPage, date, staff, kind, import, typesPage, typesLabel, turnoverPage,
        turnoverHint, turnoverNote, queryPage;
};

Captions captionsOf(Service service) {
    // Any service other than BridalMakeup gets the wedding video captions.
    if (service == Service::BridalMakeup)
        return {QStringLiteral("新娘化妆"),
                QStringLiteral("新娘妆"),
                QStringLiteral("化妆时间"),
                QStringLiteral("化妆师"),
                QStringLiteral("化妆类型"),
                QStringLiteral("从约单调入客户信息，请输入会员卡号："),
                QStringLiteral("化妆类型设置"),
                QStringLiteral("新娘妆类型："),
                QStringLiteral("化妆师业绩"),
                QStringLiteral("双击化妆师姓名显示明细"),
                QStringLiteral("提示：双击业绩汇总里的化妆师姓名显示该化妆师的业绩流水。"),
                QStringLiteral("新娘妆查询")};
    return {QStringLiteral("婚礼摄像业务"),
            QStringLiteral("婚礼摄像业务"),
            QStringLiteral("拍摄日期"),
            QStringLiteral("摄像师"),
            QStringLiteral("拍摄类型"),
            QStringLiteral("从门市流程调入客户资料，输入会员卡号。"),
            QStringLiteral("摄像类型设置"),
            QStringLiteral("婚礼摄像类型："),
            QStringLiteral("摄像师业绩"),
            QStringLiteral("双击摄像师姓名显示明细"),
            QStringLiteral("提示：双击业绩汇总里的摄像师姓名显示该摄像师的业绩流水。"),
            QStringLiteral("婚礼摄像查询")};
}

// Sets the maximum length from the schema's width for that column; a width of zero or less leaves
// the line edit's default limit.
QLineEdit* textBox(QWidget* parent, const char* name, const QString& table, const char* column) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (const int width = schema::columnWidth(table, QString::fromLatin1(column)); width > 0)
        box->setMaxLength(width);
    return box;
}

using Col = models::Columns<ServiceBooking>;

}  // namespace

ServiceBookingWindow::ServiceBookingWindow(Service service, QWidget* parent)
    : QDialog(parent), service_(service) {
    // Pages are added in a fixed order; ClosePage and QueryPage are indices into this order, so
    // the tabs must not be reordered without them.
    const Captions c = captionsOf(service);
    setWindowTitle(c.window);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(buildBookingPage(), c.firstPage);
    pages_->addTab(buildTypesPage(), c.typesPage);
    pages_->addTab(buildTurnoverPage(), c.turnoverPage);
    pages_->addTab(buildQueryPage(), c.queryPage);
    pages_->addTab(new QWidget(pages_), QStringLiteral(" 关 闭 "));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == ClosePage) close();
    });
    layout->addWidget(pages_);
    resize(900, 640);
    try {
        // Types are filled before the ids because refillIds ends in showBooking, which selects the
        // booking's type in kind_ and needs its items there. A database error is warned about and
        // the window still opens.
        refillTypes();
        refillIds(0);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

QWidget* ServiceBookingWindow::buildBookingPage() {
    const Captions c = captionsOf(service_);
    const QString table = sideservices::texts(service_).table;
    const bool withTime = sideservices::texts(service_).withTime;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(noteLabel(QStringLiteral("录新单直接录入就可以了，如果编辑以前录入的单请选择"
                                               "“客户编号”，从下拉里找该客户的编号。"),
                                page));
    auto* top = new QHBoxLayout;
    auto* idCaption = new QLabel(QStringLiteral("客户编号"), page);
    ids_ = new QComboBox(page);
    ids_->setObjectName(QStringLiteral("kehuid"));
    ids_->setEditable(false);
    ids_->setMinimumWidth(100);
    idCaption->setBuddy(ids_);
    // Item data is the booking's number, or 0 for the proposed-number item, which gives a blank
    // new booking.
    connect(ids_, &QComboBox::activated, this,
            [this](int index) { chooseBooking(ids_->itemData(index).toLongLong()); });
    top->addWidget(idCaption);
    top->addWidget(ids_);
    top->addSpacing(20);
    auto* importCaption = new QLabel(c.import, page);
    card_ = new QLineEdit(page);
    card_->setObjectName(QStringLiteral("card"));
    importCaption->setBuddy(card_);
    // Enter in the card box and the "确定" button both run the same import.
    connect(card_, &QLineEdit::returnPressed, this, &ServiceBookingWindow::importCouple);
    auto* importButton = namedButton(page, QStringLiteral("确定"), "importButton");
    connect(importButton, &QPushButton::clicked, this, &ServiceBookingWindow::importCouple);
    top->addWidget(importCaption);
    top->addWidget(card_);
    top->addWidget(importButton);
    top->addStretch();
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    name_ = textBox(page, "name", table, "name");
    namev_ = textBox(page, "namev", table, "namev");
    tel_ = textBox(page, "tel", table, "tel");
    tel1_ = textBox(page, "tel1", table, "tel1");
    yuyuedate_ = sideDateBox(page, "yuyuedate", false);
    jiehundate_ = sideDateBox(page, "jiehundate", false);
    paishedate_ = sideDateBox(page, "paishedate", withTime);
    kind_ = new QComboBox(page);
    kind_->setObjectName(QStringLiteral("leixing"));
    jiage_ = sideAmountBox(page, "jiage", true);
    dingjin_ = sideAmountBox(page, "dingjin", true);
    addr_ = textBox(page, "addr", table, "addr");
    addrv_ = textBox(page, "addrv", table, "addrv");
    staff_ = new QComboBox(page);
    staff_->setObjectName(QStringLiteral("shexiangshi"));
    guangpan_ = textBox(page, "guangpan", table, "guangpan");
    bukuan_ = textBox(page, "bukuan", table, "bukuan");
    // The supplement total is read-only; only the supplement panel's preview and saveSupplement
    // change it.
    bukuan_->setReadOnly(true);
    beizhu_ = textBox(page, "beizhu", table, "beizhu");
    addField(grid, 0, 0, QStringLiteral("男宾姓名"), name_);
    addField(grid, 0, 2, QStringLiteral("女宾姓名"), namev_);
    addField(grid, 1, 0, QStringLiteral("男宾电话"), tel_);
    addField(grid, 1, 2, QStringLiteral("女宾电话"), tel1_);
    addField(grid, 2, 0, QStringLiteral("预约日期"), yuyuedate_);
    addField(grid, 2, 2, QStringLiteral("结婚日期"), jiehundate_);
    addField(grid, 3, 0, c.date, paishedate_);
    addField(grid, 3, 2, c.kind, kind_);
    addField(grid, 4, 0, QStringLiteral("总体价格"), jiage_);
    addField(grid, 4, 2, QStringLiteral("预约定金"), dingjin_);
    addField(grid, 5, 0, QStringLiteral("男宾地址"), addr_);
    addField(grid, 5, 2, QStringLiteral("女宾地址"), addrv_);
    addField(grid, 6, 0, c.staff, staff_);
    addField(grid, 6, 2, QStringLiteral("补款汇总"), bukuan_);
    QLabel* discCaption = addField(grid, 7, 0, QStringLiteral("光盘张数"), guangpan_);
    // The disc count is shown, and joins the Enter order, only for wedding video.
    const bool discs = service_ == Service::WeddingVideo;
    discCaption->setVisible(discs);
    guangpan_->setVisible(discs);
    addField(grid, 8, 0, QStringLiteral("流程备注"), beizhu_, 3);
    layout->addLayout(grid);
    // The field order here is the order the chain walks the boxes, from the groom's name through
    // the staff to the remark.
    QList<QWidget*> chain{name_, namev_, tel_,     tel1_, yuyuedate_, jiehundate_, paishedate_,
                          kind_, jiage_, dingjin_, addr_, addrv_,     staff_};
    if (discs) chain << guangpan_;
    chain << beizhu_;
    new EnterChain(this, chain);
    // Enter in the remark starts the next round at the bride's name.
    new EnterChain(this, {beizhu_, namev_});

    supplementPanel_ = new QFrame(page);
    supplementPanel_->setObjectName(QStringLiteral("supplementPanel"));
    supplementPanel_->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QHBoxLayout(supplementPanel_);
    auto* amountCaption = new QLabel(QStringLiteral("补款金额"), supplementPanel_);
    supplementAmount_ = sideAmountBox(supplementPanel_, "supplementAmount", true);
    amountCaption->setBuddy(supplementAmount_);
    // While an amount is typed, the total shows a preview worked out from the stored supplements
    // and the typed text; a failed save puts the stored total back.
    connect(supplementAmount_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        bukuan_->setText(sideservices::supplementPreview(storedSupplements_, typed));
    });
    auto* saveSupplementButton =
        namedButton(supplementPanel_, QStringLiteral("保存"), "saveSupplementButton");
    connect(saveSupplementButton, &QPushButton::clicked, this,
            &ServiceBookingWindow::saveSupplement);
    auto* closePanel =
        namedButton(supplementPanel_, QStringLiteral("关闭"), "closeSupplementButton");
    connect(closePanel, &QPushButton::clicked, supplementPanel_, &QWidget::hide);
    panel->addWidget(amountCaption);
    panel->addWidget(supplementAmount_);
    panel->addWidget(saveSupplementButton);
    panel->addWidget(closePanel);
    panel->addStretch();
    supplementPanel_->hide();
    layout->addWidget(supplementPanel_);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each command's member function is connected directly to its button's click.
    const struct {
        const char16_t* caption;
        const char* name;
        void (ServiceBookingWindow::*run)();
    } commands[] = {{u"保存", "saveButton", &ServiceBookingWindow::save},
                    {u"补款", "supplementButton", &ServiceBookingWindow::toggleSupplement},
                    {u"打印", "printButton", &ServiceBookingWindow::print},
                    {u"退单", "cancelButton", &ServiceBookingWindow::cancelBooking}};
    for (const auto& command : commands) {
        auto* button = namedButton(page, QString::fromUtf16(command.caption), command.name);
        connect(button, &QPushButton::clicked, this, command.run);
        buttons->addWidget(button);
    }
    auto* close = namedButton(page, QStringLiteral("关闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return page;
}

QWidget* ServiceBookingWindow::buildTypesPage() {
    const Captions c = captionsOf(service_);
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    types_ = new QListWidget(page);
    types_->setObjectName(QStringLiteral("types"));
    layout->addWidget(types_, 1);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(c.typesLabel, page);
    typeName_ = textBox(page, "typeName", sideservices::texts(service_).typesTable, "leixing");
    caption->setBuddy(typeName_);
    // Choosing a type copies its name into the box, where addType reads its text.
    connect(types_, &QListWidget::currentTextChanged, typeName_, &QLineEdit::setText);
    row->addWidget(caption);
    row->addWidget(typeName_, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* add = namedButton(page, QStringLiteral("增加"), "addTypeButton");
    connect(add, &QPushButton::clicked, this, &ServiceBookingWindow::addType);
    auto* remove = namedButton(page, QStringLiteral("删除"), "deleteTypeButton");
    connect(remove, &QPushButton::clicked, this, &ServiceBookingWindow::deleteType);
    auto* close = namedButton(page, QStringLiteral("关闭"), "closeTypesButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return page;
}

QWidget* ServiceBookingWindow::buildTurnoverPage() {
    const Captions c = captionsOf(service_);
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    // The turnover range starts at the last 30 days up to today.
    turnoverFrom_ = dateBox(page, "turnoverFrom", dates::today().addDays(-30));
    turnoverTo_ = dateBox(page, "turnoverTo", dates::today());
    auto* fromCaption = new QLabel(QStringLiteral("从"), page);
    fromCaption->setBuddy(turnoverFrom_);
    auto* toCaption = new QLabel(QStringLiteral("到"), page);
    toCaption->setBuddy(turnoverTo_);
    auto* run = namedButton(page, QStringLiteral("开始统计"), "countTurnoverButton");
    connect(run, &QPushButton::clicked, this, &ServiceBookingWindow::countTurnover);
    top->addWidget(fromCaption);
    top->addWidget(turnoverFrom_);
    top->addWidget(toCaption);
    top->addWidget(turnoverTo_);
    top->addWidget(run);
    top->addStretch();
    layout->addLayout(top);
    turnoverRows_ = new models::RowModel<StaffTurnover>(
        {models::Columns<StaffTurnover>::text(c.staff, &StaffTurnover::staff),
         models::Columns<StaffTurnover>::money(QStringLiteral("业绩汇总"), &StaffTurnover::total)},
        this);
    turnoverList_ = new ListView(turnoverRows_, QStringLiteral("turnoverList"), page);
    turnoverList_->setToolTip(c.turnoverHint);
    // Activating a staff row lists that person's bookings in the detail list.
    connect(turnoverList_, &ListView::rowActivated, this, &ServiceBookingWindow::showStaffDetail);
    detailRows_ = new models::RowModel<ServiceBooking>(
        {Col::text(c.staff, &ServiceBooking::shexiangshi),
         Col::money(QStringLiteral("价格"), &ServiceBooking::jiage),
         Col::text(c.date, &ServiceBooking::paishedate),
         Col::text(c.kind, &ServiceBooking::leixing),
         Col::number(QStringLiteral("客户编号"), &ServiceBooking::kehuid),
         Col::text(QStringLiteral("男宾姓名"), &ServiceBooking::name),
         Col::text(QStringLiteral("女宾姓名"), &ServiceBooking::namev),
         Col::date(QStringLiteral("预约时间"), &ServiceBooking::yuyuedate),
         Col::date(QStringLiteral("结婚日期"), &ServiceBooking::jiehundate),
         Col::money(QStringLiteral("定金"), &ServiceBooking::dingjin),
         Col::text(QStringLiteral("男宾地址"), &ServiceBooking::addr),
         Col::text(QStringLiteral("女宾地址"), &ServiceBooking::addrv),
         Col::text(QStringLiteral("男宾电话"), &ServiceBooking::tel),
         Col::text(QStringLiteral("女宾电话"), &ServiceBooking::tel1)},
        this);
    detailList_ = new ListView(detailRows_, QStringLiteral("detailList"), page);
    auto* lists = new QHBoxLayout;
    lists->addWidget(turnoverList_, 1);
    lists->addWidget(detailList_, 3);
    layout->addLayout(lists, 1);
    layout->addWidget(noteLabel(c.turnoverNote, page));
    return page;
}

QWidget* ServiceBookingWindow::buildQueryPage() {
    const Captions c = captionsOf(service_);
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    queryFrom_ = dateBox(page, "queryFrom", dates::today().addDays(-30));
    queryTo_ = dateBox(page, "queryTo", dates::today());
    auto* fromCaption = new QLabel(QStringLiteral("从"), page);
    fromCaption->setBuddy(queryFrom_);
    auto* toCaption = new QLabel(QStringLiteral("到"), page);
    toCaption->setBuddy(queryTo_);
    auto* run = namedButton(page, QStringLiteral("开始统计"), "queryButton");
    connect(run, &QPushButton::clicked, this, &ServiceBookingWindow::runQuery);
    auto* close = namedButton(page, QStringLiteral("关闭"), "closeQueryButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    top->addWidget(fromCaption);
    top->addWidget(queryFrom_);
    top->addWidget(toCaption);
    top->addWidget(queryTo_);
    top->addWidget(run);
    top->addStretch();
    top->addWidget(close);
    layout->addLayout(top);
    QList<models::Column<ServiceBooking>> columns{
        Col::number(QStringLiteral("客户编号"), &ServiceBooking::kehuid),
        Col::text(QStringLiteral("男宾姓名"), &ServiceBooking::name),
        Col::text(QStringLiteral("女宾姓名"), &ServiceBooking::namev),
        Col::date(QStringLiteral("预约时间"), &ServiceBooking::yuyuedate),
        Col::text(c.date, &ServiceBooking::paishedate),
        Col::date(QStringLiteral("结婚日期"), &ServiceBooking::jiehundate),
        Col::text(QStringLiteral("男宾电话"), &ServiceBooking::tel),
        Col::text(QStringLiteral("女宾电话"), &ServiceBooking::tel1),
        Col::text(QStringLiteral("男宾地址"), &ServiceBooking::addr),
        Col::text(QStringLiteral("女宾地址"), &ServiceBooking::addrv),
        Col::text(c.staff, &ServiceBooking::shexiangshi),
        Col::text(c.kind, &ServiceBooking::leixing),
        Col::money(QStringLiteral("价格"), &ServiceBooking::jiage),
        Col::money(QStringLiteral("定金"), &ServiceBooking::dingjin),
        Col::money(QStringLiteral("补款"), &ServiceBooking::bukuan)};
    // The disc column exists only for wedding video, matching the booking form.
    if (service_ == Service::WeddingVideo)
        columns.append(Col::text(QStringLiteral("光盘张数"), &ServiceBooking::guangpan));
    queryRows_ = new models::RowModel<ServiceBooking>(columns, this);
    queryList_ = new ListView(queryRows_, QStringLiteral("queryList"), page);
    layout->addWidget(queryList_, 1);
    return page;
}

// Refills the number list with the freshly proposed number first, then every stored number, and
// selects the chosen one; chosen 0, or a number no longer stored (findData gives -1), selects the
// proposed item. The staff names are refilled too, and the selected booking is then shown.
void ServiceBookingWindow::refillIds(qint64 chosen) {
    const QSqlDatabase db = store::mainDb();
    proposed_ = sideservices::proposedId(db, service_);
    ids_->clear();
    ids_->addItem(QString::number(proposed_), qint64(0));
    for (qint64 id : sideservices::bookingIds(db, service_)) ids_->addItem(QString::number(id), id);
    // For example, chosen 0 selects index 0, whose data is 0, so chooseBooking(0) shows a blank
    // new booking.
    const int index = chosen > 0 ? ids_->findData(chosen) : 0;
    ids_->setCurrentIndex(index < 0 ? 0 : index);
    makeNameList(staff_, allEmployeeNames());
    chooseBooking(ids_->currentData().toLongLong());
}

// Reloads the type list with each type's id in UserRole, and refills kind_ with a blank item first
// and then the names, keeping the type that was selected.
void ServiceBookingWindow::refillTypes() {
    const auto kinds = sideservices::serviceTypes(store::mainDb(), service_);
    types_->clear();
    QStringList names;
    for (const auto& k : kinds) {
        auto* item = new QListWidgetItem(k.leixing, types_);
        item->setData(Qt::UserRole, k.id);
        names << k.leixing;
    }
    const QString current = kind_->currentText();
    kind_->clear();
    kind_->addItem(QString());
    kind_->addItems(names);
    // kind_ is not editable, so a type that is no longer listed cannot be set and the blank item
    // stays selected.
    kind_->setCurrentText(current);
    // A blank type is ready to be typed.
    typeName_->clear();
}

// Loads the booking for a positive id; id 0, or an id with no stored booking, shows a blank form
// with the proposed number selected. On a database error the form is left as it was.
void ServiceBookingWindow::chooseBooking(qint64 id) {
    std::optional<ServiceBooking> stored;
    try {
        if (id > 0) stored = sideservices::loadBooking(store::mainDb(), service_, id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    const int index = stored ? ids_->findData(id) : 0;
    if (index >= 0) ids_->setCurrentIndex(index);
    showBooking(stored.value_or(ServiceBooking{}), stored.has_value());
}

// Fills the form from a booking; saved says whether it is stored, and only then does shownId_ take
// its number.
void ServiceBookingWindow::showBooking(const ServiceBooking& b, bool saved) {
    shownId_ = saved ? b.kehuid : 0;
    storedSupplements_ = b.bukuan;
    // Dates pass through fromText and toText so they show in one text form; the shooting date
    // keeps its first 16 characters when the service records a time, else its first 10.
    const std::pair<QLineEdit*, QString> texts[] = {
        {name_, b.name},
        {namev_, b.namev},
        {tel_, b.tel},
        {tel1_, b.tel1},
        {yuyuedate_, dates::toText(dates::fromText(b.yuyuedate))},
        {jiehundate_, dates::toText(dates::fromText(b.jiehundate))},
        {paishedate_,
         sideservices::texts(service_).withTime ? b.paishedate.left(16) : b.paishedate.left(10)},
        {jiage_, b.jiage},
        {dingjin_, b.dingjin},
        {addr_, b.addr},
        {addrv_, b.addrv},
        {guangpan_, b.guangpan},
        {bukuan_, b.bukuan},
        {beizhu_, b.beizhu}};
    for (const auto& [box, text] : texts) box->setText(text);
    // The deposit is booked with a new booking only.
    dingjin_->setReadOnly(saved);
    // Read-only and disabled together, so the deposit of a stored booking can be neither typed nor
    // focused.
    dingjin_->setEnabled(!saved);
    staff_->setCurrentText(b.shexiangshi);
    kind_->setCurrentText(b.leixing);
    // Any supplement being typed is dropped and the panel hidden, so it cannot be saved against
    // another booking.
    supplementAmount_->clear();
    supplementPanel_->hide();
}

bool ServiceBookingWindow::isNew() const {
    return shownId_ == 0;
}

// Collects the form into a booking carrying shownId_ as its number; names, phones, addresses and
// the disc count are trimmed, while dates, amounts and the remark are taken as typed. The
// supplement total is not read back.
ServiceBooking ServiceBookingWindow::draft() const {
    ServiceBooking b;
    b.kehuid = shownId_;
    b.name = name_->text().trimmed();
    b.namev = namev_->text().trimmed();
    b.tel = tel_->text().trimmed();
    b.tel1 = tel1_->text().trimmed();
    b.yuyuedate = yuyuedate_->text();
    b.jiehundate = jiehundate_->text();
    b.paishedate = paishedate_->text();
    b.jiage = jiage_->text();
    b.dingjin = dingjin_->text();
    b.addr = addr_->text().trimmed();
    b.addrv = addrv_->text().trimmed();
    b.shexiangshi = staff_->currentText();
    b.leixing = kind_->currentText();
    b.guangpan = guangpan_->text().trimmed();
    b.beizhu = beizhu_->text();
    return b;
}

// A database error shows the transaction message and a failed check shows its message, both
// leaving the window open for correction. On success shownId_ takes the saved number, so print has
// one, and the window closes whether or not printing was chosen.
void ServiceBookingWindow::save() {
    sideservices::SaveResult r;
    try {
        r = sideservices::saveBooking(store::mainDb(), service_, draft(), branch());
    } catch (const DbError& e) {
        showTransactionError(this, kNotSaved, e.userMessage());
        return;
    }
    if (!r.status.ok()) {
        ShowPrompt(QString(), r.status.message(), false);
        return;
    }
    shownId_ = r.kehuid;
    if (ShowPrompt(QString(), QStringLiteral("是否打印？"), true) == PromptOk) print();
    close();
}

// Shows or hides the supplement panel; focus goes to the amount when it opens.
void ServiceBookingWindow::toggleSupplement() {
    supplementPanel_->setVisible(!supplementPanel_->isVisible());
    if (supplementPanel_->isVisible()) supplementAmount_->setFocus();
}

void ServiceBookingWindow::saveSupplement() {
    sideservices::SupplementResult r;
    try {
        // The supplement is taken for the booking shown; the service's result says whether it was
        // accepted.
        r = sideservices::takeSupplement(store::mainDb(), service_, shownId_,
                                         supplementAmount_->text(), branch());
    } catch (const DbError& e) {
        showTransactionError(this, kNotSaved, e.userMessage());
        return;
    }
    if (!r.status.ok()) {
        ShowPrompt(QString(), r.status.message(), false);
        // An empty amount closes the panel; a wrong one stays to be corrected.
        if (supplementAmount_->text().trimmed().isEmpty()) supplementPanel_->hide();
        // The preview is undone by putting back the total stored before the amount was typed.
        bukuan_->setText(storedSupplements_);
        return;
    }
    // On success the new total becomes the stored one, so the next preview starts from it.
    storedSupplements_ = r.total;
    bukuan_->setText(r.total);
    supplementAmount_->clear();
    supplementPanel_->hide();
}

void ServiceBookingWindow::print() {
    // A new booking has no stored record to print, so nothing happens.
    if (isNew()) return;
    try {
        previewReport(this, sideservices::sheetCaption(service_),
                      sideservices::sheetTemplate(service_),
                      sideservices::bookingSheetData(store::mainDb(), store::settingsDb(), service_,
                                                     shownId_));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void ServiceBookingWindow::cancelBooking() {
    // The right "td" is checked before the question is asked; for an unsaved booking nothing is
    // deleted and the window just closes.
    if (!allowed(this, QStringLiteral("td"))) return;
    if (!ask(this, QStringLiteral("该操作将删除该客户的一切记录，真的要删除吗？"))) return;
    if (!isNew()) {
        try {
            sideservices::cancelBooking(store::mainDb(), service_, shownId_);
        } catch (const DbError& e) {
            showTransactionError(this, kNotSaved, e.userMessage());
            return;
        }
    }
    close();
}

void ServiceBookingWindow::importCouple() {
    // Importing only fills a new booking, and stops quietly when no couple is found for the card.
    if (!isNew()) return;
    const auto couple = coupleForNewBooking(this, card_->text());
    if (!couple) return;
    name_->setText(couple->name);
    namev_->setText(couple->namev);
    tel1_->setText(couple->vpostb);
    tel_->setText(couple->npostb);
    jiehundate_->setText(couple->jiehundate);
    addr_->setText(couple->addr);
    addrv_->setText(couple->vaddr);
}

void ServiceBookingWindow::addType() {
    try {
        // A rejected name is shown as information and the lists stay as they are; an accepted one
        // refills both type lists.
        const Status added =
            sideservices::addServiceType(store::mainDb(), service_, typeName_->text());
        if (!added) {
            info(this, added.message());
            return;
        }
        refillTypes();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void ServiceBookingWindow::deleteType() {
    QListWidgetItem* item = types_->currentItem();
    // With no type selected nothing happens; the type's id comes from the UserRole data set in
    // refillTypes.
    if (!item) return;
    try {
        sideservices::deleteServiceType(store::mainDb(), service_,
                                        item->data(Qt::UserRole).toLongLong());
        refillTypes();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void ServiceBookingWindow::countTurnover() {
    try {
        turnoverRows_->setRows(sideservices::turnover(store::mainDb(), service_,
                                                      turnoverFrom_->date(), turnoverTo_->date()));
        // The detail list is cleared, since its rows belonged to the previous count.
        detailRows_->clear();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void ServiceBookingWindow::showStaffDetail(int row) {
    // Rows outside the turnover list are ignored; the detail uses the dates in the two date boxes
    // as they are when the row is activated.
    if (row < 0 || row >= turnoverRows_->rowCount()) return;
    try {
        detailRows_->setRows(
            sideservices::staffBookings(store::mainDb(), service_, turnoverRows_->rowAt(row).staff,
                                        turnoverFrom_->date(), turnoverTo_->date()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void ServiceBookingWindow::runQuery() {
    try {
        queryRows_->setRows(sideservices::bookingsBetween(store::mainDb(), service_,
                                                          queryFrom_->date(), queryTo_->date()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// Sets both query dates to today, switches to the query page and runs the query.
void ServiceBookingWindow::showTodayQuery() {
    queryFrom_->setDate(dates::today());
    queryTo_->setDate(dates::today());
    pages_->setCurrentIndex(QueryPage);
    runQuery();
}

TFormXinNiangZhuang::TFormXinNiangZhuang(QWidget* parent)
    : ServiceBookingWindow(Service::BridalMakeup, parent) {
    setObjectName(QStringLiteral("TFormXinNiangZhuang"));
    // The object name is set before the claim, which is given that name.
    OneWindow::claim(this, objectName());
}

TFormHunLiSheXiang::TFormHunLiSheXiang(QWidget* parent)
    : ServiceBookingWindow(Service::WeddingVideo, parent) {
    setObjectName(QStringLiteral("TFormHunLiSheXiang"));
    OneWindow::claim(this, objectName());
}

}  // namespace studio::ui
