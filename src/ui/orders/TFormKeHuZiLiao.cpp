/*
 * Edits the couple details of one booked order in a dialog with groom and bride fields, a
 * customer-origin box and a survey button. The constructor builds the fields and calls load, then
 * keeps typed() in loaded_ so reject can tell whether anything changed. save sends fields(), the
 * VIP flag and the version read in load to saveCustomerDetail, and a success accepts the dialog.
 * Every close passes through done, which uses closing_ to hide the dialog once and ask about
 * printing the booking form before it closes.
 */
#include "ui/orders/TFormKeHuZiLiao.h"
#include "ui/customers/TFormDiaoCha.h"
#include "ui/orders/StageFields.h"

#include "core/orders/OrderVersion.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "ui/orders/TFormYuYueFields.h"
#include "ui/orders/TFormyuyuedayinxuanxiang.h"
#include "ui/shell/Guard.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormKeHuZiLiao::TFormKeHuZiLiao(qint64 kehuid, bool vipUpgrade, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid), vipUpgrade_(vipUpgrade) {
    setObjectName(QStringLiteral("TFormKeHuZiLiao"));
    setWindowTitle(QStringLiteral("客户详细资料"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral("该页内容一定要填全，客户的联系电话和生日都是我们和客户沟通、联系的\n"
                       "最好工具和手段。客源地可以为客源分析提供数据。"),
        this);
    note->setObjectName(QStringLiteral("note"));
    markAsHint(note);
    layout->addWidget(note);

    auto* groups = new QHBoxLayout;
    auto* groom = new QGroupBox(QStringLiteral("男宾资料"), this);
    auto* g = new QGridLayout(groom);
    name_ = namedLineEdit(groom, "name", 10);
    tel_ = namedLineEdit(groom, "tel", 15);
    addr_ = namedLineEdit(groom, "addr", 50);
    npostb_ = namedLineEdit(groom, "npostb", 11);
    // Both mobile fields accept digits only, with an 11-character limit.
    restrictKeys(npostb_, KeySet::Digits);
    nwork_ = namedLineEdit(groom, "nwork", 50);
    keyuandi_ = new QComboBox(groom);
    keyuandi_->setObjectName(QStringLiteral("keyuandi"));
    addField(g, 0, 0, QStringLiteral("男宾姓名"), name_);
    addField(g, 1, 0, QStringLiteral("固定电话"), tel_);
    addField(g, 2, 0, QStringLiteral("通信地址"), addr_);
    addField(g, 3, 0, QStringLiteral("移动电话"), npostb_);
    addField(g, 4, 0, QStringLiteral("工作单位"), nwork_);
    addField(g, 5, 0, QStringLiteral("客源地"), keyuandi_);
    // The stretch row below the groom's six rows takes the spare height, so his fields stay at the
    // top level with the bride's seven.
    g->setRowStretch(7, 1);
    groups->addWidget(groom);

    auto* bride = new QGroupBox(QStringLiteral("女宾资料"), this);
    auto* b = new QGridLayout(bride);
    namev_ = namedLineEdit(bride, "namev", 10);
    jiehundate_ = namedDateEdit(bride, "jiehundate", true);
    vaddr_ = namedLineEdit(bride, "vaddr", 50);
    vwork_ = namedLineEdit(bride, "vwork", 50);
    vbir_ = namedDateEdit(bride, "vbir", true);
    vtel_ = namedLineEdit(bride, "vtel", 50);
    vpostb_ = namedLineEdit(bride, "vpostb", 11);
    restrictKeys(vpostb_, KeySet::Digits);
    addField(b, 0, 0, QStringLiteral("女宾姓名"), namev_);
    addField(b, 1, 0, QStringLiteral("结婚日期"), jiehundate_);
    addField(b, 2, 0, QStringLiteral("通信地址"), vaddr_);
    addField(b, 3, 0, QStringLiteral("工作单位"), vwork_);
    addField(b, 4, 0, QStringLiteral("出生日期"), vbir_);
    addField(b, 5, 0, QStringLiteral("固定电话"), vtel_);
    addField(b, 6, 0, QStringLiteral("移动电话"), vpostb_);
    groups->addWidget(bride);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    auto* survey = new QPushButton(QStringLiteral("客户调查"), this);
    survey->setObjectName(QStringLiteral("surveyButton"));
    connect(survey, &QPushButton::clicked, this, [this] {
        // The survey opens only with the "kehudiaocha" permission and runs modally over this
        // dialog.
        if (!allowed(this, QStringLiteral("kehudiaocha"))) return;
        TFormDiaoCha window(this);
        window.exec();
    });
    auto* saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto* closeButton = new QPushButton(QStringLiteral("关 闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // No button becomes the dialog's default, so Enter in a field is not taken as a click.
    for (QPushButton* button : {survey, saveButton, closeButton}) button->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &TFormKeHuZiLiao::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(survey);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // Sets the order in which Enter moves through the fields, ending on the save button.
    chainEnter({name_, tel_, addr_, npostb_, nwork_, keyuandi_, namev_, jiehundate_, vaddr_, vwork_,
                vbir_, vtel_, vpostb_, saveButton});
    load();
    // The snapshot is taken right after load and through the same trimming as fields(). Details
    // that were only shown, not changed, therefore compare equal in reject.
    loaded_ = typed();
    resize(720, 340);
}

// If the card has an earlier finished order, its couple data replaces this order's data and
// fromEarlier_ is set. If a read throws, a warning is shown and the fields keep whatever was read
// before the failure. A failure in customerOrigins, for example, still shows the couple but leaves
// the origin list empty, which makes the box editable.
void TFormKeHuZiLiao::load() {
    const QSqlDatabase db = store::mainDb();
    orders::CoupleData couple;
    QStringList origins;
    try {
        version_ = orders::orderVersion(db, kehuid_);
        couple = orders::coupleOfOrder(db, kehuid_);
        const QString card =
            sql::scalar(db, QStringLiteral("select member from dingdan where kehuid=:aaa"),
                        {{QStringLiteral(":aaa"), kehuid_}})
                .toString();
        if (const auto earlier = orders::earlierFinishedOrder(db, card, kehuid_)) {
            couple = *earlier;
            fromEarlier_ = true;
        }
        origins = orders::customerOrigins(db);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    name_->setText(couple.name);
    tel_->setText(couple.tel);
    addr_->setText(couple.addr);
    npostb_->setText(couple.npostb);
    nwork_->setText(couple.nwork);
    namev_->setText(couple.namev);
    jiehundate_->setDateText(couple.jiehundate);
    vaddr_->setText(couple.vaddr);
    vwork_->setText(couple.vwork);
    vbir_->setDateText(couple.vbir);
    vtel_->setText(couple.vtel);
    vpostb_->setText(couple.vpostb);
    // A stored origin missing from the list is put first, so it can still be shown and chosen.
    // When the stored origin is empty and not listed, indexOf gives -1 and no origin is selected.
    if (!couple.keyuandi.isEmpty() && !origins.contains(couple.keyuandi))
        origins.prepend(couple.keyuandi);
    keyuandi_->addItems(origins);
    keyuandi_->setCurrentIndex(origins.indexOf(couple.keyuandi));
    // A studio that has not listed its customer origins yet types one, or no
    // booking could ever complete its details.
    keyuandi_->setEditable(origins.isEmpty());
    // The editable box caps typing at 20 characters and its tooltip says where the list is set up.
    // A fixed list shows a placeholder until a choice is made.
    if (keyuandi_->isEditable()) {
        keyuandi_->lineEdit()->setMaxLength(20);
        keyuandi_->lineEdit()->setPlaceholderText(QStringLiteral("请直接输入客源地"));
        keyuandi_->setToolTip(QStringLiteral(
            "还没有设置客源地，可以直接输入；在【初始设置】→“客源地设置”里可以设置列表。"));
    } else {
        keyuandi_->setPlaceholderText(QStringLiteral("请选择客源地"));
    }
}

// Every value is trimmed, so surrounding spaces are neither saved nor counted as a change by
// reject. Dates are taken as the edits' text.
orders::CoupleData TFormKeHuZiLiao::fields() const {
    orders::CoupleData d;
    d.name = name_->text().trimmed();
    d.tel = tel_->text().trimmed();
    d.addr = addr_->text().trimmed();
    d.npostb = npostb_->text().trimmed();
    d.nwork = nwork_->text().trimmed();
    d.namev = namev_->text().trimmed();
    d.jiehundate = jiehundate_->text().trimmed();
    d.vaddr = vaddr_->text().trimmed();
    d.vwork = vwork_->text().trimmed();
    d.vbir = vbir_->text().trimmed();
    d.vtel = vtel_->text().trimmed();
    d.vpostb = vpostb_->text().trimmed();
    d.keyuandi = keyuandi_->currentText().trimmed();
    return d;
}

// The details in a fixed order, so two reads can be compared with ==.
QStringList TFormKeHuZiLiao::typed() const {
    const orders::CoupleData d = fields();
    return {d.name,  d.tel,   d.addr, d.npostb, d.nwork,  d.namev,   d.jiehundate,
            d.vaddr, d.vwork, d.vbir, d.vtel,   d.vpostb, d.keyuandi};
}

void TFormKeHuZiLiao::reject() {
    // The question is skipped once done has started closing and when nothing differs from loaded_.
    // If mayDiscardEntries answers false, the dialog stays open.
    if (!closing_ && typed() != loaded_ &&
        !mayDiscardEntries(QStringLiteral("客户资料还没有保存，想返回保存吗?")))
        return;
    QDialog::reject();
}

// A database error shows a generic prompt and keeps the dialog open. A refused status shows its
// message and moves focus to the bride's mobile field when it is empty, and otherwise to the
// origin box.
void TFormKeHuZiLiao::save() {
    Status status = Status::success();
    try {
        status =
            orders::saveCustomerDetail(store::mainDb(), kehuid_, fields(), vipUpgrade_, version_);
    } catch (const DbError&) {
        ShowPrompt(QStringLiteral("交易错误"), QStringLiteral("出现异常,请关闭该窗口重新进入！"),
                   false);
        return;
    }
    if (!status) {
        ShowPrompt(QStringLiteral("警告"), status.message(), false);
        (vpostb_->text().trimmed().isEmpty() ? static_cast<QWidget*>(vpostb_) : keyuandi_)
            ->setFocus();
        return;
    }
    accept();
}

void TFormKeHuZiLiao::done(int result) {
    // closing_ makes the print question come at most once. The dialog is hidden first, and the
    // print-options window is parented to its owner because this dialog is about to close.
    if (!closing_) {
        closing_ = true;
        hide();
        QWidget* owner = parentWidget();
        if (ask(owner, QStringLiteral("   是否打印约单内容？"), QStringLiteral("提示"))) {
            TFormyuyuedayinxuanxiang options(kehuid_, owner);
            options.exec();
        }
    }
    QDialog::done(result);
}

}  // namespace studio::ui
