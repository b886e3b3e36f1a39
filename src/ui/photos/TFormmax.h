#pragma once

#include "ui/photos/PhotoPictures.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QThreadPool>
#include <QWidget>

class QMenu;
class QScreen;
class QScrollArea;

namespace studio::ui {

class PhotoCanvas;

// The full-screen view of one photo of a gallery's list: Space and Backspace page
// through the list, the wheel too, Esc or a double-click closes. The context menu
// chooses or drops the photo and turns it a quarter either way, fitted to the
// screen or at half its own size; a turn is kept in the order's picture cache, so
// the galleries show the photo turned too. The full-screen picture comes from
// that cache; the next photo's is read ahead while the current one is shown.
class TFormmax : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Fit, Original };
    // Which gallery's photos are paged through: a photo dropped from the chosen
    // ones, or chosen from the not-chosen ones, leaves the list at once.
    enum class List { All, Chosen, NotChosen };

    explicit TFormmax(qint64 kehuid, QWidget* parent = nullptr);
    ~TFormmax() override;

    // Shows names[index] of the order's folder.
    void showPhotos(const QString& folder, const QStringList& names, int index, List list);
    // Shows the view over the whole of the screen, without relying on a window
    // manager to size it.
    void showOnScreen(QScreen* screen);

    int currentIndex() const { return index_; }
    QString currentName() const { return names_.value(index_); }
    const QStringList& names() const { return names_; }
    bool isChosenList() const { return list_ == List::Chosen; }
    Mode mode() const { return mode_; }
    // The quarter turns of the photo shown.
    int quarterTurns() const { return turns_; }
    // The picture as it is drawn; null while it is being decoded.
    QImage shownImage() const;
    bool isLoading() const { return loading_; }
    // A fresh context menu for the current photo; the caller owns it.
    QMenu* buildContextMenu();

public Q_SLOTS:
    void next();
    void previous();
    void choose();
    void drop();
    // Turns the photo a quarter further (clockwise for +1) and shows it fitted to
    // the screen or at half its own size.
    void rotate(int quarterTurns, Mode mode);

Q_SIGNALS:
    void choiceChanged();
    void photoShown(int index);
    // The photo was turned: its new gallery thumbnail.
    void photoTurned(const QString& path, const QImage& thumbnail);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString pathAt(int index) const;
    void showCurrent();
    void showPictures(const PhotoPictures& pictures);
    void display(const QImage& image);
    QFuture<PhotoPictures> screenDecode(const QString& path);
    void keepOnly(const QStringList& paths);
    void leaveList();

    qint64 kehuid_;
    QString folder_;
    QStringList names_;
    int index_ = -1;
    List list_ = List::All;
    Mode mode_ = Mode::Fit;
    int turns_ = 0;
    bool loading_ = false;
    QString halfPath_;
    QImage half_;
    QScrollArea* scroll_;
    PhotoCanvas* canvas_;
    QThreadPool pool_;
    QHash<QString, QFuture<PhotoPictures>> decodes_;
};

}  // namespace studio::ui
