#pragma once

#include <QByteArray>
#include <QDialog>

class QLineEdit;
class QTextEdit;

namespace studio::ui {

class PictureBox;

// The studio's name, address, telephone, header text and logo (settings database).
class TFormgongsishezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFormgongsishezhi(QWidget* parent = nullptr);
    PictureBox* logoBox() const { return logo_; }
    QByteArray logoBytes() const { return logoBytes_; }

public Q_SLOTS:
    void chooseLogo();
    // Loads a logo file (the file dialog's answer); refused files change nothing.
    bool loadLogoFile(const QString& path);
    void save();

private:
    QLineEdit* gsname_;
    QLineEdit* gsaddr_;
    QLineEdit* gstel1_;
    QTextEdit* neirong_;
    QLineEdit* gsid_;
    PictureBox* logo_;
    QByteArray logoBytes_;
    QString gstel2_;
};

}  // namespace studio::ui
