#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace studio::ui {

// Exit confirmation. The program ends only when exitFlag() is true after it closes.
class TFormclose1 : public QDialog {
    Q_OBJECT
public:
    explicit TFormclose1(QWidget* parent = nullptr);
    bool exitFlag() const { return exitFlag_; }
    QString backupFolder() const { return backupFolder_; }

private:
    void backupAndExit();

    bool exitFlag_ = false;
    QString backupFolder_;
    QLabel* progress_ = nullptr;
    QPushButton* backupButton_ = nullptr;
};

}  // namespace studio::ui
