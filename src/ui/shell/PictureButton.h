#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace studio::ui {

// A picture with its caption beneath; clicking either does the same.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(const QString& caption, const QPixmap& picture, QWidget* parent = nullptr);
    QToolButton* picture() const { return picture_; }
    QLabel* caption() const { return caption_; }
    void setHint(const QString& hint);

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QToolButton* picture_;
    QLabel* caption_;
};

}  // namespace studio::ui
