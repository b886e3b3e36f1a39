/*
 * Builds a tabbed dialog with three jobs: replacing a card number, editing the couple's data
 * stored under a card, and, when opened for one order, changing that order's four stage dates. The
 * default constructor builds the two card pages. The order constructor delegates to it, adds the
 * dates page, hides the card entry, reads the order's version, dates and card, and then loads the
 * couple through loadCard. Saving the couple requires loadCard to have set loadedCard_ to the card
 * now in the field. Every database call catches DbError and reports it to the operator rather than
 * letting it propagate.
 */
#include "ui/orders/TFormEditKaHao.h"
#include "ui/orders/StageFields.h"

#include "ui/widgets/NamedButton.h"

#include "core/orders/BookingCards.h"
#include "core/orders/CustomerDetail.h"
#include "core/orders/OrderVersion.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "ui/orders/TFormYuYueFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace studio::ui {

namespace {

// Builds an explanatory text label styled by markAsHint; the new label is owned by parent.
QLabel* note(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    markAsHint(label);
    return label;
}

// Enter in a line edit runs an action.
class EnterRuns : public QObject {
public:
    // The parent passed in is the watched line edit itself, so the filter is destroyed together
    // with that edit.
    EnterRuns(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // Runs the action for Return and Enter and returns true, which consumes the key so the edit
    // never receives it; every other event goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

// Tabs are added in a fixed order: change page at index 0 and couple page at index 1. The order
// constructor appends the dates page at index 2, which is why it selects index 2.
TFormEditKaHao::TFormEditKaHao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormEditKaHao"));
    setWindowTitle(QStringLiteral("会员卡号修改"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildChangePage(), QStringLiteral("会员卡号修改"));
    pages_->addTab(buildCouplePage(), QStringLiteral("客户资料修改"));
    layout->addWidget(pages_);
    resize(680, 400);
}

// Delegates first so card_, loadButton_ and the caption exist before they are hidden below.
TFormEditKaHao::TFormEditKaHao(qint64 kehuid, QWidget* parent) : TFormEditKaHao(parent) {
    kehuid_ = kehuid;
    pages_->addTab(buildDatesPage(), QStringLiteral("修改流程时间"));
    pages_->setCurrentIndex(2);
    // The card comes from the order, so the operator cannot type another one. setText still fills
    // the hidden field, so the card_ versus loadedCard_ check in saveCoupleData keeps working.
    card_->hide();
    loadButton_->hide();
    // Found by the object name "cardCaption" that buildCouplePage gives the label.
    if (QWidget* caption = findChild<QLabel*>(QStringLiteral("cardCaption"))) caption->hide();
    // If a read throws, the later fields keep their defaults and loadCard still runs with whatever
    // card_ holds; an empty card_ leads to the "没有该卡号的客户" prompt.
    try {
        const QSqlDatabase db = store::mainDb();
        version_ = orders::orderVersion(db, kehuid_);
        const orders::StageDates d = orders::stageDatesOf(db, kehuid_);
        yuyuedate_->setDateText(d.yuyuedate);
        paizhaodate_->setDateText(d.paizhaodate);
        xunpiandate_->setDateText(d.xunpiandate);
        qujiandate_->setDateText(d.qujiandate);
        card_->setText(sql::scalar(db, QStringLiteral("select member from dingdan where kehuid=:a"),
                                   {{QStringLiteral(":a"), kehuid_}})
                           .toString());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // Fills the couple fields from the card just read. On success it also sets loadedCard_, which
    // saveCoupleData requires.
    loadCard();
}

QWidget* TFormEditKaHao::buildChangePage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note(
        page, QStringLiteral(
                  "当客户的会员卡丢失的时候，可以在这里更换新的卡号，原来的定单和消费记录会和新\n"
                  "的会员卡号绑定在一起，这样就不会影响客户继续消费了。")));
    auto* grid = new QGridLayout;
    oldCard_ = namedLineEdit(page, "oldCard", 30);
    newCard_ = namedLineEdit(page, "newCard", 30);
    addField(grid, 0, 0, QStringLiteral("原会员卡号："), oldCard_);
    addField(grid, 1, 0, QStringLiteral("新会员卡号："), newCard_);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = namedButton(page, QStringLiteral("保 存"), "changeButton");
    connect(save, &QPushButton::clicked, this, &TFormEditKaHao::changeCard);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    layout->addStretch(1);
    chainEnter({oldCard_, newCard_, save});
    return page;
}

QWidget* TFormEditKaHao::buildCouplePage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* cardRow = new QHBoxLayout;
    auto* cardCaption = new QLabel(QStringLiteral("会员卡号："), page);
    cardCaption->setObjectName(QStringLiteral("cardCaption"));
    card_ = namedLineEdit(page, "card", 30);
    cardCaption->setBuddy(card_);
    // Enter in the card field runs loadCard, just like the "确定" button.
    card_->installEventFilter(new EnterRuns(card_, [this] { loadCard(); }));
    loadButton_ = namedButton(page, QStringLiteral("确定"), "loadButton");
    connect(loadButton_, &QPushButton::clicked, this, &TFormEditKaHao::loadCard);
    cardRow->addWidget(cardCaption);
    cardRow->addWidget(card_);
    cardRow->addWidget(loadButton_);
    cardRow->addStretch(1);
    layout->addLayout(cardRow);

    auto* groups = new QHBoxLayout;
    auto* groom = new QGroupBox(QStringLiteral("男宾资料"), page);
    auto* g = new QGridLayout(groom);
    name_ = namedLineEdit(groom, "name", 10);
    tel_ = namedLineEdit(groom, "tel", 15);
    addr_ = namedLineEdit(groom, "addr", 50);
    npostb_ = namedLineEdit(groom, "npostb", 11);
    restrictKeys(npostb_, KeySet::Digits);
    nwork_ = namedLineEdit(groom, "nwork", 50);
    keyuandi_ = new QComboBox(groom);
    keyuandi_->setObjectName(QStringLiteral("keyuandi"));
    keyuandi_->setEditable(true);
    keyuandi_->lineEdit()->setMaxLength(20);
    // A failed read of the origins only warns. The combo stays editable, so the operator can still
    // type an origin freely.
    try {
        keyuandi_->addItems(orders::customerOrigins(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    // Index -1 leaves the combo blank instead of preselecting the first origin.
    keyuandi_->setCurrentIndex(-1);
    addField(g, 0, 0, QStringLiteral("男宾姓名："), name_);
    addField(g, 1, 0, QStringLiteral("电话："), tel_);
    addField(g, 2, 0, QStringLiteral("通信地址："), addr_);
    addField(g, 3, 0, QStringLiteral("手机："), npostb_);
    addField(g, 4, 0, QStringLiteral("工作单位："), nwork_);
    addField(g, 5, 0, QStringLiteral("客源地："), keyuandi_);
    g->setRowStretch(7, 1);
    auto* bride = new QGroupBox(QStringLiteral("女宾资料"), page);
    auto* b = new QGridLayout(bride);
    namev_ = namedLineEdit(bride, "namev", 10);
    jiehundate_ = namedDateEdit(bride, "jiehundate");
    vaddr_ = namedLineEdit(bride, "vaddr", 50);
    vwork_ = namedLineEdit(bride, "vwork", 50);
    vbir_ = namedDateEdit(bride, "vbir");
    vtel_ = namedLineEdit(bride, "vtel", 50);
    vpostb_ = namedLineEdit(bride, "vpostb", 11);
    restrictKeys(vpostb_, KeySet::Digits);
    addField(b, 0, 0, QStringLiteral("女宾姓名："), namev_);
    addField(b, 1, 0, QStringLiteral("结婚日期："), jiehundate_);
    addField(b, 2, 0, QStringLiteral("通信地址："), vaddr_);
    addField(b, 3, 0, QStringLiteral("工作单位："), vwork_);
    addField(b, 4, 0, QStringLiteral("女宾生日："), vbir_);
    addField(b, 5, 0, QStringLiteral("女宾电话："), vtel_);
    addField(b, 6, 0, QStringLiteral("女宾手机："), vpostb_);
    groups->addWidget(groom);
    groups->addWidget(bride);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = namedButton(page, QStringLiteral("保 存"), "saveCoupleButton");
    connect(save, &QPushButton::clicked, this, &TFormEditKaHao::saveCoupleData);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    chainEnter({name_, tel_, addr_, npostb_, nwork_, keyuandi_, namev_, jiehundate_, vaddr_, vwork_,
                vbir_, vtel_, vpostb_, save});
    return page;
}

QWidget* TFormEditKaHao::buildDatesPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    yuyuedate_ = namedDateEdit(page, "yuyuedate");
    paizhaodate_ = namedDateEdit(page, "paizhaodate");
    xunpiandate_ = namedDateEdit(page, "xunpiandate");
    qujiandate_ = namedDateEdit(page, "qujiandate");
    addField(grid, 0, 0, QStringLiteral("预约时间："), yuyuedate_);
    addField(grid, 1, 0, QStringLiteral("拍照时间："), paizhaodate_);
    addField(grid, 2, 0, QStringLiteral("选片时间："), xunpiandate_);
    addField(grid, 3, 0, QStringLiteral("取件时间："), qujiandate_);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = namedButton(page, QStringLiteral("保存"), "saveDatesButton");
    connect(save, &QPushButton::clicked, this, &TFormEditKaHao::saveStageDates);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    layout->addStretch(1);
    chainEnter({yuyuedate_, paizhaodate_, xunpiandate_, qujiandate_, save});
    return page;
}

// The numbers are trimmed before they are passed on. A DbError shows a generic "not saved" prompt
// and leaves both fields untouched.
void TFormEditKaHao::changeCard() {
    const QString oldCard = oldCard_->text().trimmed();
    const QString newCard = newCard_->text().trimmed();
    Status status = Status::success();
    try {
        status = orders::changeCardNumber(store::mainDb(), oldCard, newCard);
    } catch (const DbError&) {
        ShowPrompt(QStringLiteral("交易出现异常"),
                   QStringLiteral("没有保存，请关闭该窗口，重新进入！"), false);
        return;
    }
    if (status) {
        ShowPrompt(QStringLiteral("提示"), QStringLiteral("更换卡号成功！"), false);
        return;
    }
    const QString& why = status.message();
    // Empty input is checked first, so the message is shown under the plain "提示" caption whatever
    // its text. Only when both fields are filled does the exact old-card message move focus back
    // to the old number. Any other refusal clears the new number and focuses it for retyping.
    if (oldCard.isEmpty() || newCard.isEmpty()) {
        ShowPrompt(QStringLiteral("提示"), why, false);
    } else if (why == QStringLiteral("请检查输入的原会员卡号！")) {
        ShowPrompt(QStringLiteral("没有该卡号的客户"), why, false);
        oldCard_->setFocus();
    } else {
        info(this, why);
        newCard_->clear();
        newCard_->setFocus();
    }
}

// An empty card skips the query and is handled as not found. A DbError returns before lookedUp_ or
// loadedCard_ change, so the previous state still holds.
void TFormEditKaHao::loadCard() {
    const QString card = card_->text().trimmed();
    std::optional<orders::CoupleData> couple;
    try {
        if (!card.isEmpty()) couple = orders::coupleOfCard(store::mainDb(), card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Marks that at least one lookup finished; saveCoupleData uses this to choose its prompt.
    lookedUp_ = true;
    if (!couple) {
        // The fields still show the previous couple, but clearing loadedCard_ makes saveCoupleData
        // refuse to write them under any card.
        loadedCard_.clear();
        ShowPrompt(QStringLiteral("没有该卡号的客户"), QStringLiteral("请检查输入的卡号"), false);
        return;
    }
    loadedCard_ = card;
    const orders::CoupleData& d = *couple;
    name_->setText(d.name);
    tel_->setText(d.tel);
    addr_->setText(d.addr);
    npostb_->setText(d.npostb);
    nwork_->setText(d.nwork);
    keyuandi_->setCurrentText(d.keyuandi);
    namev_->setText(d.namev);
    jiehundate_->setDateText(d.jiehundate);
    vaddr_->setText(d.vaddr);
    vwork_->setText(d.vwork);
    vbir_->setDateText(d.vbir);
    vtel_->setText(d.vtel);
    vpostb_->setText(d.vpostb);
    // Focus moves to the name only when the card entry is visible, which is the case only with the
    // hub constructor.
    if (!card_->isHidden()) name_->setFocus();
}

// Worked cases: with no lookup yet, loadedCard_ is empty and lookedUp_ is false, giving
// "请检查卡号然后回车". After a failed lookup the prompt is "请输入卡号然后回车". If "A100" was loaded and "A200"
// was then typed without Enter, the texts differ and the "请检查…" prompt is shown.
void TFormEditKaHao::saveCoupleData() {
    // The data shown belongs to the card loaded; a card typed since is not loaded yet.
    if (loadedCard_.isEmpty() || card_->text().trimmed() != loadedCard_) {
        ShowPrompt(QStringLiteral("错误提示"),
                   lookedUp_ && loadedCard_.isEmpty() ? QStringLiteral("请输入卡号然后回车")
                                                      : QStringLiteral("请检查卡号然后回车"),
                   false);
        return;
    }
    const QSqlDatabase db = store::mainDb();
    // Refuses to save while orders::transactionActive reports an open transaction on the main
    // connection, and tells the operator to re-enter instead.
    if (orders::transactionActive(db)) {
        ShowPrompt(QStringLiteral("系统提示"),
                   QStringLiteral("系统会话终止，请退出预约，然后再重新进入[预约]！"), false);
        return;
    }
    // Every field is trimmed. The two dates are taken from the date edits' text, not parsed, and
    // all of it is written under loadedCard_, not under the field's current text.
    orders::CoupleData d;
    d.name = name_->text().trimmed();
    d.tel = tel_->text().trimmed();
    d.addr = addr_->text().trimmed();
    d.npostb = npostb_->text().trimmed();
    d.nwork = nwork_->text().trimmed();
    d.keyuandi = keyuandi_->currentText().trimmed();
    d.namev = namev_->text().trimmed();
    d.jiehundate = jiehundate_->text().trimmed();
    d.vaddr = vaddr_->text().trimmed();
    d.vwork = vwork_->text().trimmed();
    d.vbir = vbir_->text().trimmed();
    d.vtel = vtel_->text().trimmed();
    d.vpostb = vpostb_->text().trimmed();
    try {
        orders::saveCoupleOfCard(db, loadedCard_, d);
    } catch (const DbError&) {
        ShowPrompt(QStringLiteral("交易出现异常"),
                   QStringLiteral("没有保存，请关闭该窗口，重新进入！"), false);
        return;
    }
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
}

// The dates go out with the version read at opening. A DbError warns and keeps the dialog open, a
// refused status shows its message and keeps the dialog open, and only success closes it as
// accepted.
void TFormEditKaHao::saveStageDates() {
    orders::StageDates d;
    d.yuyuedate = yuyuedate_->text().trimmed();
    d.paizhaodate = paizhaodate_->text().trimmed();
    d.xunpiandate = xunpiandate_->text().trimmed();
    d.qujiandate = qujiandate_->text().trimmed();
    Status status = Status::success();
    try {
        status = orders::saveStageDates(store::mainDb(), kehuid_, d, version_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!status) {
        info(this, status.message());
        return;
    }
    accept();
}

}  // namespace studio::ui
