/*
 * Exports an order's chosen photos: it copies the chosen file names from the order's photo folder
 * into a subfolder named by exportFolderName, under a place picked in the chooser. The constructor
 * reads the customer name and the chosen names once. startExport checks the place and builds a
 * copy plan, recording unfound names in missing_. It then hands the plan to PhotoCopyPanel, which
 * reports through finished to copyFinished, and copyFinished ends the dialog. While the panel
 * runs, rejecting or closing asks it to cancel instead of closing.
 */
#include "ui/photos/TFormdaochuPATH.h"

#include "ui/widgets/NamedButton.h"

#include "core/production/PhotoFolder.h"
#include "core/production/PictureStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/PhotoCopyPanel.h"
#include "ui/shell/Messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormdaochuPATH::TFormdaochuPATH(qint64 kehuid, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormdaochuPATH"));
    setWindowTitle(QStringLiteral("倒出选中的图片文件"));
    // If the database fails, names_ stays empty, so the label counts 0 pictures and the dialog
    // still opens.
    try {
        customerName_ = production::photoOrder(store::mainDb(), kehuid).name;
        for (const production::ChosenPhoto& p : production::chosenPhotos(store::mainDb(), kehuid))
            names_ << p.fname;
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("请选择要倒出到的位置，选中的%1张图片会放在其中的“%2”文件夹里。")
                       .arg(names_.size())
                       .arg(production::exportFolderName(kehuid, customerName_)),
                   this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    layout->addWidget(text);
    chooser_ = new PhotoFolderChooser(QStringLiteral("倒出位置："), this);
    layout->addWidget(chooser_, 1);
    panel_ = new PhotoCopyPanel(this);
    layout->addWidget(panel_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("确 定"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    // The button does not become the dialog's default button when it takes focus.
    ok_->setAutoDefault(false);
    auto* quit = namedButton(this, QStringLiteral("关 闭"), "Button2");
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &TFormdaochuPATH::startExport);
    // Goes through the overridden reject, so 关 闭 during a copy cancels the copy rather than
    // closing the dialog.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // After an export starts, only this connection ends the dialog.
    connect(panel_, &PhotoCopyPanel::finished, this, &TFormdaochuPATH::copyFinished);
    resize(520, 560);
}

void TFormdaochuPATH::setTargetPlace(const QString& path) {
    chooser_->setFolder(path);
}

QString TFormdaochuPATH::targetFolder(const QString& place) const {
    return QDir(place).filePath(production::exportFolderName(kehuid_, customerName_));
}

bool TFormdaochuPATH::isCopying() const {
    return panel_->isRunning();
}

void TFormdaochuPATH::startExport() {
    // A repeat start while the panel runs is ignored.
    if (isCopying()) return;
    const QString place = chooser_->folder();
    // Refuses an empty choice or a path that is not an existing directory.
    if (place.isEmpty() || !QFileInfo(place).isDir()) {
        info(this, QStringLiteral("请选择要倒出到的文件夹。"));
        return;
    }
    // Photos enter the store only through the import, which makes their pictures
    // and keeps each order's photos apart.
    if (production::isInsideFolder(place, store::dataFolder().photosFolder())) {
        info(this, QStringLiteral("不能倒出到照片库里面，请选择其他文件夹。"));
        return;
    }
    // Kept for the finish message, which names this folder.
    target_ = targetFolder(place);
    // Cleared so names from an earlier attempt do not show up in this result.
    missing_.clear();
    const production::CopyPlan plan = production::planFilesCopy(
        production::orderPhotoFolder(store::dataFolder(), kehuid_), names_, target_, &missing_);
    // Nothing to copy: the dialog stays open and its controls stay enabled for another try.
    if (plan.jobs.empty()) {
        info(this, QStringLiteral("该客户选中的图片在照片库里都找不到了，没有可以倒出的图片。"));
        return;
    }
    // Not enabled again; copyFinished closes the dialog instead.
    ok_->setEnabled(false);
    chooser_->setEnabled(false);
    panel_->start(plan);
}

void TFormdaochuPATH::copyFinished(const production::CopyOutcome& outcome) {
    QString text;
    // One of three reports: complete; cancelled, with the count written; or failed, listing at
    // most the first 10 failed names.
    if (outcome.complete())
        text = QStringLiteral("选中的图片已经倒出到：\n%1").arg(QDir::toNativeSeparators(target_));
    else if (outcome.cancelled)
        text = QStringLiteral("倒出已经取消，已倒出%1张图片到：\n%2")
                   .arg(outcome.written())
                   .arg(QDir::toNativeSeparators(target_));
    else
        text = QStringLiteral("有%1张图片没有倒出：\n%2")
                   .arg(outcome.failed.size())
                   .arg(outcome.failed.mid(0, 10).join(u'\n'));
    // The renamed and missing notes are appended whichever of the three reports was chosen.
    if (outcome.renamed > 0)
        text += QStringLiteral("\n有%1张图片和那里已有的不同文件同名，另存为新的文件名。")
                    .arg(outcome.renamed);
    if (!missing_.isEmpty())
        text += QStringLiteral("\n以下图片在照片库里找不到，没有倒出：\n%1")
                    .arg(missing_.mid(0, 10).join(u'\n'));
    // A warning box only when some copy failed; otherwise an information box.
    if (outcome.failed.isEmpty())
        info(this, text);
    else
        warn(this, text);
    // Calls done directly, bypassing the reject override. A complete copy is Accepted; a cancelled
    // or partial one is Rejected.
    QDialog::done(outcome.complete() ? QDialog::Accepted : QDialog::Rejected);
}

void TFormdaochuPATH::reject() {
    // While copying, Esc or 关 闭 only requests a cancel; the dialog closes once the panel reports
    // finished.
    if (isCopying()) {
        panel_->cancel();
        return;
    }
    QDialog::reject();
}

void TFormdaochuPATH::closeEvent(QCloseEvent* event) {
    if (isCopying()) {
        // Ignoring the event keeps the window open until the copy stops.
        event->ignore();
        panel_->cancel();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace studio::ui
