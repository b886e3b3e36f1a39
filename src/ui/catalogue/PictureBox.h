#pragma once

#include <QByteArray>
#include <QLabel>

namespace studio::ui {

// A framed picture that asks for a file when double-clicked.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QSize& size, QWidget* parent);
    // Shows picture bytes (any format the program reads); false when they are no picture.
    bool showPicture(const QByteArray& bytes);
    void clearPicture();
    bool hasPicture() const { return !pixmap().isNull(); }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A picture file as BMP bytes, scaled down to fit maxSize when it is larger (an
// empty size keeps it whole); empty when the file is no picture.
QByteArray pictureFileAsBmp(const QString& path, const QSize& maxSize = QSize());

}  // namespace studio::ui
