/*
 * Lists the backups in the data folder and lets the operator pick one to restore. choose()
 * confirms the choice, stores the backup's folder in chosen_ and accepts the dialog, and the
 * caller then reads chosenFolder(). The spin box saves the number of backups to keep as soon as it
 * changes, independent of whether a backup is chosen.
 */
#include "ui/maintenance/TFormdbRestore.h"

#include "core/store/Connections.h"
#include "ui/models/RowModel.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/ListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace studio::ui {

using maintenance::BackupEntry;

TFormdbRestore::TFormdbRestore(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormdbRestore"));
    setWindowTitle(QStringLiteral("数据库恢复"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    addHint(layout, this,
            QStringLiteral("请选择要恢复的备份。恢复前会先备份当前的数据；恢复后所有窗口"
                           "关闭，程序重新启动并显示登录窗口。"));
    using C = models::Columns<BackupEntry>;
    model_ = new models::RowModel<BackupEntry>(
        {C::text(QStringLiteral("备份时间"),
                 [](const BackupEntry& e) {
                     return e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                 }),
         C::number(QStringLiteral("大小(KB)"),
                   [](const BackupEntry& e) { return (e.bytes + 1023) / 1024; }),
         C::text(QStringLiteral("定单数"),
                 [](const BackupEntry& e) {
                     // A negative order count is shown as a dash instead of a number.
                     return e.orders < 0 ? QStringLiteral("—") : QString::number(e.orders);
                 }),
         C::text(QStringLiteral("程序版本"), &BackupEntry::version)},
        this);
    // The list is read once, when the dialog is built.
    model_->setRows(maintenance::listBackups(store::dataFolder()));
    list_ = new ListView(model_, QStringLiteral("backupList"), this);
    layout->addWidget(list_);
    // The first backup is preselected so that "恢复" works without clicking a row.
    if (model_->rowCount() > 0) list_->selectRowIndex(0);

    auto* keepRow = new QHBoxLayout;
    auto* keepLabel = new QLabel(QStringLiteral("保留最近的备份份数："), this);
    keep_ = new QSpinBox(this);
    keep_->setObjectName(QStringLiteral("keep"));
    // At least one backup is always kept.
    keep_->setRange(1, 999);
    keep_->setValue(maintenance::backupsToKeep(store::dataFolder()));
    keepLabel->setBuddy(keep_);
    keepRow->addWidget(keepLabel);
    keepRow->addWidget(keep_);
    keepRow->addWidget(new QLabel(QStringLiteral("（另外每月保留一份，保留一年）"), this));
    keepRow->addStretch();
    layout->addLayout(keepRow);
    // Each new value is written at once, so it holds even if the dialog is closed without
    // restoring.
    connect(keep_, &QSpinBox::valueChanged, this,
            [](int n) { maintenance::setBackupsToKeep(store::dataFolder(), n); });

    addCommandRow(layout, this,
                  {{{QStringLiteral("恢复"), "restore", [this] { choose(); }}},
                   QStringLiteral("关闭"),
                   CommandRowSpec::Close::Reject});
    // Activating a row goes through the same confirmation as the "恢复" button.
    connect(list_, &ListView::rowActivated, this, [this](int) { choose(); });
}

void TFormdbRestore::choose() {
    const int row = list_->currentRowIndex();
    // Without a selected row the dialog stays open and only says so.
    if (row < 0) {
        info(this, QStringLiteral("请先选择一个备份。"));
        return;
    }
    const BackupEntry& e = model_->rowAt(row);
    if (!ask(this, QStringLiteral("确定用 %1 的备份替换当前的全部数据吗？\n恢复前会先备份当前的"
                                  "数据，恢复后程序重新启动。")
                       .arg(e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))))
        return;
    // The folder is stored before accept(), so chosenFolder() is set once the dialog returns
    // accepted.
    chosen_ = e.folder;
    accept();
}

}  // namespace studio::ui
