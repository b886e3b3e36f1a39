/*
 * Dialog that changes an operator's login name and password. On save, the four fields go to
 * access::changeCredentials on the main database, and the result picks the next step. A change is
 * confirmed and the dialog is accepted. Wrong current credentials are counted by wrong_, and once
 * its limit is reached the dialog is rejected. A refusal only warns. A database error shows a
 * prompt and leaves the dialog open.
 */
#include "ui/access/TFormEditPassword.h"

#include "core/access/Operators.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormEditPassword::TFormEditPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormEditPassword"));
    setWindowTitle(QStringLiteral("更改密码和用户名"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);

    auto* form = new QFormLayout;
    // Each field is created on the dialog and added as a form row under its caption; secret fields
    // show their text masked.
    auto edit = [this, form](const char* objectName, const QString& caption, bool secret) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(objectName));
        if (secret) e->setEchoMode(QLineEdit::Password);
        form->addRow(caption, e);
        return e;
    };
    name_ = edit("userName", QStringLiteral("用户名"), false);
    newName_ = edit("newUserName", QStringLiteral("新用户名"), false);
    oldPassword_ = edit("oldPassword", QStringLiteral("原密码"), true);
    newPassword_ = edit("newPassword", QStringLiteral("新密码"), true);
    layout->addLayout(form);

    auto* hint = new QLabel(QStringLiteral("密码和用户名长度不要超过8个字节."), this);
    hint->setObjectName(QStringLiteral("hint"));
    layout->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("保 存"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    auto* close = new QPushButton(QStringLiteral("关 闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    save->setDefault(true);
    chainEnter({name_, newName_, oldPassword_, newPassword_, save});
    // The tab order follows the same sequence as the Enter chain, ending on the save button.
    setTabOrder(name_, newName_);
    setTabOrder(newName_, oldPassword_);
    setTabOrder(oldPassword_, newPassword_);
    setTabOrder(newPassword_, save);
    connect(save, &QPushButton::clicked, this, &TFormEditPassword::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    name_->setFocus();
    // The width is at least 360 pixels and the height is what the layout needs; the size is fixed,
    // so the user cannot resize the dialog.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TFormEditPassword::save() {
    access::CredentialChange change;
    try {
        change = access::changeCredentials(store::mainDb(), name_->text(), oldPassword_->text(),
                                           newName_->text(), newPassword_->text());
    } catch (const DbError&) {
        ShowPrompt(QStringLiteral("交易错误"), QStringLiteral("没有保存，请关闭该窗口，重新进入"),
                   false);
        return;
    }
    switch (change.result) {
        case access::CredentialChange::Changed:
            info(this, change.message);
            accept();
            return;
        case access::CredentialChange::WrongCredentials:
            warn(this, change.message);
            // After a miss the dialog stays open, with focus back on the name field, unless the
            // attempt limit is used up.
            if (wrong_.failAndCheckExhausted()) {
                reject();
                return;
            }
            name_->setFocus();
            return;
        case access::CredentialChange::Refused:
            warn(this, change.message);
            return;
    }
}

}  // namespace studio::ui
