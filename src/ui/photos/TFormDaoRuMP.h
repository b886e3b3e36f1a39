#pragma once

#include "core/production/PhotoCopy.h"

#include <QDialog>

class QPushButton;

namespace studio::ui {

class PhotoCopyPanel;
class PhotoFolderChooser;

// 倒入毛片: copies the raw photos of one order from the camera's card or any
// folder (subfolders too) into the order's photo folder, with progress and
// cancel, makes their gallery and full-screen pictures meanwhile, and marks the
// order's raw photos imported when every file arrived. Nothing in the photo
// folder is overwritten: a file that is already there is not copied again (so
// an import that was stopped can simply be run again), a different file of the
// same name is kept beside it under a new name.
class TFormDaoRuMP : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaoRuMP(qint64 kehuid, QWidget* parent = nullptr);

    qint64 kehuid() const { return kehuid_; }
    PhotoFolderChooser* chooser() const { return chooser_; }
    PhotoCopyPanel* copyPanel() const { return panel_; }
    void setSourceFolder(const QString& path);
    bool isCopying() const;
    // Stops a running import and reports how far it came before returning (the
    // window then closes).
    void stopImport();

public Q_SLOTS:
    // 确 定.
    void startImport();

Q_SIGNALS:
    // Every file of the import arrived and drend is set.
    void imported(qint64 kehuid);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void copyFinished(const production::CopyOutcome& outcome);

    qint64 kehuid_;
    int planned_ = 0;
    PhotoFolderChooser* chooser_;
    PhotoCopyPanel* panel_;
    QPushButton* ok_;
};

}  // namespace studio::ui
