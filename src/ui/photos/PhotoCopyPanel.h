#pragma once

#include "core/production/PhotoCopy.h"

#include <QFutureWatcher>
#include <QStringList>
#include <QWidget>
#include <functional>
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
// 取 消 button; the window stays usable and can be closed meanwhile. Given the
// order's photo folder, it also makes the picture cache of the photos arriving
// there, on further worker threads while the copy goes on; the progress bar
// covers both, and the copy counts as finished when both are.
class PhotoCopyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PhotoCopyPanel(QWidget* parent = nullptr);
    ~PhotoCopyPanel() override;

    void start(const production::CopyPlan& plan, const QString& picturesFolder = QString());
    bool isRunning() const;
    // Asks the copy to stop after the chunk being written.
    void cancel();
    // Blocks until the copy has stopped (for closing and for tests).
    void waitForFinished();
    // Stops the copy, waits for it and reports it (finished) before returning.
    void stopNow();
    QProgressBar* progressBar() const { return bar_; }
    // Files copied or found in place so far.
    int filesArrived() const;
    // Photos of the last copy whose picture could not be decoded whole.
    QStringList brokenPhotos() const;
    // Called on the copying thread before each file (tests hold the copy there,
    // the benchmark paces it as a card reader would).
    void setBeforeEachFile(
        std::function<void(const production::CopyJob&, const production::CopyProgress&)> hook) {
        beforeEachFile_ = std::move(hook);
    }

Q_SIGNALS:
    void finished(const production::CopyOutcome& outcome);

private:
    struct Pictures;
    void updateProgress();
    void report();

    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* cancel_;
    QTimer* timer_;
    std::shared_ptr<production::CopyProgress> progress_;
    std::shared_ptr<Pictures> pictures_;
    QFutureWatcher<production::CopyOutcome> watcher_;
    std::function<void(const production::CopyJob&, const production::CopyProgress&)>
        beforeEachFile_;
    qint64 totalBytes_ = 0;
    int totalFiles_ = 0;
    bool reported_ = true;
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
