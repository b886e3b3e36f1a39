/*
 * Shows and changes one order's flow state: four end marks, four stage dates and a remark.
 * findCard lists a card's orders newest first and shows the first. showOrder reads the status and
 * its version into fields_ and marks_, which are keyed by column name. save sends every shown
 * value as a FlowStatusDraft with that version and keeps the returned version for the next save.
 * clearOrder sets kehuid_ to 0, which save treats as no order shown.
 */
#include "ui/orders/TFormEditLiuCheng.h"

#include "core/orders/OrderEditing.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormDatetimeEdit.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The caption arrays pair with the column arrays by index. The column names become object names
// and the hash keys that showOrder and save look up, so they must match those literals.
const char* const kDates[] = {"yuyuedate", "paizhaodate", "xunpiandate", "qujiandate"};
const char16_t* const kDateCaptions[] = {u"预约时间", u"拍照时间", u"选片时间", u"取件时间"};
const char* const kMarks[] = {"yyend", "fuwurenyuanend", "xpend", "qjend"};
const char16_t* const kMarkCaptions[] = {u"预约", u"拍照", u"选片", u"取件"};

}  // namespace

TFormEditLiuCheng::TFormEditLiuCheng(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormEditLiuCheng"));
    setWindowTitle(QStringLiteral("修改流程状态"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("请刷卡或者输入卡号后，回车"), this);
    markAsHint(prompt, QStringLiteral("font-weight: bold;"));
    layout->addWidget(prompt);

    auto* top = new QGridLayout;
    card_ = new QLineEdit(this);
    card_->setObjectName(QStringLiteral("member"));
    card_->setMaxLength(50);
    connect(card_, &QLineEdit::returnPressed, this, &TFormEditLiuCheng::findCard);
    addField(top, 0, 0, QStringLiteral("会员卡号："), card_);
    orders_ = new QComboBox(this);
    orders_->setObjectName(QStringLiteral("orderList"));
    orders_->setEditable(false);
    orders_->setMinimumWidth(110);
    // activated fires only when the user picks an entry, not on setCurrentIndex, so findCard calls
    // showOrder itself for the first order.
    connect(orders_, &QComboBox::activated, this,
            [this](int index) { showOrder(orders_->itemData(index).toLongLong()); });
    addField(top, 0, 2, QStringLiteral("客户编号："), orders_);
    const char* const names[] = {"name", "namev"};
    const char16_t* const nameCaptions[] = {u"男宾姓名：", u"女宾姓名："};
    for (int i = 0; i < 2; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(names[i]));
        edit->setReadOnly(true);
        // The two names are display-only; they sit in fields_ so that clearOrder empties them
        // along with the dates.
        fields_.insert(edit->objectName(), edit);
        addField(top, 1, i * 2, QString::fromUtf16(nameCaptions[i]), edit);
    }
    layout->addLayout(top);

    auto* groups = new QHBoxLayout;
    auto* state = new QGroupBox(QStringLiteral("客户状态"), this);
    auto* stateLayout = new QVBoxLayout(state);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(kMarkCaptions[i]), state);
        box->setObjectName(QLatin1String(kMarks[i]));
        marks_.insert(box->objectName(), box);
        stateLayout->addWidget(box);
    }
    groups->addWidget(state);
    auto* times = new QGroupBox(QStringLiteral("流程时间"), this);
    auto* timesLayout = new QGridLayout(times);
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(times);
        edit->setObjectName(QLatin1String(kDates[i]));
        makeDateField(edit);
        fields_.insert(edit->objectName(), edit);
        addField(timesLayout, i, 0, QString::fromUtf16(kDateCaptions[i]), edit);
    }
    groups->addWidget(times, 1);
    layout->addLayout(groups);

    auto* remarkCaption = new QLabel(QStringLiteral("流程备注："), this);
    remark_ = new QPlainTextEdit(this);
    remark_->setObjectName(QStringLiteral("liuchengbeizhu"));
    remark_->setMaximumHeight(80);
    remarkCaption->setBuddy(remark_);
    layout->addWidget(remarkCaption);
    layout->addWidget(remark_);
    layout->addWidget(noteLabel(
        QStringLiteral("这个功能可以修改流程的结束和未结束状态，如取件流程结束就不能在在进入取\n"
                       "件、选片、拍照流程了，但是在这里修改取件流程成为未结束，那么还是可以进\n"
                       "拍照、选片、取件里的。这里也提供了修改流程日期的界面。"),
        this));
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }},
                    {QStringLiteral("修改流程日期"), "datesButton", [this] { editDates(); }}},
                   QStringLiteral("关 闭")});
    // Must run after remark_ is created, because clearOrder clears it; it starts the dialog with
    // no order, so save refuses.
    clearOrder();
    resize(560, 440);
}

// An empty card is still queried. A DbError warns and keeps the previous list and order.
void TFormEditLiuCheng::findCard() {
    const QString card = card_->text().trimmed();
    QList<qint64> found;
    try {
        found = orders::cardOrdersNewestFirst(store::mainDb(), card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // The list is cleared before the empty check, so a card with no orders leaves both the list
    // and the form empty.
    orders_->clear();
    for (qint64 k : found) orders_->addItem(QString::number(k), k);
    if (found.isEmpty()) {
        clearOrder();
        info(this, QStringLiteral("没有该卡号请检查卡号！"));
        return;
    }
    orders_->setCurrentIndex(0);
    showOrder(found.first());
}

void TFormEditLiuCheng::clearOrder() {
    kehuid_ = 0;
    version_.reset();
    for (QLineEdit* e : std::as_const(fields_)) e->clear();
    for (QCheckBox* b : std::as_const(marks_)) b->setChecked(false);
    remark_->clear();
}

// A missing order, read as nullopt, clears the form so kehuid_ becomes 0. A DbError keeps whatever
// is currently shown.
void TFormEditLiuCheng::showOrder(qint64 kehuid) {
    std::optional<orders::FlowStatus> s;
    try {
        s = orders::flowStatus(store::mainDb(), kehuid);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!s) {
        clearOrder();
        return;
    }
    kehuid_ = kehuid;
    version_ = s->version;
    fields_.value(QStringLiteral("name"))->setText(s->name);
    fields_.value(QStringLiteral("namev"))->setText(s->namev);
    fields_.value(QStringLiteral("yuyuedate"))->setText(s->yuyuedate);
    fields_.value(QStringLiteral("paizhaodate"))->setText(s->paizhaodate);
    fields_.value(QStringLiteral("xunpiandate"))->setText(s->xunpiandate);
    fields_.value(QStringLiteral("qujiandate"))->setText(s->qujiandate);
    marks_.value(QStringLiteral("yyend"))->setChecked(s->yyend);
    marks_.value(QStringLiteral("fuwurenyuanend"))->setChecked(s->fuwurenyuanend);
    marks_.value(QStringLiteral("xpend"))->setChecked(s->xpend);
    marks_.value(QStringLiteral("qjend"))->setChecked(s->qjend);
    remark_->setPlainText(s->liuchengbeizhu);
}

// Requires both a typed card and a shown order. The card text is not compared with the order's
// card, so changing the field after showing an order still saves that order.
void TFormEditLiuCheng::save() {
    if (card_->text().trimmed().isEmpty() || kehuid_ == 0) {
        info(this, QStringLiteral("请刷卡!"));
        return;
    }
    orders::FlowStatusDraft draft;
    orders::FlowStatus& s = draft.status;
    s.kehuid = kehuid_;
    s.yyend = marks_.value(QStringLiteral("yyend"))->isChecked();
    s.fuwurenyuanend = marks_.value(QStringLiteral("fuwurenyuanend"))->isChecked();
    s.xpend = marks_.value(QStringLiteral("xpend"))->isChecked();
    s.qjend = marks_.value(QStringLiteral("qjend"))->isChecked();
    s.yuyuedate = fields_.value(QStringLiteral("yuyuedate"))->text();
    s.paizhaodate = fields_.value(QStringLiteral("paizhaodate"))->text();
    s.xunpiandate = fields_.value(QStringLiteral("xunpiandate"))->text();
    s.qujiandate = fields_.value(QStringLiteral("qujiandate"))->text();
    s.liuchengbeizhu = remark_->toPlainText();
    draft.version = version_;
    orders::SaveOutcome saved;
    try {
        saved = orders::saveFlowStatus(store::mainDb(), draft);
    } catch (const DbError& e) {
        showTransactionError(this, QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                             e.userMessage());
        return;
    }
    // A stale version rereads the order, which replaces the operator's edits with current values
    // and the new version. Other refusals keep the edits on screen.
    if (!saved.ok()) {
        ShowPrompt(QStringLiteral("提示"), saved.status.message(), false);
        if (saved.stale) showOrder(kehuid_);
        return;
    }
    // Keeping the returned version lets a second save in the same session pass the version check.
    version_ = saved.version;
    ShowPrompt(QStringLiteral("提示"), QStringLiteral("保存成功！"), false);
}

// Rereading after the dates window closes also discards any unsaved changes to marks and remark in
// this window.
void TFormEditLiuCheng::editDates() {
    TFormDatetimeEdit dates(this, kehuid_);
    dates.exec();
    // The dates window may have changed what this one shows.
    if (kehuid_ != 0) showOrder(kehuid_);
}

}  // namespace studio::ui
