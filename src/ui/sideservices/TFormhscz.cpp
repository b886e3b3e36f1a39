/*
 * Runs the dress rental window: a rental page that edits one rental, a search page that finds
 * rentals by bride or groom name, and a third tab that closes the dialog. The id combo holds the
 * proposed id, with data 0, followed by the saved ids. Choosing an id, or activating a found row,
 * goes through chooseRental, which loads the record and passes it to showRental. shownId_ is the
 * shared state: 0 marks a new rental, and draft, cancelRental and importCouple all depend on it.
 * Saving turns the form into a DressRental through draft, writes it, offers to print and then
 * closes the window.
 */
#include "ui/sideservices/TFormhscz.h"

#include "core/common/Dates.h"
#include "core/sideservices/ServiceBookings.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/sideservices/SideFields.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"
#include "ui/widgets/OneWindow.h"
#include "ui/widgets/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

using sideservices::DressRental;

namespace {

// Shown with the database message when saving or cancelling fails, so the user knows nothing was
// stored.
const QString kNotSaved = QStringLiteral("没有保存，请关闭该窗口，重新进入");

// The maximum length comes from the schema's width for the same-named hscz column; a width of 0 or
// less leaves the box unlimited.
QLineEdit* textBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (const int width = schema::columnWidth(QStringLiteral("hscz"), QString::fromLatin1(name));
        width > 0)
        box->setMaxLength(width);
    return box;
}

// Stored date text is parsed and re-rendered through the dates helpers, so every date box shows a
// single format.
QString dateText(const QString& stored) {
    return dates::toText(dates::fromText(stored));
}

using Col = models::Columns<DressRental>;

}  // namespace

TFormhscz::TFormhscz(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormhscz"));
    OneWindow::claim(this, objectName());
    setWindowTitle(QStringLiteral("婚纱出租"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(buildRentalPage(), QStringLiteral("婚纱出租"));
    pages_->addTab(buildSearchPage(), QStringLiteral("按姓名查询"));
    pages_->addTab(new QWidget(pages_), QStringLiteral(" 关 闭 "));
    // Tab index 2 is the close tab: selecting it closes the dialog instead of showing its empty
    // page.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 2) close();
    });
    layout->addWidget(pages_);
    resize(900, 640);
    // Starts on a new rental; a database error is only reported, so the window still opens with an
    // empty id list.
    try {
        refillIds(0);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

QWidget* TFormhscz::buildRentalPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(noteLabel(
        QStringLiteral("说明：该模块是按照婚纱出租的流程来写的：试穿---取件----还件，为了简洁我们提"
                       "炼了一下流程，把3个环节容入到一个页面上了。当走到哪个"
                       "流程就填写哪个流程的内容，没有走到的可以暂时不填写。如果婚纱不合身等未"
                       "尽事宜，可以写到备注里。"),
        page));
    auto* top = new QHBoxLayout;
    auto* idCaption = new QLabel(QStringLiteral("客户编号"), page);
    ids_ = new QComboBox(page);
    ids_->setObjectName(QStringLiteral("kehuid"));
    ids_->setMinimumWidth(100);
    idCaption->setBuddy(ids_);
    // Only a choice made by the user triggers this; the item data is 0 for the proposed entry,
    // which opens a blank new rental.
    connect(ids_, &QComboBox::activated, this,
            [this](int index) { chooseRental(ids_->itemData(index).toLongLong()); });
    auto* importCaption = new QLabel(QStringLiteral("从约单调入客户信息，请输入会员卡号："), page);
    card_ = new QLineEdit(page);
    card_->setObjectName(QStringLiteral("card"));
    importCaption->setBuddy(card_);
    // Pressing Return in the card box imports just as the button does.
    connect(card_, &QLineEdit::returnPressed, this, &TFormhscz::importCouple);
    auto* importButton = namedButton(page, QStringLiteral("确定"), "importButton");
    connect(importButton, &QPushButton::clicked, this, &TFormhscz::importCouple);
    top->addWidget(idCaption);
    top->addWidget(ids_);
    top->addSpacing(20);
    top->addWidget(importCaption);
    top->addWidget(card_);
    top->addWidget(importButton);
    top->addStretch();
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    name_ = textBox(page, "name");
    namev_ = textBox(page, "namev");
    tel_ = textBox(page, "tel");
    addr_ = textBox(page, "addr");
    hsbh_ = textBox(page, "hsbh");
    asize_ = textBox(page, "asize");
    sgid_ = textBox(page, "sgid");
    // sgid is never shown, but showRental and draft carry it, so a saved value survives an edit
    // and a save.
    sgid_->hide();
    trydate_ = sideDateBox(page, "trydate", false);
    jiehundate_ = sideDateBox(page, "jiehundate", false);
    qujiandate_ = sideDateBox(page, "qujiandate", false);
    huanjiandate_ = sideDateBox(page, "huanjiandate", false);
    yajin_ = sideAmountBox(page, "yajin", false);
    huanyajin_ = sideAmountBox(page, "huanyajin", false);
    jiage_ = textBox(page, "jiage");
    // The agreed price takes whole numbers with an optional minus sign and, unlike the amount
    // boxes, is not reformatted when the box is left.
    jiage_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), jiage_));
    // The three payment boxes map by index onto DressRental::zujin, both in showRental and in
    // draft.
    const char* paymentNames[] = {"zujin1", "zujin2", "zujin3"};
    for (int i = 0; i < 3; ++i) zujin_[i] = sideAmountBox(page, paymentNames[i], false);
    beizhu_ = textBox(page, "beizhu");
    menshi_ = new QComboBox(page);
    menshi_->setObjectName(QStringLiteral("menshi"));
    qjend_ = new QCheckBox(QStringLiteral("还件"), page);
    qjend_->setObjectName(QStringLiteral("qjend"));
    addField(grid, 0, 0, QStringLiteral("男宾姓名"), name_);
    addField(grid, 0, 2, QStringLiteral("女宾姓名"), namev_);
    addField(grid, 1, 0, QStringLiteral("女宾手机"), tel_);
    addField(grid, 1, 2, QStringLiteral("联系地址"), addr_);
    addField(grid, 2, 0, QStringLiteral("婚纱编号"), hsbh_);
    addField(grid, 2, 2, QStringLiteral("修改尺寸"), asize_);
    addField(grid, 3, 0, QStringLiteral("试穿时间"), trydate_);
    addField(grid, 3, 2, QStringLiteral("结婚时间"), jiehundate_);
    addField(grid, 4, 0, QStringLiteral("取件时间"), qujiandate_);
    addField(grid, 4, 2, QStringLiteral("还件时间"), huanjiandate_);
    addField(grid, 5, 0, QStringLiteral("押金"), yajin_);
    addField(grid, 5, 2, QStringLiteral("返还押金"), huanyajin_);
    addField(grid, 6, 0, QStringLiteral("一次交款"), zujin_[0]);
    addField(grid, 6, 2, QStringLiteral("二次交款"), zujin_[1]);
    addField(grid, 7, 0, QStringLiteral("三次交款"), zujin_[2]);
    addField(grid, 7, 2, QStringLiteral("实际租价"), jiage_);
    addField(grid, 8, 0, QStringLiteral("门市负责"), menshi_);
    auto* returned = new QHBoxLayout;
    returned->addWidget(qjend_);
    returned->addWidget(noteLabel(QStringLiteral("还件就打勾，如果没有还件不打"), page));
    grid->addLayout(returned, 8, 2, 1, 2);
    addField(grid, 9, 0, QStringLiteral("流程备注"), beizhu_, 3);
    layout->addLayout(grid);
    // Enter moves through the names, phone and address, and from the address wraps back to the
    // groom's name.
    new EnterChain(this, {name_, namev_, tel_, addr_});
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = namedButton(page, QStringLiteral("保 存"), "saveButton");
    connect(save, &QPushButton::clicked, this, &TFormhscz::save);
    auto* print = namedButton(page, QStringLiteral("打印"), "printButton");
    connect(print, &QPushButton::clicked, this, &TFormhscz::print);
    auto* cancel = namedButton(page, QStringLiteral("退单"), "cancelButton");
    connect(cancel, &QPushButton::clicked, this, &TFormhscz::cancelRental);
    auto* close = namedButton(page, QStringLiteral("关 闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton* b : {save, print, cancel, close}) buttons->addWidget(b);
    layout->addLayout(buttons);
    return page;
}

QWidget* TFormhscz::buildSearchPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    // Builds one label, box and 查询 button; Return in the box and a click on the button both run
    // the same finder, and the box is returned so the finder can read it.
    auto addSearch = [&](const QString& caption, const char* name, const char* buttonName,
                         void (TFormhscz::*run)()) {
        auto* label = new QLabel(caption, page);
        auto* box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(name));
        label->setBuddy(box);
        connect(box, &QLineEdit::returnPressed, this, run);
        auto* button = namedButton(page, QStringLiteral("查询"), buttonName);
        connect(button, &QPushButton::clicked, this, run);
        row->addWidget(label);
        row->addWidget(box);
        row->addWidget(button);
        row->addSpacing(20);
        return box;
    };
    brideName_ = addSearch(QStringLiteral("按女宾姓名"), "brideName", "findBrideButton",
                           &TFormhscz::findByBride);
    groomName_ = addSearch(QStringLiteral("按男宾姓名"), "groomName", "findGroomButton",
                           &TFormhscz::findByGroom);
    row->addStretch();
    auto* close = namedButton(page, QStringLiteral("关 闭"), "closeSearchButton");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    row->addWidget(close);
    layout->addLayout(row);
    // The three payments are read through lambdas because they sit in an array, and a returned
    // dress shows 是 while an open rental shows nothing.
    foundRows_ = new models::RowModel<DressRental>(
        {Col::number(QStringLiteral("客户编号"), &DressRental::kehuid),
         Col::text(QStringLiteral("男宾姓名"), &DressRental::name),
         Col::text(QStringLiteral("女宾姓名"), &DressRental::namev),
         Col::text(QStringLiteral("联系电话"), &DressRental::tel),
         Col::text(QStringLiteral("联系地址"), &DressRental::addr),
         Col::text(QStringLiteral("婚纱编号"), &DressRental::hsbh),
         Col::date(QStringLiteral("试穿时间"), &DressRental::trydate),
         Col::date(QStringLiteral("结婚时间"), &DressRental::jiehundate),
         Col::date(QStringLiteral("取件时间"), &DressRental::qujiandate),
         Col::date(QStringLiteral("还件时间"), &DressRental::huanjiandate),
         Col::text(QStringLiteral("礼服尺寸"), &DressRental::asize),
         Col::money(QStringLiteral("押金"), &DressRental::yajin),
         Col::money(QStringLiteral("返还押金"), &DressRental::huanyajin),
         Col::money(QStringLiteral("一次交款"), [](const DressRental& r) { return r.zujin[0]; }),
         Col::money(QStringLiteral("二次交款"), [](const DressRental& r) { return r.zujin[1]; }),
         Col::money(QStringLiteral("三次交款"), [](const DressRental& r) { return r.zujin[2]; }),
         Col::text(QStringLiteral("备注"), &DressRental::beizhu),
         Col::text(QStringLiteral("门市负责人"), &DressRental::menshi),
         Col::text(
             QStringLiteral("还件"),
             [](const DressRental& r) { return r.qjend ? QStringLiteral("是") : QString(); })},
        this);
    foundList_ = new ListView(foundRows_, QStringLiteral("foundList"), page);
    // The row is checked against the model before use, then the rental page is opened on that
    // rental.
    connect(foundList_, &ListView::rowActivated, this, [this](int chosen) {
        if (chosen < 0 || chosen >= foundRows_->rowCount()) return;
        chooseRental(foundRows_->rowAt(chosen).kehuid);
        pages_->setCurrentIndex(0);
    });
    layout->addWidget(foundList_, 1);
    return page;
}

// The first entry shows the proposed id but carries 0, so choosing it means a new rental; the
// saved ids follow with their own ids as data. The staff names are refilled before chooseRental,
// because showRental sets menshi_'s current text.
void TFormhscz::refillIds(qint64 chosen) {
    const QSqlDatabase db = store::mainDb();
    ids_->clear();
    ids_->addItem(QString::number(sideservices::proposedRentalId(db)), qint64(0));
    for (qint64 id : sideservices::rentalIds(db)) ids_->addItem(QString::number(id), id);
    makeNameList(menshi_, allEmployeeNames());
    chooseRental(chosen);
}

// An id of 0 or less skips loading and shows a blank new rental. A load error leaves the form
// unchanged. An id that loads nothing also falls back to index 0 and a blank form.
void TFormhscz::chooseRental(qint64 id) {
    std::optional<DressRental> stored;
    try {
        if (id > 0) stored = sideservices::loadRental(store::mainDb(), id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // For a loaded id missing from the combo, findData gives -1 and the combo selection is left as
    // it was.
    const int index = stored ? ids_->findData(id) : 0;
    if (index >= 0) ids_->setCurrentIndex(index);
    showRental(stored.value_or(DressRental{}), stored.has_value());
}

void TFormhscz::showRental(const DressRental& r, bool saved) {
    // With shownId_ at 0, the next save creates a rental, cancel only closes the window, and a
    // card import is allowed.
    shownId_ = saved ? r.kehuid : 0;
    const std::pair<QLineEdit*, QString> texts[] = {{name_, r.name},
                                                    {namev_, r.namev},
                                                    {tel_, r.tel},
                                                    {addr_, r.addr},
                                                    {hsbh_, r.hsbh},
                                                    {asize_, r.asize},
                                                    {sgid_, r.sgid},
                                                    {trydate_, dateText(r.trydate)},
                                                    {jiehundate_, dateText(r.jiehundate)},
                                                    {qujiandate_, dateText(r.qujiandate)},
                                                    {huanjiandate_, dateText(r.huanjiandate)},
                                                    {yajin_, r.yajin},
                                                    {huanyajin_, r.huanyajin},
                                                    {jiage_, r.jiage},
                                                    {beizhu_, r.beizhu}};
    for (const auto& [box, text] : texts) box->setText(text);
    // A rent payment is booked once: a filled one is the journal's.
    for (int i = 0; i < 3; ++i) {
        zujin_[i]->setText(r.zujin[i]);
        // A new rental has all three payments empty, so all stay editable; a saved rental with
        // only the first payment filled locks that box alone.
        const bool booked = !r.zujin[i].isEmpty();
        zujin_[i]->setReadOnly(booked);
        zujin_[i]->setEnabled(!booked);
    }
    menshi_->setCurrentText(r.menshi);
    qjend_->setChecked(r.qjend);
}

// kehuid comes from shownId_, so a new rental goes out with 0. Names, phone, address and dress
// number are trimmed, while sizes, dates, amounts and notes go out as typed.
DressRental TFormhscz::draft() const {
    DressRental r;
    r.kehuid = shownId_;
    r.sgid = sgid_->text();
    r.name = name_->text().trimmed();
    r.namev = namev_->text().trimmed();
    r.tel = tel_->text().trimmed();
    r.addr = addr_->text().trimmed();
    r.hsbh = hsbh_->text().trimmed();
    r.asize = asize_->text();
    r.trydate = trydate_->text();
    r.jiehundate = jiehundate_->text();
    r.qujiandate = qujiandate_->text();
    r.huanjiandate = huanjiandate_->text();
    r.yajin = yajin_->text();
    r.huanyajin = huanyajin_->text();
    for (int i = 0; i < 3; ++i) r.zujin[i] = zujin_[i]->text();
    r.jiage = jiage_->text();
    r.beizhu = beizhu_->text();
    r.menshi = menshi_->currentText();
    r.qjend = qjend_->isChecked();
    return r;
}

// A database error and a refused status both keep the window open with its input, so the user can
// correct it and save again. Only a successful save offers printing and then closes the window.
void TFormhscz::save() {
    sideservices::RentalSaveResult r;
    try {
        r = sideservices::saveRental(store::mainDb(), draft(), branch());
    } catch (const DbError& e) {
        showTransactionError(this, kNotSaved, e.userMessage());
        return;
    }
    if (!r.status.ok()) {
        ShowPrompt(QString(), r.status.message(), false);
        return;
    }
    // The saved id is kept before the print question, and printing uses the returned id, not the
    // combo's.
    shownId_ = r.kehuid;
    if (ShowPrompt(QString(), QStringLiteral("是否打印？"), true) == PromptOk)
        printRental(r.kehuid);
    close();
}

// The combo's data is 0 for the proposed entry, so printing a rental that is not saved does
// nothing.
void TFormhscz::print() {
    printRental(ids_->currentData().toLongLong());
}

// The preview reads the sheet from both the main and the settings database; a read error is only
// reported.
void TFormhscz::printRental(qint64 id) {
    if (id <= 0) return;
    try {
        previewReport(this, QStringLiteral("婚纱出租打印"), QStringLiteral("婚纱出租"),
                      sideservices::rentalSheetData(store::mainDb(), store::settingsDb(), id));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// Needs the td right and a confirmation. A saved rental is cancelled in the database, while a new
// one just closes the window; a failed cancel keeps the window open.
void TFormhscz::cancelRental() {
    if (!allowed(this, QStringLiteral("td"))) return;
    if (!ask(this, QStringLiteral("该操作将删除该客户的一切记录，真的要删除吗？"))) return;
    if (shownId_ > 0) {
        try {
            sideservices::cancelRental(store::mainDb(), shownId_);
        } catch (const DbError& e) {
            showTransactionError(this, kNotSaved, e.userMessage());
            return;
        }
    }
    close();
}

// Works only on a new rental and fills only the names, phone, wedding date and address from the
// card's order; an unknown card leaves the form untouched.
void TFormhscz::importCouple() {
    if (shownId_ > 0) return;
    const auto couple = coupleForNewBooking(this, card_->text());
    if (!couple) return;
    name_->setText(couple->name);
    namev_->setText(couple->namev);
    tel_->setText(couple->vpostb);
    jiehundate_->setText(couple->jiehundate);
    addr_->setText(couple->vaddr);
}

// true selects the search by bride name; the list is replaced, and a database error keeps the
// previous rows.
void TFormhscz::findByBride() {
    try {
        foundRows_->setRows(sideservices::findRentals(store::mainDb(), true, brideName_->text()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

// false selects the search by groom name, with the same replacement and error handling as
// findByBride.
void TFormhscz::findByGroom() {
    try {
        foundRows_->setRows(sideservices::findRentals(store::mainDb(), false, groomName_->text()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

}  // namespace studio::ui
