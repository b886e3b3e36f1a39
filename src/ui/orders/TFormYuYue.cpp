/*
 * Runs the booking dialog from the card to the saved order. The constructor builds the card row,
 * the hidden order fields, the goods editor and the buttons, then reads the branch, the predicted
 * customer number, a generated card in generated-card mode, and the package and department lists.
 * openOrder checks the card with orders::openCard and shows the order parts, and Enter walks
 * enterChain_. save turns the boxes into a BookingForm through collectForm and hands it, with the
 * goods lines, to orders::book. reject compares entries() with the snapshot taken at opening to
 * decide whether to ask. packageIndex_ indexes packages_, and the department box's index indexes
 * departments_, so each list must change together with its box.
 */
#include "core/catalogue/StudioSettings.h"

#include "ui/orders/StageFields.h"
#include "ui/orders/TFormYuYue.h"
#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/BookingCards.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/catalogue/BookingWindowLink.h"
#include "ui/catalogue/TFormAutoid.h"
#include "ui/catalogue/TFormTaoXiMingChengSheZhi.h"
#include "ui/orders/TFormKeHuZiLiao.h"
#include "ui/orders/TFormYuYueFields.h"
#include "ui/shell/Guard.h"
#include "ui/shell/HelpWindows.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio::ui {

using orders::OrderAmount;

namespace {

// Builds a parented line edit named for its column and capped at maxLength characters.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// Shown in place of the order parts until a card is opened.
const QString kHint = QStringLiteral("请输入或刷会员卡号，然后按回车或点“开 单”。");

}  // namespace

// db_ is taken once here; the window's own queries use it, except branchId, which reads the
// settings database.
TFormYuYue::TFormYuYue(QWidget* parent) : QDialog(parent), db_(store::mainDb()) {
    setObjectName(QStringLiteral("TFormYuYue"));
    setWindowTitle(QStringLiteral("预约"));
    registerBookingWindow(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(buildCardRow());
    layout->addWidget(buildOrderFields());
    // The goods editor must exist before showOrderParts and the watchAmount calls below, which use
    // it; the amount boxes it watches were made by buildOrderFields just above.
    goods_ = new GoodsLineEditor(orders::GoodsVariant::booking(), this);
    layout->addWidget(goods_, 1);
    auto* hint = new QLabel(kHint, this);
    hint->setObjectName(QStringLiteral("startHint"));
    hint->setAlignment(Qt::AlignCenter);
    markAsHint(hint, QStringLiteral("font-size: 14pt;"));
    layout->addWidget(hint, 1);
    layout->addWidget(buildButtons());

    // Hands the editor the three amount boxes, each tagged by the OrderAmount it stands for.
    goods_->watchAmount(OrderAmount::Jiage, jiage_);
    goods_->watchAmount(OrderAmount::Dzjine, dzjine_);
    goods_->watchAmount(OrderAmount::Dingjin, dingjin_);

    // The steps run in order and stop at the first DbError. A failure in predictedCustomerNumber,
    // for example, leaves predicted_ at 0, generatedCard_ empty and the choice boxes unfilled, and
    // the window still opens after the warning.
    try {
        branch_ = orders::branchId(store::settingsDb());
        predicted_ = orders::predictedCustomerNumber(db_);
        // generatedCard_ stays empty in any other mode; showEvent and save test that emptiness.
        if (catalogue::cardMode(db_) == catalogue::CardMode::Generated)
            generatedCard_ = orders::nextGeneratedCard(db_, dates::today());
        loadChoices();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // The order parts stay hidden until openOrder shows them; the hint takes their place.
    showOrderParts(false);
    resize(1000, 720);
}

TFormYuYue::~TFormYuYue() = default;

QWidget* TFormYuYue::buildCardRow() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("会员卡号："), row);
    member_ = lineEdit(row, "member", 30);
    member_->setMinimumWidth(200);
    caption->setBuddy(member_);
    // Enter in the card box is handled in eventFilter, which opens the order.
    member_->installEventFilter(this);
    QPushButton* open = namedButton(row, QStringLiteral("开 单"), "openButton");
    connect(open, &QPushButton::clicked, this, &TFormYuYue::openOrder);
    memberMark_ = new QLabel(QStringLiteral("是会员"), row);
    memberMark_->setObjectName(QStringLiteral("memberMark"));
    memberMark_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Shown by openOrder when openCard reports a member.
    memberMark_->hide();
    h->addWidget(caption);
    h->addWidget(member_);
    h->addWidget(open);
    h->addWidget(memberMark_);
    h->addStretch(1);

    auto* predictedCaption = new QLabel(QStringLiteral("客户编号:"), row);
    // Empty until openOrder writes the predicted number; packageChosen treats an empty label as no
    // order opened.
    predictedLabel_ = new QLabel(row);
    predictedLabel_->setObjectName(QStringLiteral("kehuid"));
    predictedLabel_->setMinimumWidth(60);
    predictedLabel_->setStyleSheet(QStringLiteral("font-weight: bold; color: #004080;"));
    predictedLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    predictedCaption->setBuddy(predictedLabel_);
    h->addWidget(predictedCaption);
    h->addWidget(predictedLabel_);
    h->addSpacing(16);

    QPushButton* setting = namedButton(row, QStringLiteral("设置"), "settingButton");
    setting->setToolTip(QStringLiteral("会员卡号是手工输入还是由电脑自动生成"));
    connect(setting, &QPushButton::clicked, this, &TFormYuYue::openCardSetting);
    QPushButton* help = namedButton(row, QStringLiteral("帮助"), "helpButton");
    connect(help, &QPushButton::clicked, this, &TFormYuYue::showHelp);
    QPushButton* exit = namedButton(row, QStringLiteral("退出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    h->addWidget(setting);
    h->addWidget(help);
    h->addWidget(exit);
    return row;
}

QWidget* TFormYuYue::buildOrderFields() {
    orderFields_ = new QWidget(this);
    orderFields_->setObjectName(QStringLiteral("orderFields"));
    auto* grid = new QGridLayout(orderFields_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    sgid_ = lineEdit(orderFields_, "sgid", 20);
    namev_ = lineEdit(orderFields_, "namev", 10);
    name_ = lineEdit(orderFields_, "name", 10);
    tuijianren_ = lineEdit(orderFields_, "tuijianren", 15);
    addField(grid, 0, 0, QStringLiteral("手工编号："), sgid_);
    addField(grid, 0, 2, QStringLiteral("女宾姓名"), namev_);
    addField(grid, 0, 4, QStringLiteral("男宾姓名"), name_);
    addField(grid, 0, 6, QStringLiteral("推荐人员"), tuijianren_);

    auto* packageBox = new QWidget(orderFields_);
    auto* packageRow = new QHBoxLayout(packageBox);
    packageRow->setContentsMargins(0, 0, 0, 0);
    packageRow->setSpacing(2);
    package_ = new QComboBox(packageBox);
    package_->setObjectName(QStringLiteral("taoxiname"));
    package_->setMinimumWidth(110);
    auto* packages = new QToolButton(packageBox);
    packages->setObjectName(QStringLiteral("packageButton"));
    packages->setText(QStringLiteral("…"));
    packages->setToolTip(QStringLiteral("套系名称设置"));
    connect(packages, &QToolButton::clicked, this, &TFormYuYue::openPackageSettings);
    packageRow->addWidget(package_, 1);
    packageRow->addWidget(packages);
    // The caption that addField returns gets the combo box as its buddy, rather than the box that
    // wraps it with the settings button.
    addField(grid, 1, 0, QStringLiteral("套系名称"), packageBox)->setBuddy(package_);
    // activated fires only on a choice made by the user, so the index changes made by loadChoices
    // and resetOrderFields do not reach packageChosen.
    connect(package_, &QComboBox::activated, this, &TFormYuYue::packageChosen);

    jiage_ = lineEdit(orderFields_, "jiage", 15);
    restrictKeys(jiage_, KeySet::Digits);
    zs_ = lineEdit(orderFields_, "zengsongzhangshu", 5);
    restrictKeys(zs_, KeySet::Digits);
    yuyuedate_ = new OrderDateEdit(orderFields_);
    yuyuedate_->setObjectName(QStringLiteral("yuyuedate"));
    // The booking date cannot be typed. A press on it is caught in eventFilter and sets today, and
    // openOrder and packageChosen also fill it.
    yuyuedate_->setReadOnly(true);
    yuyuedate_->installEventFilter(this);
    addField(grid, 1, 2, QStringLiteral("套系价格"), jiage_);
    addField(grid, 1, 4, QStringLiteral("套系张数"), zs_);
    addField(grid, 1, 6, QStringLiteral("预约时间"), yuyuedate_);

    paizhaodate_ = new OrderDateEdit(orderFields_);
    paizhaodate_->setObjectName(QStringLiteral("paizhaodate"));
    jiehundate_ = new OrderDateEdit(orderFields_);
    jiehundate_->setObjectName(QStringLiteral("jiehundate"));
    bumen_ = new QComboBox(orderFields_);
    bumen_->setObjectName(QStringLiteral("bumen"));
    fuzeren_ = new QComboBox(orderFields_);
    fuzeren_->setObjectName(QStringLiteral("fuzeren"));
    addField(grid, 2, 0, QStringLiteral("拍照时间"), paizhaodate_);
    addField(grid, 2, 2, QStringLiteral("结婚日期"), jiehundate_);
    addField(grid, 2, 4, QStringLiteral("定单部门"), bumen_);
    addField(grid, 2, 6, QStringLiteral("定单人员"), fuzeren_);
    // currentIndexChanged also fires on changes made in code, so when resetOrderFields sets the
    // index to -1, departmentChosen runs and empties the staff box.
    connect(bumen_, &QComboBox::currentIndexChanged, this, &TFormYuYue::departmentChosen);

    auto* discountBox = new QWidget(orderFields_);
    auto* discountRow = new QHBoxLayout(discountBox);
    discountRow->setContentsMargins(0, 0, 0, 0);
    discountRow->setSpacing(2);
    dzjine_ = new AmountEdit(discountBox);
    dzjine_->setObjectName(QStringLiteral("dzjine"));
    auto* why = new QToolButton(discountBox);
    why->setObjectName(QStringLiteral("discountHintButton"));
    why->setText(QStringLiteral("?"));
    connect(why, &QToolButton::clicked, this, [this] {
        info(this, QStringLiteral("这里的打折金额要填写减少的金额，例如套系定价是1200，最后谈下来给"
                                  "客户的价格是1000元，"
                                  "那“打折金额”这里就填写“200”。"));
    });
    discountRow->addWidget(dzjine_, 1);
    discountRow->addWidget(why);
    addField(grid, 3, 0, QStringLiteral("打折金额"), discountBox)->setBuddy(dzjine_);
    dingjin_ = new AmountEdit(orderFields_);
    dingjin_->setObjectName(QStringLiteral("dingjin"));
    // textEdited fires only for typing, so yyskdate_ records the day the operator last typed a
    // deposit; the setText calls of AmountEdit and save leave it unchanged.
    connect(dingjin_, &QLineEdit::textEdited, this, [this] { yyskdate_ = dates::todayText(); });
    addField(grid, 3, 2, QStringLiteral("预约收款"), dingjin_);
    remark_ = new QPlainTextEdit(orderFields_);
    remark_->setObjectName(QStringLiteral("liuchengbeizhu"));
    remark_->setTabChangesFocus(true);
    // Two text lines plus 12 pixels.
    remark_->setFixedHeight(remark_->fontMetrics().lineSpacing() * 2 + 12);
    addField(grid, 3, 4, QStringLiteral("备注信息"), remark_, 3);
    // Columns 1, 3, 5 and 7 hold the fields; the caption columns between them do not stretch.
    for (int c : {1, 3, 5, 7}) grid->setColumnStretch(c, 1);

    // jiage_ and zs_ are left out, so Enter in the package box goes straight to the booking date.
    // remark_ is last and keeps Enter for itself, for new lines.
    enterChain_ = {sgid_,  namev_,   name_,   package_, yuyuedate_,  paizhaodate_, jiehundate_,
                   bumen_, fuzeren_, dzjine_, dingjin_, tuijianren_, remark_};
    for (QWidget* w : enterChain_) w->installEventFilter(this);
    return orderFields_;
}

QWidget* TFormYuYue::buildButtons() {
    buttons_ = new QWidget(this);
    auto* h = new QHBoxLayout(buttons_);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    save_ = namedButton(buttons_, QStringLiteral("保 存"), "saveButton");
    connect(save_, &QPushButton::clicked, this, &TFormYuYue::save);
    QPushButton* cantUse = namedButton(buttons_, QStringLiteral("我不会用"), "cantUseButton");
    connect(cantUse, &QPushButton::clicked, this, &TFormYuYue::showHelp);
    QPushButton* exit = namedButton(buttons_, QStringLiteral("退 出"), "closeButton");
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {save_, cantUse, exit}) {
        b->setMinimumWidth(88);
        h->addWidget(b);
    }
    return buttons_;
}

void TFormYuYue::loadChoices() {
    // The chosen package is remembered by taoxiid, not by position, so after the settings window
    // reorders or renames packages the same one is selected again. If it was deleted,
    // packageIndex_ becomes -1 while the price and count boxes keep their text.
    const QString chosen = packageIndex_ >= 0 && packageIndex_ < int(packages_.size())
                               ? packages_[packageIndex_].taoxiid
                               : QString();
    packages_ = catalogue::packages(db_, true);
    {
        // Blocked so that clearing and refilling emit no index signals.
        const QSignalBlocker block(package_);
        package_->clear();
        packageIndex_ = -1;
        for (int i = 0; i < int(packages_.size()); ++i) {
            package_->addItem(packages_[i].taoxiname);
            if (!chosen.isEmpty() && packages_[i].taoxiid == chosen) packageIndex_ = i;
        }
        package_->setCurrentIndex(packageIndex_);
    }
    // Departments are read only while departments_ is empty, so a later call keeps the department
    // box and its current choice.
    if (departments_.empty()) {
        departments_ = catalogue::departments(db_);
        const QSignalBlocker block(bumen_);
        for (const catalogue::Department& d : departments_) bumen_->addItem(d.name);
        bumen_->setCurrentIndex(-1);
    }
}

void TFormYuYue::showOrderParts(bool shown) {
    orderFields_->setVisible(shown);
    goods_->setVisible(shown);
    buttons_->setVisible(shown);
    // Looks the hint up by the object name set in the constructor; if that name changes, findChild
    // returns null here.
    findChild<QLabel*>(QStringLiteral("startHint"))->setVisible(!shown);
}

void TFormYuYue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // started_ makes this run on the first show only.
    if (started_) return;
    started_ = true;
    // In generated-card mode the order opens at once and focus goes to namev_. If opening fails,
    // or cards are typed, focus goes to the card box.
    if (!generatedCard_.isEmpty()) {
        member_->setText(generatedCard_);
        openOrder();
        if (orderOpen()) {
            namev_->setFocus();
            return;
        }
    }
    member_->setFocus();
}

bool TFormYuYue::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the press still reach the read-only box after today's date is set.
    if (watched == yuyuedate_ && event->type() == QEvent::MouseButtonPress) {
        yuyuedate_->setDateText(dates::todayText());
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    // The card box is not in enterChain_. Enter there opens the order, or prompts when the box is
    // empty, and is consumed either way.
    if (watched == member_) {
        if (member_->text().trimmed().isEmpty())
            ShowPrompt(QStringLiteral("错误"), QStringLiteral("会员卡号不能为空！"), false);
        else
            openOrder();
        return true;
    }
    auto* field = qobject_cast<QWidget*>(watched);
    // remark_ is excluded so that Enter inserts a line break there; the other chain fields move
    // focus on.
    if (field && field != remark_ && enterChain_.contains(field)) {
        enterPressedIn(field);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormYuYue::enterPressedIn(QWidget* field) {
    // A field not in the chain, or the last one, stays put. For example, Enter in name_ (index 2)
    // moves to package_ (3) and opens its list, and Enter in package_ moves to yuyuedate_, which
    // is filled with today first if empty.
    const int at = enterChain_.indexOf(field);
    if (at < 0 || at + 1 >= enterChain_.size()) return;
    QWidget* next = enterChain_[at + 1];
    // fillIfEmpty does not check read-only, so this also fills the booking date.
    if (auto* date = qobject_cast<OrderDateEdit*>(next)) date->fillIfEmpty();
    next->setFocus(Qt::TabFocusReason);
    if (next == package_) package_->showPopup();
}

void TFormYuYue::resetOrderFields() {
    for (QLineEdit* e : {sgid_, namev_, name_, jiage_, zs_, static_cast<QLineEdit*>(dzjine_),
                         static_cast<QLineEdit*>(dingjin_), tuijianren_})
        e->clear();
    // setDateText with an empty text also clears each box's lastGood_.
    for (OrderDateEdit* d : {yuyuedate_, paizhaodate_, jiehundate_}) d->setDateText(QString());
    {
        const QSignalBlocker block(package_);
        package_->setCurrentIndex(-1);
        packageIndex_ = -1;
    }
    // Not blocked, so departmentChosen(-1) runs and empties the staff box.
    bumen_->setCurrentIndex(-1);
    fuzeren_->clear();
    remark_->clear();
    yyskdate_.clear();
    goods_->clearLines();
}

void TFormYuYue::openOrder() {
    // The card is trimmed here and written back below, so save's comparison with openedCard_
    // matches what the box shows.
    const QString card = member_->text().trimmed();
    if (card.isEmpty()) {
        warn(this, QStringLiteral("错误，会员卡号不能为空！"), QStringLiteral("错误"));
        member_->setFocus();
        return;
    }
    orders::CardOpening opening;
    try {
        opening = orders::openCard(db_, card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // A refused card leaves any order already opened as it was, openedCard_ included, and selects
    // the text for retyping.
    if (!opening.status) {
        warn(this, opening.status.message());
        member_->setFocus();
        member_->selectAll();
        return;
    }
    member_->setText(card);
    openedCard_ = card;
    // Clearing saved_ sets kehuid back to 0, which save requires before it books and which
    // reject's unsaved check looks for.
    saved_ = {};
    resetOrderFields();
    memberMark_->setVisible(opening.isMember);
    name_->setText(opening.name);
    namev_->setText(opening.namev);
    name_->setReadOnly(opening.namesLocked);
    namev_->setReadOnly(opening.namesLocked);
    predictedLabel_->setText(QString::number(predicted_));
    save_->setEnabled(true);
    showOrderParts(true);
    yuyuedate_->setDateText(dates::todayText());
    // The snapshot is taken after the names and the booking date are filled, so those prefills
    // alone do not count as unsaved entries in reject.
    openedEntries_ = entries();
    sgid_->setFocus();
}

QStringList TFormYuYue::entries() const {
    const orders::BookingForm f = collectForm();
    // The order is fixed, and reject compares the whole list; member, taoxiname and yyskdate are
    // not part of it.
    return {f.sgid,      f.name,        f.namev,         f.taoxiid, f.jiage,   f.zengsongzhangshu,
            f.yuyuedate, f.paizhaodate, f.jiehundate,    f.bumen,   f.fuzeren, f.dzjine,
            f.dingjin,   f.tuijianren,  f.liuchengbeizhu};
}

void TFormYuYue::reject() {
    // Asks only when an order is open, not yet saved, and its fields or goods differ from the
    // opening; if mayDiscardEntries returns false, the window stays open.
    const bool unsaved = orderOpen() && saved_.kehuid == 0 &&
                         (entries() != openedEntries_ || goods_->goodsChanged());
    if (unsaved && !mayDiscardEntries(QStringLiteral("预约的内容还没有保存，想返回保存吗?")))
        return;
    QDialog::reject();
}

void TFormYuYue::packageChosen(int index) {
    // No card, or an empty customer-number label, means no order was opened; the box goes back to
    // packageIndex_ without emitting signals.
    if (member_->text().trimmed().isEmpty() || predictedLabel_->text().isEmpty()) {
        ShowPrompt(QStringLiteral(" "), QStringLiteral("您应该从会员卡号开始，请刷卡！"), false);
        const QSignalBlocker block(package_);
        package_->setCurrentIndex(packageIndex_);
        return;
    }
    // An index outside packages_ changes nothing.
    if (index < 0 || index >= int(packages_.size())) return;
    packageIndex_ = index;
    const catalogue::Package& p = packages_[index];
    // Price and photo count are overwritten from the package, replacing anything typed, and they
    // stay set even if filling the goods fails.
    jiage_->setText(p.taoxijiage);
    zs_->setText(p.zs);
    try {
        goods_->fillFromPackage(p.taoxiid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    yuyuedate_->fillIfEmpty();
    // Focus moves on to the booking date, as Enter from the package box does.
    yuyuedate_->setFocus(Qt::TabFocusReason);
}

void TFormYuYue::departmentChosen(int index) {
    fuzeren_->clear();
    if (index < 0 || index >= int(departments_.size())) return;
    try {
        // The staff list is filtered by the department id, passed as text, and by branch_; no one
        // is preselected.
        fuzeren_->addItems(
            orders::staffOfDepartment(db_, QString::number(departments_[index].id), branch_));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    fuzeren_->setCurrentIndex(-1);
}

orders::BookingForm TFormYuYue::collectForm() const {
    orders::BookingForm f;
    f.member = openedCard_;
    f.sgid = sgid_->text().trimmed();
    f.name = name_->text().trimmed();
    f.namev = namev_->text().trimmed();
    // packageIndex_ is either -1 or a valid index into packages_, which loadChoices and
    // packageChosen keep true; with -1 the package fields stay empty.
    if (packageIndex_ >= 0) {
        f.taoxiid = packages_[packageIndex_].taoxiid;
        f.taoxiname = packages_[packageIndex_].taoxiname;
    }
    f.jiage = jiage_->text().trimmed();
    f.zengsongzhangshu = zs_->text().trimmed();
    f.yuyuedate = yuyuedate_->text().trimmed();
    f.paizhaodate = paizhaodate_->text().trimmed();
    f.jiehundate = jiehundate_->text().trimmed();
    // The department is stored as its id, turned to text, taken from departments_ at the box's
    // index.
    if (bumen_->currentIndex() >= 0)
        f.bumen = QString::number(departments_[bumen_->currentIndex()].id);
    // currentText is empty when no staff member is chosen.
    f.fuzeren = fuzeren_->currentText();
    f.dzjine = dzjine_->text().trimmed();
    f.dingjin = dingjin_->text().trimmed();
    f.yyskdate = yyskdate_;
    f.tuijianren = tuijianren_->text().trimmed();
    // The remark keeps its spaces, while most other boxes are trimmed.
    f.liuchengbeizhu = remark_->toPlainText();
    return f;
}

void TFormYuYue::save() {
    // Nothing is booked twice: once kehuid is set, further calls return here.
    if (!orderOpen() || saved_.kehuid != 0) return;
    // The checks of "开 单" were made for the card opened; another card needs its own.
    if (member_->text().trimmed() != openedCard_) {
        ShowPrompt(QStringLiteral("错误"),
                   QStringLiteral("会员卡号已经改变，请按“开 单”重新开单！"), false);
        member_->setFocus();
        return;
    }
    orders::BookingDraft draft;
    draft.form = collectForm();
    // The lines are passed by pointer; they belong to goods_, which outlives the call.
    draft.lines = &goods_->lines();
    // True only while the opened card is still the generated one; a card typed over it gives
    // false.
    draft.generatedCard = !generatedCard_.isEmpty() && openedCard_ == generatedCard_;
    draft.branch = branch_;
    draft.today = dates::today();
    try {
        saved_ = orders::book(db_, draft);
    } catch (const DbError&) {
        // saved_ is cleared, so kehuid stays 0 and save stays possible.
        saved_ = {};
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("出现异常，没有保存，请关闭该窗口，重新进入！"), false);
        return;
    }
    // What the save made of the typed fields shows whatever the outcome.
    name_->setText(saved_.form.name);
    namev_->setText(saved_.form.namev);
    yuyuedate_->setDateText(saved_.form.yuyuedate);
    jiage_->setText(saved_.form.jiage);
    dzjine_->setText(saved_.form.dzjine);
    dingjin_->setText(saved_.form.dingjin);
    // A goods problem is shown in the editor and stops here, before the general status is looked
    // at.
    if (saved_.goodsIssue) {
        goods_->showIssue(*saved_.goodsIssue);
        return;
    }
    // A refused booking shows its message; when fieldsMissing is set, focus goes to the package
    // box.
    if (!saved_.ok()) {
        info(this, saved_.status.message());
        if (saved_.fieldsMissing) package_->setFocus();
        return;
    }
    // The card box shows the member number the booking returned.
    member_->setText(saved_.member);
    // Another seat may have booked since the number was predicted: show the one given.
    predictedLabel_->setText(QString::number(saved_.kehuid));
    goods_->markSaved();
    // Disabled so the saved order cannot be sent again.
    save_->setEnabled(false);
    info(this, saved_.vipUpgrade ? QStringLiteral("保存成功，该客户已升级为贵宾！")
                                 : QStringLiteral("保存成功！"));

    // The customer details open modally with the new kehuid; accept then closes the booking window
    // without going through reject's unsaved check.
    TFormKeHuZiLiao detail(saved_.kehuid, saved_.vipUpgrade, this);
    detail.exec();
    accept();
}

void TFormYuYue::showHelp() {
    // Each click opens another modeless help window, which is deleted when closed.
    auto* help = new TFormhelp1(QStringLiteral("预约帮助"), QStringLiteral("yuyuehelp.htm"), this);
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->setModal(false);
    help->show();
}

void TFormYuYue::openCardSetting() {
    TFormAutoid setting(this);
    setting.exec();
}

void TFormYuYue::openPackageSettings() {
    // The same right as the menu's 套系名称设置: the window reprices and deletes packages.
    if (!allowed(this, QStringLiteral("f24"))) return;
    {
        // The settings dialog is scoped so that it is gone before the lists are reloaded.
        TFormTaoXiMingChengSheZhi settings(this);
        settings.exec();
    }
    try {
        // Reloading keeps the chosen package by id; departments are not read again.
        loadChoices();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

}  // namespace studio::ui
