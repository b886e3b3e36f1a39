#pragma once

#include "core/production/PhotoFolder.h"
#include "core/production/PictureStore.h"
#include "ui/photos/TFormmax.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace studio::ui {

class PhotoGallery;
class PhotoThumbnails;
class TFormmax;

// The picture viewer of one order: the three galleries (all raw photos, the
// chosen, the not chosen), choosing and dropping, usage / category / remark and
// EXIF of a chosen photo, the counters, and the full-screen view.
//
// Open it for an order whose raw photos were imported (openPictureViewer in
// PhotoWindows.h checks that and keeps one viewer at a time); it builds the
// gallery of all raw photos at once. Closing is safe at any moment: thumbnails
// still queued are dropped.
class TFormXuanPianSYS : public QWidget {
    Q_OBJECT
public:
    enum Page { AllPhotos = 0, Chosen = 1, NotChosen = 2 };

    explicit TFormXuanPianSYS(qint64 kehuid, QWidget* parent = nullptr);
    ~TFormXuanPianSYS() override;

    qint64 kehuid() const { return kehuid_; }
    const QString& photoFolder() const { return folder_; }
    PhotoGallery* gallery(Page page) const { return galleries_[page]; }
    PhotoThumbnails* thumbnails() const { return thumbnails_; }
    Page shownPage() const;
    bool isStale(Page page) const;
    bool isBuilt(Page page) const;
    const production::PhotoCounts& counts() const { return counts_; }
    // The file names a gallery shows, in its order.
    const QStringList& names(Page page) const { return names_[page]; }
    TFormmax* fullScreenView() const { return fullScreen_; }
    QTabWidget* lowerPages() const { return lowerPages_; }
    // A fresh context menu for a cell; the caller owns it.
    QMenu* buildCellMenu(Page page, int index);

public Q_SLOTS:
    void showPage(Page page);
    // 选中该片 / 不要该片 on a cell of a gallery.
    void choose(Page page, int index);
    void drop(int chosenIndex);
    // A click on a cell: a chosen photo shows its pages below the gallery.
    void selectCell(Page page, int index);
    void openFullScreen(Page page, int index);
    // 保 存 of the remark page.
    void saveRemark();
    // 刷新图片.
    void refreshPhotos();

Q_SIGNALS:
    void choiceChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSidePanel();
    QWidget* buildLowerPages();
    void loadFolder();
    bool reloadChosen();
    void updateCounters();
    void afterChange();
    bool rebuild(Page page);
    void pageShown(int page);
    void showChosenPages(const production::ChosenPhoto& photo);
    void hideChosenPages();
    QStringList pathsOf(const QStringList& names) const;

    qint64 kehuid_;
    QString folder_;
    production::PhotoOrder order_;
    production::PhotoListing listing_;
    std::vector<production::ChosenPhoto> chosen_;
    production::PhotoCounts counts_;
    production::CategoryChoices categoryNames_;
    std::array<QStringList, 3> names_;
    std::array<bool, 3> built_{true, false, false};
    std::array<bool, 3> stale_{false, false, false};
    bool changed_ = false;
    bool warnedTooMany_ = false;
    QString currentFname_;

    PhotoThumbnails* thumbnails_;
    std::array<PhotoGallery*, 3> galleries_{};
    QTabWidget* pages_ = nullptr;
    QTabWidget* lowerPages_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* chosenLabel_ = nullptr;
    QLabel* notChosenLabel_ = nullptr;
    QLabel* limitLabel_ = nullptr;
    QLineEdit* viewKehuid_ = nullptr;
    QLineEdit* viewName_ = nullptr;
    QLineEdit* viewFile_ = nullptr;
    QLineEdit* viewUsage_ = nullptr;
    QLineEdit* viewCategory_ = nullptr;
    QPlainTextEdit* viewRemark_ = nullptr;
    QComboBox* usageBox_ = nullptr;
    QRadioButton* firstCategory_ = nullptr;
    QRadioButton* lastCategory_ = nullptr;
    QPlainTextEdit* remarkBox_ = nullptr;
    QPlainTextEdit* exifBox_ = nullptr;
    QPointer<TFormmax> fullScreen_;
};

}  // namespace studio::ui
