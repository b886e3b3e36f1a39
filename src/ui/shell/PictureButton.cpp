/*
 * Builds a clickable tile: a flat tool button showing the picture, above a label showing the
 * caption. The button's clicks are forwarded to clicked(). The label has no click signal, so an
 * event filter on it emits the same signal on a left-button release. The label's pointing cursor
 * follows the widget's enabled state.
 */
#include "ui/shell/PictureButton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio::ui {

PictureButton::PictureButton(const QString& caption, const QPixmap& picture, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    picture_ = new QToolButton(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setIcon(QIcon(picture));
    // The icon size is in device-independent pixels, so a pixmap of 64×64 device pixels at ratio 2
    // shows as 32×32.
    picture_->setIconSize(picture.deviceIndependentSize().toSize());
    picture_->setAutoRaise(true);
    picture_->setAccessibleName(caption);
    picture_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    caption_ = new QLabel(caption, this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignHCenter);
    caption_->setCursor(Qt::PointingHandCursor);
    caption_->installEventFilter(this);
    // An empty caption hides the label, leaving only the picture in the layout.
    if (caption.isEmpty()) caption_->hide();
    layout->addWidget(caption_);
    connect(picture_, &QToolButton::clicked, this, &PictureButton::clicked);
}

void PictureButton::setHint(const QString& hint) {
    picture_->setToolTip(hint);
    caption_->setToolTip(hint);
}

bool PictureButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caption_ && event->type() == QEvent::MouseButtonRelease && isEnabled()) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Q_EMIT clicked();
        // While the widget is enabled, every mouse release on the label is swallowed and only a
        // left release emits. When disabled, the event passes to the base filter.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PictureButton::changeEvent(QEvent* event) {
    // Only EnabledChange is handled here; every event still reaches the base handler.
    if (event->type() == QEvent::EnabledChange)
        caption_->setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::changeEvent(event);
}

}  // namespace studio::ui
