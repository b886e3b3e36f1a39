#include "ui/photos/PhotoCopyPanel.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace studio::ui {

PhotoCopyPanel::PhotoCopyPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("copyStatus"));
    auto* row = new QHBoxLayout;
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 1000);
    cancel_ = new QPushButton(QStringLiteral("取 消"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAutoDefault(false);
    row->addWidget(bar_, 1);
    row->addWidget(cancel_);
    layout->addWidget(status_);
    layout->addLayout(row);
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &PhotoCopyPanel::updateProgress);
    connect(cancel_, &QPushButton::clicked, this, &PhotoCopyPanel::cancel);
    connect(&watcher_, &QFutureWatcher<production::CopyOutcome>::finished, this, [this] {
        timer_->stop();
        updateProgress();
        cancel_->setEnabled(false);
        Q_EMIT finished(watcher_.result());
    });
    setVisible(false);
}

PhotoCopyPanel::~PhotoCopyPanel() {
    cancel();
    watcher_.waitForFinished();
}

void PhotoCopyPanel::start(const production::CopyPlan& plan) {
    progress_ = std::make_shared<production::CopyProgress>();
    totalBytes_ = plan.totalBytes;
    totalFiles_ = int(plan.jobs.size());
    bar_->setValue(0);
    cancel_->setEnabled(true);
    setVisible(true);
    updateProgress();
    timer_->start();
    auto progress = progress_;
    watcher_.setFuture(
        QtConcurrent::run([plan, progress] { return production::runCopy(plan, *progress); }));
}

bool PhotoCopyPanel::isRunning() const {
    return watcher_.isRunning();
}

void PhotoCopyPanel::cancel() {
    if (progress_) progress_->cancel = true;
}

void PhotoCopyPanel::waitForFinished() {
    watcher_.waitForFinished();
}

void PhotoCopyPanel::updateProgress() {
    if (!progress_) return;
    const qint64 done = progress_->bytesDone.load();
    bar_->setValue(totalBytes_ > 0 ? int(qMin<qint64>(1000, done * 1000 / totalBytes_)) : 1000);
    status_->setText(QStringLiteral("正在复制第 %1 / %2 个文件……")
                         .arg(qMin(progress_->filesDone.load() + 1, totalFiles_))
                         .arg(totalFiles_));
}

PhotoFolderChooser::PhotoFolderChooser(const QString& caption, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("ShellTreeView1"));
    tree_->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->header()->hide();
    layout->addWidget(tree_, 1);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, this);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("pathBox"));
    label->setBuddy(path_);
    row->addWidget(label);
    row->addWidget(path_, 1);
    layout->addLayout(row);
    const auto choose = [this](const QModelIndex& index) {
        if (index.isValid()) path_->setText(QDir::toNativeSeparators(model_->filePath(index)));
    };
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, choose);
    connect(tree_, &QTreeView::clicked, this, choose);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString start = QDir(desktop).exists() ? desktop : QDir::homePath();
    // The tree opens at the operator's desktop, with nothing chosen yet.
    const QModelIndex startIndex = model_->index(start);
    tree_->expand(startIndex);
    tree_->scrollTo(startIndex, QAbstractItemView::PositionAtTop);
}

QString PhotoFolderChooser::folder() const {
    return QDir::fromNativeSeparators(path_->text().trimmed());
}

void PhotoFolderChooser::setFolder(const QString& path) {
    path_->setText(QDir::toNativeSeparators(path));
}

}  // namespace studio::ui
