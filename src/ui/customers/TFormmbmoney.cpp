/*
 * Edits two VIP settings: the spend at which a customer becomes a VIP, and the amount spent per
 * point. The values are read once at construction into read_. reject compares them with the typed
 * values to warn about unsaved changes. save stores the typed values, updates read_ and accepts.
 */
#include "ui/customers/TFormmbmoney.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/KeyFilter.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormmbmoney::TFormmbmoney(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormmbmoney"));
    setWindowTitle(QStringLiteral("升级为贵宾所消费的金额"));
    auto* layout = new QVBoxLayout(this);
    auto* note = noteLabel(QStringLiteral("这里所填写的升级为贵宾所消费的金额是指，当客户预约\n"
                                          "的时候，如果应收款的金额大于或者等于以下您输入的金\n"
                                          "额就会自动升为贵宾，预约完成就可以是贵宾了。如果您\n"
                                          "的影楼采用了会员积分制，那么要设置每消费多少元钱为1\n"
                                          "分，如：每消费20元为1分，这样累计。累计够一定金额可\n"
                                          "以给客户返利。请查看“贵宾管理”模块。"),
                           this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(false);
    layout->addWidget(note);

    auto* form = new QFormLayout;
    mbmoney_ = addFormBox(form, this, "mbmoney", QStringLiteral("升级为贵宾所消费的金额："));
    jifen_ = addFormBox(form, this, "jifen", QStringLiteral("每消费多少元为为1分："));
    for (QLineEdit* box : {mbmoney_, jifen_}) {
        // Each box takes at most 12 characters, only digits and a point; any further check is left
        // to saveVipSettings, whose failed status is shown.
        box->setMaxLength(12);
        restrictKeys(box, KeySet::DigitsAndPoint);
    }
    layout->addLayout(form);
    QList<QPushButton*> buttons =
        addCommandRow(layout, this,
                      {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                       QStringLiteral("关 闭"),
                       CommandRowSpec::Close::Reject});
    // Enter moves from the amount box to the per-point box and then to the save button, in that
    // order.
    chainEnter({mbmoney_, jifen_, buttons.first()});

    try {
        read_ = customers::vipSettings(store::mainDb());
    } catch (const DbError& e) {
        // If reading fails, read_ keeps its default values and the boxes show those.
        warn(this, e.userMessage());
    }
    mbmoney_->setText(read_.mbmoney);
    jifen_->setText(read_.jifen);
    mbmoney_->setFocus();
}

customers::VipSettings TFormmbmoney::typed() const {
    // Trimming means spaces alone never count as a change or get stored.
    return {mbmoney_->text().trimmed(), jifen_->text().trimmed()};
}

void TFormmbmoney::save() {
    Status s = Status::success();
    try {
        s = customers::saveVipSettings(store::mainDb(), typed());
    } catch (const DbError& e) {
        ShowPrompt(QStringLiteral("交易错误"),
                   QStringLiteral("没有保存，请关闭该窗口，重新进入\n") + e.userMessage(), false);
        return;
    }
    if (!s) {
        info(this, s.message());
        (s.message().startsWith(QStringLiteral("升级")) ? mbmoney_ : jifen_)->setFocus();
        return;
    }
    read_ = typed();
    info(this, QStringLiteral("保存成功！"));
    accept();
}

void TFormmbmoney::reject() {
    const customers::VipSettings now = typed();
    // read_ is trimmed too, so stored values with spaces around them are not reported as unsaved.
    const bool unsaved =
        now.mbmoney != read_.mbmoney.trimmed() || now.jifen != read_.jifen.trimmed();
    // If the entries differ and mayDiscardEntries returns false, the dialog stays open.
    if (unsaved && !mayDiscardEntries(QStringLiteral("贵宾条件已经改变,想返回保存吗?"))) return;
    QDialog::reject();
}

}  // namespace studio::ui
