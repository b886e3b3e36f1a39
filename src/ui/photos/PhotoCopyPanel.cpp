/*
 * PhotoCopyPanel runs production::runCopy on a QtConcurrent thread watched by a QFutureWatcher,
 * and both sides share a CopyProgress. A 100 ms timer polls its atomic counters into the bar and
 * status line. The watcher's finished signal leads to report, which emits finished once per start.
 * With a pictures folder, each JPEG arriving there queues a picture-cache job on the panel's own
 * pool; the copy thread waits for that pool before returning its outcome. PhotoFolderChooser pairs
 * a folders-only file tree with an editable path box.
 */
#include "ui/photos/PhotoCopyPanel.h"

#include "core/production/PhotoFolder.h"
#include "ui/photos/PhotoPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace studio::ui {

// The picture cache of the arriving photos: made on threads of its own, so the
// copy never waits for the decoding.
struct PhotoCopyPanel::Pictures {
    // A pool of its own, so clearing and waiting at the end affect only these picture jobs.
    QThreadPool pool;
    // These counters are written on pool threads and read by the GUI timer, so they are atomics.
    std::atomic<qint64> bytesDone{0};
    std::atomic<int> made{0};
    // Guards broken, which pool threads append to and brokenPhotos reads.
    QMutex mutex;
    QStringList broken;
};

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
    connect(&watcher_, &QFutureWatcher<production::CopyOutcome>::finished, this,
            &PhotoCopyPanel::report);
    setVisible(false);
}

// Cancels the copy and waits for its thread, so the watcher finishes before this panel is
// destroyed.
PhotoCopyPanel::~PhotoCopyPanel() {
    cancel();
    watcher_.waitForFinished();
}

void PhotoCopyPanel::start(const production::CopyPlan& plan, const QString& picturesFolder) {
    // A new progress object means an earlier run's counters and cancel flag never carry over; that
    // run's thread keeps its own copy.
    progress_ = std::make_shared<production::CopyProgress>();
    pictures_.reset();
    totalBytes_ = plan.totalBytes;
    totalFiles_ = int(plan.jobs.size());
    // The folder is cleaned once, here, before it is compared with each job's targetFolder.
    const QString folder = QDir::cleanPath(picturesFolder);
    if (!picturesFolder.isEmpty()) {
        pictures_ = std::make_shared<Pictures>();
        // JPEGs bound for the pictures folder are counted twice, once for copying and once for
        // their pictures. For example, 10 MB of files with 4 MB of such JPEGs gives a total of 14
        // MB.
        for (const production::CopyJob& job : plan.jobs)
            if (job.targetFolder == folder && production::isJpegName(job.name))
                totalBytes_ += job.size;
        // Plain pointers inside: the copy's thread holds both until every
        // picture job has run.
        Pictures* pictures = pictures_.get();
        production::CopyProgress* progress = progress_.get();
        // Runs on the copy thread after each file, so it only queues work and never decodes
        // itself.
        progress_->arrived = [pictures, progress, folder](const production::CopyJob& job,
                                                          const QString& path) {
            if (job.targetFolder != folder || !production::isJpegName(job.name)) return;
            const qint64 size = job.size;
            pictures->pool.start([pictures, progress, path, size] {
                // After cancelling, or when pictures already exist, the job skips decoding but is
                // still counted, so made and bytesDone reach their totals.
                if (!progress->cancel.load() && !hasCachedPictures(path)) {
                    if (makePhotoPictures(path).state == PhotoState::Broken) {
                        QMutexLocker lock(&pictures->mutex);
                        pictures->broken << QFileInfo(path).fileName();
                    }
                }
                ++pictures->made;
                pictures->bytesDone += size;
            });
        };
    }
    // The hook is copied at start; changing it with setBeforeEachFile takes effect from the next
    // start.
    progress_->beforeFile = beforeEachFile_;
    bar_->setValue(0);
    cancel_->setEnabled(true);
    setVisible(true);
    // Marks the run as unreported, which isRunning reads.
    reported_ = false;
    updateProgress();
    timer_->start();
    // The worker holds its own shared pointers, so the objects it uses outlive a later start or
    // the panel's own pointers.
    auto progress = progress_;
    auto pictures = pictures_;
    watcher_.setFuture(QtConcurrent::run([plan, progress, pictures] {
        production::CopyOutcome outcome = production::runCopy(plan, *progress);
        if (pictures) {
            // On cancel, queued picture jobs that have not begun are dropped, and the thread then
            // waits only for those already running.
            if (outcome.cancelled) pictures->pool.clear();
            pictures->pool.waitForDone();
        }
        return outcome;
    }));
}

bool PhotoCopyPanel::isRunning() const {
    return !reported_;
}

void PhotoCopyPanel::cancel() {
    // Does nothing before the first start. Otherwise it sets the flag that runCopy and the picture
    // jobs read.
    if (progress_) progress_->cancel = true;
}

void PhotoCopyPanel::waitForFinished() {
    watcher_.waitForFinished();
}

// Reports synchronously. The watcher's later finished signal then finds reported_ set and does
// nothing.
void PhotoCopyPanel::stopNow() {
    if (reported_) return;
    cancel();
    watcher_.waitForFinished();
    report();
}

void PhotoCopyPanel::report() {
    // Both stopNow and the watcher's signal lead here; the checks make finished fire once, and
    // only with a result available.
    if (reported_ || !watcher_.isFinished()) return;
    reported_ = true;
    timer_->stop();
    updateProgress();
    cancel_->setEnabled(false);
    Q_EMIT finished(watcher_.result());
}

int PhotoCopyPanel::filesArrived() const {
    return progress_ ? progress_->filesDone.load() : 0;
}

QStringList PhotoCopyPanel::brokenPhotos() const {
    if (!pictures_) return {};
    QMutexLocker lock(&pictures_->mutex);
    QStringList names = pictures_->broken;
    // Pool threads append in completion order, so the names are sorted to give a stable list.
    names.sort();
    return names;
}

void PhotoCopyPanel::updateProgress() {
    if (!progress_) return;
    const qint64 done = progress_->bytesDone.load() + (pictures_ ? pictures_->bytesDone.load() : 0);
    // The bar runs from 0 to 1000. For example, 7 MB done of 14 MB gives 500, and a total of zero
    // shows a full bar.
    bar_->setValue(totalBytes_ > 0 ? int(qMin<qint64>(1000, done * 1000 / totalBytes_)) : 1000);
    QString text = QStringLiteral("正在复制第 %1 / %2 个文件……")
                       .arg(qMin(progress_->filesDone.load() + 1, totalFiles_))
                       .arg(totalFiles_);
    if (pictures_) text += QStringLiteral("已生成 %1 张照片的缩略图").arg(pictures_->made.load());
    status_->setText(text);
}

PhotoFolderChooser::PhotoFolderChooser(const QString& caption, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new QFileSystemModel(this);
    // Lists folders and drives only, without files or the . and .. entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("ShellTreeView1"));
    tree_->setModel(model_);
    // Only the name column stays visible; size, type and date are hidden.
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
    // Keyboard moves, through currentChanged, and clicks both fill the box; typing into it
    // directly is also allowed.
    const auto choose = [this](const QModelIndex& index) {
        if (index.isValid()) path_->setText(QDir::toNativeSeparators(model_->filePath(index)));
    };
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, choose);
    connect(tree_, &QTreeView::clicked, this, choose);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Falls back to the home folder when there is no desktop folder.
    const QString start = QDir(desktop).exists() ? desktop : QDir::homePath();
    // The tree opens at the operator's desktop, with nothing chosen yet.
    const QModelIndex startIndex = model_->index(start);
    tree_->expand(startIndex);
    tree_->scrollTo(startIndex, QAbstractItemView::PositionAtTop);
}

QString PhotoFolderChooser::folder() const {
    // Trimmed and in Qt's separator form; it is empty when nothing has been chosen or typed.
    return QDir::fromNativeSeparators(path_->text().trimmed());
}

void PhotoFolderChooser::setFolder(const QString& path) {
    path_->setText(QDir::toNativeSeparators(path));
}

}  // namespace studio::ui
