#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QThreadPool>
#include <QWidget>

class QMenu;
class QScrollArea;

namespace studio::ui {

class PhotoCanvas;

// The full-screen view of one photo of a gallery's list: Space and Backspace page
// through the list, the wheel too, Esc or a double-click closes. The context menu
// chooses or drops the photo and turns it a quarter either way, fitted to the
// screen or at half its own size. The next photo is decoded ahead while the
// current one is shown.
class TFormmax : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Fit, Original };

    explicit TFormmax(qint64 kehuid, QWidget* parent = nullptr);
    ~TFormmax() override;

    // Shows names[index] of the order's folder; chosenList tells whether the list
    // is that of the chosen photos (which cannot be chosen again, only dropped).
    void showPhotos(const QString& folder, const QStringList& names, int index, bool chosenList);

    int currentIndex() const { return index_; }
    QString currentName() const { return names_.value(index_); }
    bool isChosenList() const { return chosenList_; }
    Mode mode() const { return mode_; }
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString pathAt(int index) const;
    void showCurrent();
    void display(const QImage& image);
    QFuture<QImage> screenDecode(const QString& path, int turns);
    void keepOnly(const QStringList& keys);

    qint64 kehuid_;
    QString folder_;
    QStringList names_;
    int index_ = -1;
    bool chosenList_ = false;
    Mode mode_ = Mode::Fit;
    int turns_ = 0;
    bool loading_ = false;
    QString halfPath_;
    QImage half_;
    QScrollArea* scroll_;
    PhotoCanvas* canvas_;
    QThreadPool pool_;
    QHash<QString, QFuture<QImage>> decodes_;
};

}  // namespace studio::ui
