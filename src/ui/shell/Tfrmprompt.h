#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace studio::ui {

// The program's prompt dialog: a borderless box with a header line, the message,
// "确定" and optionally "忽略". Enter and "确定" accept; "忽略" rejects.
class Tfrmprompt : public QDialog {
    Q_OBJECT
public:
    Tfrmprompt(const QString& title, const QString& message, bool withIgnore,
               QWidget* parent = nullptr);

    QPushButton* okButton() const { return ok_; }
    QPushButton* ignoreButton() const { return ignore_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* ok_ = nullptr;
    QPushButton* ignore_ = nullptr;
};

}  // namespace studio::ui
