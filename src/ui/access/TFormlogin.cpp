/*
 * Login dialog. The typed name and password go to session_.attempt on the main database. Its
 * outcome either accepts the dialog, rejects it after the last allowed attempt, or clears the
 * password for another try. A database error only warns and leaves the dialog as it was. Below the
 * fields, a hint can show the default account that store::withDefaults gives; the hint is hidden
 * when there is no default name or no default password.
 */
#include "ui/access/TFormlogin.h"

#include "core/common/ProductInfo.h"
#include "core/store/Connections.h"
#include "core/store/DataFolderSetup.h"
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
namespace {

// The account a new portable copy starts with, as defaults.ini gives it. An
// installed copy has no default password (its first operator is typed on the
// first start), so there is nothing to hint at.
QString defaultAccountHint() {
    // The options start empty, so any name and password here come from withDefaults.
    const store::SetupOptions defaults = store::withDefaults({});
    // If either part is empty, the hint is empty, and the constructor hides it.
    if (defaults.adminName.isEmpty() || defaults.adminPassword.isEmpty()) return QString();
    return QStringLiteral("新安装时的默认用户名：%1　密码：%2")
        .arg(defaults.adminName, defaults.adminPassword);
}

}  // namespace

TFormlogin::TFormlogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormlogin"));
    setWindowTitle(QStringLiteral("登陆"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);

    auto* title = new QLabel(productTitle(), this);
    title->setObjectName(QStringLiteral("title"));
    QFont big = title->font();
    // The title is bold and three points larger than the dialog's own font.
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(8);

    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("userName"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("用户名："), name_);
    form->addRow(QStringLiteral("密  码："), password_);
    layout->addLayout(form);

    auto* hint = new QLabel(defaultAccountHint(), this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setStyleSheet(QStringLiteral("color: #7a4b5a;"));
    // A hidden hint takes no room in the layout, so the buttons sit right under the fields.
    hint->setVisible(!hint->text().isEmpty());
    layout->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    confirm_ = new QPushButton(QStringLiteral("确认"), this);
    confirm_->setObjectName(QStringLiteral("confirmButton"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    // Enter walks name → password → 确认; only a second Enter there confirms.
    confirm_->setDefault(true);
    chainEnter({name_, password_, confirm_});
    connect(confirm_, &QPushButton::clicked, this, &TFormlogin::confirm);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    name_->setFocus();
    // The width is at least 380 pixels and the height is what the layout needs; the size is fixed.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

void TFormlogin::confirm() {
    access::LoginSession::Outcome outcome;
    try {
        outcome = session_.attempt(store::mainDb(), name_->text(), password_->text());
    } catch (const DbError& e) {
        // The dialog stays open with the name and password as typed.
        warn(this, e.userMessage());
        return;
    }
    switch (outcome) {
        case access::LoginSession::Outcome::LoggedIn:
            accept();
            return;
        case access::LoginSession::Outcome::Exhausted:
            reject();
            return;
        case access::LoginSession::Outcome::TryAgain:
            // Only the password is cleared; the name stays for the next attempt.
            password_->clear();
            password_->setFocus();
            return;
    }
}

}  // namespace studio::ui
