/*
 * Runs the raw-photo import dialog for one order. startImport checks the chosen folder and the
 * order's row, plans a copy into the order's photo folder and hands the plan to PhotoCopyPanel.
 * The panel reports through its finished signal to copyFinished, which marks the order imported
 * only when the outcome is complete and then always ends the dialog. While the panel runs, both
 * reject and closeEvent turn a close into a cancel of the copy, so the dialog stays open until the
 * panel reports back.
 */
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
    // Not auto-default, so focus on this button does not let Enter press it as the dialog's
    // default.
    ok_->setAutoDefault(false);
    auto* quit = namedButton(this, QStringLiteral("退 出"), "Button2");
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &TFormDaoRuMP::startImport);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // The panel's finished signal is the only path into copyFinished, and copyFinished closes the
    // dialog.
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
    // A second start while copying is ignored; the button is disabled then, but this also guards
    // direct calls.
    if (isCopying()) return;
    const QString source = chooser_->folder();
    // An empty or non-directory source stops here before the database is touched.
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
    // Without the order's row nothing is copied, since drend could not be set afterwards.
    if (!order.found) {
        warn(this, QStringLiteral("没有找到该客户的定单，不能倒入毛片。"));
        return;
    }
    // A repeat import needs confirmation; answering no leaves the folder and the order untouched.
    if (order.imported && !ask(this, QStringLiteral("已经给客户倒入过一次毛片了，还要倒入吗？"),
                               QStringLiteral("提示")))
        return;
    production::CopyPlan plan;
    const QString target = production::orderPhotoFolder(store::dataFolder(), kehuid_);
    // planFolderCopy fills plan with the copy jobs; a failing Status is shown as information and
    // nothing starts.
    const Status s =
        production::planFolderCopy(source, target, &plan, store::dataFolder().photosFolder());
    if (!s) {
        info(this, s.message());
        return;
    }
    // An empty plan starts nothing and leaves drend as it was.
    if (plan.jobs.empty()) {
        info(this, QStringLiteral("这个文件夹里没有文件，没有倒入毛片。"));
        return;
    }
    // These are never re-enabled, because copyFinished ends the dialog on every path.
    ok_->setEnabled(false);
    chooser_->setEnabled(false);
    // Kept for the cancel message, which reports how many arrived out of this many planned.
    planned_ = int(plan.jobs.size());
    panel_->start(plan, target);
}

void TFormDaoRuMP::stopImport() {
    // Goes through the panel's stopNow, whereas reject uses cancel.
    panel_->stopNow();
}

void TFormDaoRuMP::copyFinished(const production::CopyOutcome& outcome) {
    // Files written now plus those already in the folder, e.g. 40 written and 60 already there
    // give 100 arrived.
    const int arrived = outcome.written() + outcome.alreadyThere;
    // Only a whole import marks the order: a half one would pass for all of the
    // couple's photos, and the next import would be taken for a repeat.
    if (outcome.complete()) {
        try {
            production::markPhotosImported(store::mainDb(), kehuid_);
        } catch (const DbError& e) {
            warn(this, e.userMessage(), QStringLiteral("交易错误"));
            // A failed mark ends the dialog as Rejected without emitting imported, so the order
            // stays unmarked.
            QDialog::done(QDialog::Rejected);
            return;
        }
        Q_EMIT imported(kehuid_);
        info(this, QStringLiteral("毛片倒入完成！"), QStringLiteral("复制信息"));
        // The count covers all broken photos, but only the first 10 names are listed.
        const QStringList broken = panel_->brokenPhotos();
        if (!broken.isEmpty())
            warn(this,
                 QStringLiteral("以下%1张照片不完整或已损坏，选片时只能显示文件名，"
                                "请检查数码相机CF卡上的原片：\n%2")
                     .arg(broken.size())
                     .arg(broken.mid(0, 10).join(u'\n')),
                 QStringLiteral("复制信息"));
    } else if (outcome.cancelled) {
        info(this,
             QStringLiteral("毛片倒入已经取消，%1个文件里已经倒入了%2个。\n"
                            "这次倒入没有完成，不记为已倒入毛片，请重新倒入。")
                 .arg(planned_)
                 .arg(arrived),
             QStringLiteral("复制信息"));
    } else {
        // As with broken photos, the count covers every failed file but at most 10 names are
        // shown.
        warn(this,
             QStringLiteral("有%1个文件没有倒入：\n%2\n这次倒入没有完成，不记为已倒入毛片。")
                 .arg(outcome.failed.size())
                 .arg(outcome.failed.mid(0, 10).join(u'\n')),
             QStringLiteral("复制信息"));
    }
    // Accepted only for a complete import; a cancelled or failed one ends Rejected.
    QDialog::done(outcome.complete() ? QDialog::Accepted : QDialog::Rejected);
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
        // Ignoring the event keeps the window open; reject then cancels the copy, and copyFinished
        // closes the window later.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace studio::ui
