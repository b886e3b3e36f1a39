/*
 * Shows a fixed-size dialog that collects a user name, real name, password and its confirmation,
 * and hands them with the data folder to store::createForFirstOperator when 确定 is pressed. The
 * dialog accepts only when that call succeeds; on failure it warns, stays open and clears the
 * secret fields. 退出 rejects, so the caller can tell a created folder from a cancelled start by the
 * dialog result.
 */
#include "ui/shell/FirstStartWindow.h"

#include "core/common/ProductInfo.h"
#include "core/store/DataFolderSetup.h"
#include "core/store/FirstStudio.h"
#include "ui/shell/Messages.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The label is the field's buddy, so the "&U"-style mnemonic in its caption moves focus to the
// field.
QLineEdit* addField(QFormLayout* form, QWidget* parent, const QString& caption,
                    const char* objectName, bool secret) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    if (secret) edit->setEchoMode(QLineEdit::Password);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
}

}  // namespace

FirstStartWindow::FirstStartWindow(const QString& dataFolder, QWidget* parent)
    : QDialog(parent), folder_(dataFolder) {
    setObjectName(QStringLiteral("FirstStartWindow"));
    setWindowTitle(QStringLiteral("第一次使用"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);

    auto* intro = new QLabel(
        QStringLiteral("欢迎使用%1！\n这是第一次启动，请设置管理员（超级用户）的用户名和密码。"
                       "以后用它登录，并在【系统设置】里为其他员工增加操作用户。\n"
                       "资料将保存在：%2")
            .arg(productTitle(), QDir::toNativeSeparators(folder_)),
        this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(6);

    auto* form = new QFormLayout;
    name_ = addField(form, this, QStringLiteral("用户名(&U)："), "userName", false);
    realName_ = addField(form, this, QStringLiteral("姓  名(&N)："), "realName", false);
    password_ = addField(form, this, QStringLiteral("密  码(&P)："), "password", true);
    confirmation_ = addField(form, this, QStringLiteral("确认密码(&C)："), "confirmation", true);
    layout->addLayout(form);
    auto* note = new QLabel(QStringLiteral("用户名、姓名和密码最多8位，汉字不要超过4个。"), this);
    note->setStyleSheet(QStringLiteral("color: #7a4b5a;"));
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("confirmButton"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    // As the default button, Enter in any field runs create.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FirstStartWindow::create);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    name_->setFocus();
    // Width is at least 420 pixels and height is whatever the layout needs; the fixed size stops
    // resizing.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void FirstStartWindow::create() {
    const Status s = store::createForFirstOperator(
        folder_, {name_->text(), realName_->text(), password_->text(), confirmation_->text()});
    // On failure both password fields are cleared; focus goes to the user name when it is blank
    // (spaces only count as blank), otherwise to the password for retyping.
    if (!s) {
        warn(this, s.message());
        password_->clear();
        confirmation_->clear();
        (name_->text().trimmed().isEmpty() ? name_ : password_)->setFocus();
        return;
    }
    accept();
}

}  // namespace studio::ui
