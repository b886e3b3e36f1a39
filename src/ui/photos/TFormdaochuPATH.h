#pragma once

#include "core/production/PhotoCopy.h"

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace studio::ui {

class PhotoCopyPanel;
class PhotoFolderChooser;

// 倒出选中的图片文件: writes the order's chosen photos from its photo folder into
// a folder "<order id><customer name>" under the place the operator picks, with
// progress and cancel. Nothing there is overwritten.
class TFormdaochuPATH : public QDialog {
    Q_OBJECT
public:
    explicit TFormdaochuPATH(qint64 kehuid, QWidget* parent = nullptr);

    PhotoFolderChooser* chooser() const { return chooser_; }
    PhotoCopyPanel* copyPanel() const { return panel_; }
    void setTargetPlace(const QString& path);
    // The folder the photos go to under a chosen place.
    QString targetFolder(const QString& place) const;
    bool isCopying() const;

public Q_SLOTS:
    // 确 定.
    void startExport();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void copyFinished(const production::CopyOutcome& outcome);

    qint64 kehuid_;
    QString customerName_;
    QStringList names_;
    QString target_;
    QStringList missing_;
    PhotoFolderChooser* chooser_;
    PhotoCopyPanel* panel_;
    QPushButton* ok_;
};

}  // namespace studio::ui
