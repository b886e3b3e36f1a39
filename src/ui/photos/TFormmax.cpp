/*
 * Full-screen viewer over a list of photo names in one folder. showPhotos sets the list and index.
 * Paging by key, wheel or slot, choosing or dropping changes index_ and mode_ and calls
 * showCurrent. showCurrent takes the current photo's decode from decodes_, whose futures run on a
 * two-thread pool, starts the next photo's decode and trims the cache to the neighbours. Results
 * reach the screen through showPictures and display, which hand a QImage to the PhotoCanvas inside
 * the scroll area. Choosing and dropping write to the main database and emit choiceChanged; a turn
 * decodes at once, replaces the cache entry and emits photoTurned.
 */
#include "ui/photos/TFormmax.h"

#include "core/production/PhotoFolder.h"
#include "core/production/PictureStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/PhotoDecode.h"
#include "ui/shell/Messages.h"

#include <QContextMenuEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent>

namespace studio::ui {

// Draws the photo: fitted and centred, or at its own size centred across the
// top with the scroll area around it; a photo that cannot be shown by its name.
class PhotoCanvas : public QWidget {
public:
    // Opaque because paintEvent fills its whole rect black, so Qt need not erase the background
    // first.
    explicit PhotoCanvas(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    void setImage(const QImage& image, bool topAligned, QSize viewport,
                  const QString& placeholder = QString()) {
        image_ = image;
        topAligned_ = topAligned;
        placeholder_ = placeholder;
        // In own-size mode the canvas grows to the larger of viewport and image, so scroll bars
        // appear only where the image is bigger: a 1920x1080 viewport and a 2400x800 image give
        // 2400x1080, scrolling sideways only. Fitted, the canvas is exactly the viewport.
        setFixedSize(topAligned ? QSize(qMax(viewport.width(), image.width()),
                                        qMax(viewport.height(), image.height()))
                                : viewport);
        update();
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (image_.isNull()) {
            // A null image with no placeholder, as while decoding, is drawn plain black.
            if (placeholder_.isEmpty()) return;
            p.setPen(QColor(200, 200, 200));
            p.drawText(rect(), Qt::AlignCenter, placeholder_);
            return;
        }
        // Centres horizontally; an image wider than the canvas gets a negative x and is cropped
        // evenly on both sides.
        const int x = (width() - image_.width()) / 2;
        const int y = topAligned_ ? 0 : (height() - image_.height()) / 2;
        p.drawImage(QPoint(x, y), image_);
    }

private:
    QImage image_;
    bool topAligned_ = false;
    QString placeholder_;
};

// Qt::Window makes it a top-level window even though it has a parent.
TFormmax::TFormmax(qint64 kehuid, QWidget* parent) : QWidget(parent, Qt::Window), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormmax"));
    setWindowTitle(QStringLiteral("图片浏览"));
    setFocusPolicy(Qt::StrongFocus);
    // Black behind the photo through the palette, not a style sheet: a style sheet
    // would reach the context menu too and draw its text black on black.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox1"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->viewport()->setPalette(black);
    scroll_->viewport()->setAutoFillBackground(true);
    canvas_ = new PhotoCanvas(scroll_);
    canvas_->setObjectName(QStringLiteral("Image1"));
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_);
    // Filters the viewport and the canvas, because those children, not this widget, get the wheel,
    // double-click and resize events; eventFilter handles them before the scroll area scrolls.
    scroll_->viewport()->installEventFilter(this);
    canvas_->installEventFilter(this);
    // The next photo is read while this one is looked at; two threads keep a
    // paging operator from waiting on the one after.
    pool_.setMaxThreadCount(2);
}

TFormmax::~TFormmax() {
    // Drops queued decodes that have not started and waits for running ones, so no decode is still
    // running once members are destroyed.
    pool_.clear();
    pool_.waitForDone();
}

void TFormmax::showPhotos(const QString& folder, const QStringList& names, int index, List list) {
    folder_ = folder;
    names_ = names;
    list_ = list;
    // Clamped, e.g. index 10 with 4 names gives 3; an empty list gives -1 and nothing is shown.
    index_ = names.isEmpty() ? -1 : qBound(0, index, int(names.size()) - 1);
    mode_ = Mode::Fit;
    // Futures of the previous list are dropped before the new list is read.
    decodes_.clear();
    showCurrent();
}

void TFormmax::showOnScreen(QScreen* screen) {
    // A null screen falls back to the primary one; if there is none, the geometry is left as it
    // is.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

QString TFormmax::pathAt(int index) const {
    // Out of range gives an empty string, which callers take as "no photo".
    return index >= 0 && index < names_.size() ? production::photoPath(folder_, names_[index])
                                               : QString();
}

QImage TFormmax::shownImage() const {
    return loading_ ? QImage() : canvas_->image();
}

QFuture<PhotoPictures> TFormmax::screenDecode(const QString& path) {
    // One future per path: a decode that is already running or finished is reused rather than
    // started again.
    auto it = decodes_.find(path);
    if (it == decodes_.end())
        it = decodes_.insert(path,
                             QtConcurrent::run(&pool_, [path] { return screenPictures(path); }));
    return *it;
}

void TFormmax::keepOnly(const QStringList& paths) {
    // erase returns the following entry, so the loop advances only when it keeps an entry.
    for (auto it = decodes_.begin(); it != decodes_.end();) {
        if (paths.contains(it.key()))
            ++it;
        else
            it = decodes_.erase(it);
    }
}

void TFormmax::showCurrent() {
    const QString path = pathAt(index_);
    // With no photo the canvas is cleared; currentName is empty then, so no placeholder text
    // appears.
    if (path.isEmpty()) {
        loading_ = false;
        display({});
        return;
    }
    const QFuture<PhotoPictures> current = screenDecode(path);
    // Reads the next photo ahead. The previous one's future is kept if cached but not started: at
    // index 5, entries for 4, 5 and 6 survive, so paging back to 4 can reuse its result.
    const QString next = pathAt(index_ + 1);
    if (!next.isEmpty()) screenDecode(next);
    keepOnly({path, next, pathAt(index_ - 1)});
    // An already finished decode is shown at once, without a watcher.
    if (current.isFinished()) {
        showPictures(current.result());
        return;
    }
    loading_ = true;
    // Blank canvas while waiting, with no placeholder, since a failure is not known yet.
    canvas_->setImage({}, false, scroll_->viewport()->size());
    auto* watcher = new QFutureWatcher<PhotoPictures>(this);
    const int index = index_;
    // The captured index and path detect a move to another photo or list before the decode ends;
    // that result is then discarded, but the watcher is still deleted.
    connect(watcher, &QFutureWatcher<PhotoPictures>::finished, this, [this, watcher, index, path] {
        watcher->deleteLater();
        if (index != index_ || path != pathAt(index_)) return;
        showPictures(watcher->result());
    });
    watcher->setFuture(current);
}

void TFormmax::showPictures(const PhotoPictures& pictures) {
    loading_ = false;
    // Taken from the decode, so quarterTurns reports the turn actually shown.
    turns_ = pictures.turns;
    if (mode_ == Mode::Fit) {
        display(pictures.screen);
        return;
    }
    // The own-size view shows the photo at half scale, turned as it was turned.
    const QString path = pathAt(index_);
    // The half-scale image is decoded here, synchronously under a wait cursor, and cached by path,
    // so another turn of the same photo only turns it again by turns_.
    if (halfPath_ != path) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        half_ = path.isEmpty() ? QImage() : decodeHalf(path);
        halfPath_ = path;
        QGuiApplication::restoreOverrideCursor();
    }
    display(turned(half_, turns_));
}

void TFormmax::display(const QImage& image) {
    const QString name = currentName();
    canvas_->setImage(
        image, mode_ == Mode::Original, scroll_->viewport()->size(),
        name.isEmpty() ? QString() : name + QStringLiteral("\n图片不完整或已损坏，不能显示"));
    // Centres the horizontal scroll, e.g. a 2400 canvas in a 1920 viewport gives 240; the vertical
    // scroll starts at the top.
    scroll_->horizontalScrollBar()->setValue((canvas_->width() - scroll_->viewport()->width()) / 2);
    scroll_->verticalScrollBar()->setValue(0);
    // Emitted on every display, including the redisplay after a viewport resize.
    Q_EMIT photoShown(index_);
}

void TFormmax::next() {
    // At the end the index is unchanged and only a message is shown.
    if (index_ + 1 >= names_.size()) {
        info(this, QStringLiteral("已经到了最后一张图片了！"));
        return;
    }
    ++index_;
    // Paging returns to the fitted view.
    mode_ = Mode::Fit;
    showCurrent();
}

void TFormmax::previous() {
    if (index_ <= 0) {
        info(this, QStringLiteral("已经到了第一张图片了！"));
        return;
    }
    --index_;
    mode_ = Mode::Fit;
    showCurrent();
}

void TFormmax::leaveList() {
    // Paging goes on from the photo that took its place.
    names_.removeAt(index_);
    if (names_.isEmpty()) {
        index_ = -1;
        // An emptied list closes the viewer.
        close();
        return;
    }
    index_ = qMin(index_, int(names_.size()) - 1);
    mode_ = Mode::Fit;
    showCurrent();
}

void TFormmax::choose() {
    // A no-op in the chosen list; in the All list the photo stays after being chosen.
    if (list_ == List::Chosen || index_ < 0) return;
    try {
        const Status s = production::choosePhoto(store::mainDb(), kehuid_, currentName(),
                                                 production::ChosenFrom::FullScreen);
        // A false Status means the store refused; the list is left unchanged.
        if (!s) {
            info(this, s.message());
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    Q_EMIT choiceChanged();
    // Only the not-chosen list loses the photo.
    if (list_ == List::NotChosen) leaveList();
}

void TFormmax::drop() {
    // Dropping applies only in the chosen list.
    if (list_ != List::Chosen || index_ < 0) return;
    try {
        production::dropPhoto(store::mainDb(), kehuid_, currentName());
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    Q_EMIT choiceChanged();
    leaveList();
}

void TFormmax::rotate(int quarterTurns, Mode mode) {
    const QString path = pathAt(index_);
    if (path.isEmpty()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs synchronously under a wait cursor; if the result is not Ready, the view and mode stay
    // as they were.
    const PhotoPictures pictures = turnPhotoPictures(path, quarterTurns);
    QGuiApplication::restoreOverrideCursor();
    if (pictures.state != PhotoState::Ready) return;
    // QHash::insert replaces any pending future for this path, so later showings use the turned
    // pictures.
    decodes_.insert(path, QtFuture::makeReadyFuture(pictures));
    // Set before showPictures, which picks the fitted or half-scale picture by mode_.
    mode_ = mode;
    showPictures(pictures);
    Q_EMIT photoTurned(path, pictures.thumbnail);
}

QMenu* TFormmax::buildContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* chooseAction = menu->addAction(QStringLiteral("选中该片"), this, &TFormmax::choose);
    // The enabled states match the guards at the top of choose and drop.
    chooseAction->setEnabled(list_ != List::Chosen);
    QAction* dropAction = menu->addAction(QStringLiteral("不要该片"), this, &TFormmax::drop);
    dropAction->setEnabled(list_ == List::Chosen);
    menu->addSeparator();
    const struct {
        const char16_t* caption;
        int turns;
    } turnsMenus[] = {{u"顺时针旋转90度", 1}, {u"逆时针旋转90度", -1}};
    for (const auto& t : turnsMenus) {
        QMenu* sub = menu->addMenu(QString::fromUtf16(t.caption));
        const int turns = t.turns;
        // Each turn direction offers both sizes, passed to rotate with the same turn count.
        sub->addAction(QStringLiteral("适合屏幕尺寸"), this,
                       [this, turns] { rotate(turns, Mode::Fit); });
        sub->addAction(QStringLiteral("原图尺寸"), this,
                       [this, turns] { rotate(turns, Mode::Original); });
    }
    return menu;
}

void TFormmax::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // Space and Backspace page, Esc closes; any other key goes to QWidget.
        case Qt::Key_Space:
            next();
            return;
        case Qt::Key_Backspace:
            previous();
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TFormmax::mouseDoubleClickEvent(QMouseEvent*) {
    close();
}

void TFormmax::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildContextMenu();
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool TFormmax::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Wheel: {
            // Towards the operator: the next photo; the ends are silent.
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Past either end the event is still consumed, as is a delta of 0, so the scroll area
            // does not scroll.
            if (delta < 0 && index_ + 1 < names_.size()) {
                ++index_;
            } else if (delta > 0 && index_ > 0) {
                --index_;
            } else {
                return true;
            }
            mode_ = Mode::Fit;
            showCurrent();
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The child widgets receive the double-click, so it is caught here to close the
            // viewer.
            close();
            return true;
        case QEvent::Resize:
            // A viewport resize, such as entering full screen, redraws the current image at the
            // new size; nothing is redrawn while loading, and the event still reaches the base
            // filter.
            if (watched == scroll_->viewport() && !loading_) display(canvas_->image());
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace studio::ui
