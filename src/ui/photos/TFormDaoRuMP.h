#pragma once

#include "core/production/PhotoCopy.h"

#include <QDialog>

class QPushButton;

namespace studio::ui {

class PhotoCopyPanel;
class PhotoFolderChooser;

// 倒入毛片: copies the raw photos of one order from the camera's card or any
// folder (subfolders too) into the order's photo folder, with progress and
// cancel, and marks the order's raw photos imported. Nothing in the photo folder
// is overwritten: a file that is already there is not copied again, a different
// file of the same name is kept beside it under a new name.
class TFormDaoRuMP : public QDialog {
    Q_OBJECT
public:
    explicit TFormDaoRuMP(qint64 kehuid, QWidget* parent = nullptr);

    qint64 kehuid() const { return kehuid_; }
    PhotoFolderChooser* chooser() const { return chooser_; }
    PhotoCopyPanel* copyPanel() const { return panel_; }
    void setSourceFolder(const QString& path);
    bool isCopying() const;

public Q_SLOTS:
    // 确 定.
    void startImport();

Q_SIGNALS:
    // The order's raw photos were (at least partly) imported and drend is set.
    void imported(qint64 kehuid);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void copyFinished(const production::CopyOutcome& outcome);

    qint64 kehuid_;
    PhotoFolderChooser* chooser_;
    PhotoCopyPanel* panel_;
    QPushButton* ok_;
};

}  // namespace studio::ui
