/*
 * Asks before the program exits, and can back up the data folder first. The direct-exit and cancel
 * buttons set exitFlag_, true or false, then close the dialog. Backup-exit closes it only after a
 * successful backup, with the flag true. The caller reads exitFlag() and backupFolder() once the
 * dialog has closed. Closing it any other way leaves the flag false.
 */
#include "ui/shell/TFormclose1.h"

#include "core/maintenance/Backups.h"
#include "core/store/Backup.h"
#include "core/store/Connections.h"
#include "ui/shell/Messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace studio::ui {

TFormclose1::TFormclose1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormclose1"));
    setWindowTitle(QStringLiteral("退出系统提示"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* advice = new QLabel(QStringLiteral("推荐您在退出影楼管理系统前备份\n"
                                             "数据库，以备突然断电或者系统崩\n"
                                             "溃后能够完全恢复您的数据库。"),
                              this);
    advice->setObjectName(QStringLiteral("advice"));
    top->addWidget(advice, 1);
    layout->addLayout(top);

    progress_ = new QLabel(QStringLiteral("复制进度："), this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->hide();
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    auto* direct = new QPushButton(QStringLiteral(" 直接退出"), this);
    direct->setObjectName(QStringLiteral("directExit"));
    auto* cancel = new QPushButton(QStringLiteral(" 放弃退出"), this);
    cancel->setObjectName(QStringLiteral("cancelExit"));
    backupButton_ = new QPushButton(QStringLiteral(" 备份退出"), this);
    backupButton_->setObjectName(QStringLiteral("backupExit"));
    buttons->addWidget(backupButton_);
    buttons->addWidget(direct);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Cancel is the default button, so pressing Enter keeps the program running.
    cancel->setDefault(true);

    connect(direct, &QPushButton::clicked, this, [this] {
        exitFlag_ = true;
        close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        exitFlag_ = false;
        close();
    });
    connect(backupButton_, &QPushButton::clicked, this, &TFormclose1::backupAndExit);
}

void TFormclose1::backupAndExit() {
    progress_->show();
    // The button is disabled for the whole copy and enabled again afterwards, whether the backup
    // succeeded or not.
    backupButton_->setEnabled(false);
    const auto result = maintenance::backupGeneration(
        store::dataFolder(), QDateTime::currentDateTime(), [this](int done, int total) {
            progress_->setText(QStringLiteral("复制进度：%1 / %2").arg(done).arg(total));
            // The label repaints during the copy while keys and clicks are held back.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    backupButton_->setEnabled(true);
    // A failed backup keeps the dialog open with the flag unchanged, so the program does not exit.
    if (!result.status) {
        warn(this, result.status.message() + QStringLiteral("\n程序没有退出。"),
             QStringLiteral("备份失败"));
        return;
    }
    // The backup's folder is kept for the caller to read after the dialog closes.
    backupFolder_ = result.folder;
    exitFlag_ = true;
    close();
}

}  // namespace studio::ui
