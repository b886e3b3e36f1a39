#pragma once

#include "core/production/PhotoCopy.h"

#include <QFutureWatcher>
#include <QWidget>
#include <memory>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeView;
class QPushButton;
class QTimer;

namespace studio::ui {

// Copies a plan of photo files on a worker thread, showing a progress bar and a
// 取 消 button; the window stays usable and can be closed meanwhile.
class PhotoCopyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PhotoCopyPanel(QWidget* parent = nullptr);
    ~PhotoCopyPanel() override;

    void start(const production::CopyPlan& plan);
    bool isRunning() const;
    // Asks the copy to stop after the chunk being written.
    void cancel();
    // Blocks until the copy has stopped (for closing and for tests).
    void waitForFinished();
    QProgressBar* progressBar() const { return bar_; }

Q_SIGNALS:
    void finished(const production::CopyOutcome& outcome);

private:
    void updateProgress();

    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* cancel_;
    QTimer* timer_;
    std::shared_ptr<production::CopyProgress> progress_;
    QFutureWatcher<production::CopyOutcome> watcher_;
    qint64 totalBytes_ = 0;
    int totalFiles_ = 0;
};

// A folder tree of the computer (folders only) with the chosen path in a box
// that can also be typed into.
class PhotoFolderChooser : public QWidget {
    Q_OBJECT
public:
    PhotoFolderChooser(const QString& caption, QWidget* parent = nullptr);
    QString folder() const;
    void setFolder(const QString& path);

private:
    QTreeView* tree_;
    QLineEdit* path_;
    QFileSystemModel* model_;
};

}  // namespace studio::ui
