#include "ui/photos/TFormDaoRuMP.h"

#include "ui/widgets/NamedButton.h"

#include "core/production/PhotoFolder.h"
#include "core/production/PictureStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/PhotoCopyPanel.h"
#include "ui/shell/Messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormDaoRuMP::TFormDaoRuMP(qint64 kehuid, QWidget* parent) : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormDaoRuMP"));
    setWindowTitle(QStringLiteral("倒入毛片"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("请选择数码相机CF卡所在的路径，如果您已经倒入了毛片\n"
                                           "到电脑里，那么您直接选择倒入路径就可以了。"),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(text);
    chooser_ = new PhotoFolderChooser(QStringLiteral("倒入路径："), this);
    layout->addWidget(chooser_, 1);
    panel_ = new PhotoCopyPanel(this);
    layout->addWidget(panel_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("确 定"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setAutoDefault(false);
    auto* quit = namedButton(this, QStringLiteral("退 出"), "Button2");
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &TFormDaoRuMP::startImport);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(panel_, &PhotoCopyPanel::finished, this, &TFormDaoRuMP::copyFinished);
    resize(520, 560);
}

void TFormDaoRuMP::setSourceFolder(const QString& path) {
    chooser_->setFolder(path);
}

bool TFormDaoRuMP::isCopying() const {
    return panel_->isRunning();
}

void TFormDaoRuMP::startImport() {
    if (isCopying()) return;
    const QString source = chooser_->folder();
    if (source.isEmpty() || !QFileInfo(source).isDir()) {
        info(this, QStringLiteral("请选择数码相机CF卡或者照片所在的文件夹。"));
        return;
    }
    production::PhotoOrder order;
    try {
        order = production::photoOrder(store::mainDb(), kehuid_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    if (!order.found) {
        warn(this, QStringLiteral("没有找到该客户的定单，不能倒入毛片。"));
        return;
    }
    if (order.imported && !ask(this, QStringLiteral("已经给客户倒入过一次毛片了，还要倒入吗？"),
                               QStringLiteral("提示")))
        return;
    production::CopyPlan plan;
    const Status s = production::planFolderCopy(
        source, production::orderPhotoFolder(store::dataFolder(), kehuid_), &plan);
    if (!s) {
        info(this, s.message());
        return;
    }
    if (plan.jobs.empty()) {
        info(this, QStringLiteral("这个文件夹里没有文件，没有倒入毛片。"));
        return;
    }
    ok_->setEnabled(false);
    chooser_->setEnabled(false);
    panel_->start(plan);
}

void TFormDaoRuMP::copyFinished(const production::CopyOutcome& outcome) {
    // The photos that reached the folder count as imported, also after a cancel or
    // a failure; a copy that brought nothing leaves the order as it was.
    if (outcome.written() + outcome.alreadyThere > 0) {
        try {
            production::markPhotosImported(store::mainDb(), kehuid_);
            Q_EMIT imported(kehuid_);
        } catch (const DbError& e) {
            warn(this, e.userMessage(), QStringLiteral("交易错误"));
        }
    }
    if (outcome.complete()) {
        info(this, QStringLiteral("毛片倒入完成！"), QStringLiteral("复制信息"));
    } else if (outcome.cancelled) {
        info(this, QStringLiteral("毛片倒入已经取消，已倒入%1个文件。").arg(outcome.written()),
             QStringLiteral("复制信息"));
    } else {
        warn(this,
             QStringLiteral("有%1个文件没有倒入：\n%2")
                 .arg(outcome.failed.size())
                 .arg(outcome.failed.mid(0, 10).join(u'\n')),
             QStringLiteral("复制信息"));
    }
    QDialog::done(outcome.written() + outcome.alreadyThere > 0 ? QDialog::Accepted
                                                               : QDialog::Rejected);
}

void TFormDaoRuMP::reject() {
    if (isCopying()) {
        // Closing during the copy stops it; the window closes when it has stopped.
        panel_->cancel();
        return;
    }
    QDialog::reject();
}

void TFormDaoRuMP::closeEvent(QCloseEvent* event) {
    if (isCopying()) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace studio::ui
