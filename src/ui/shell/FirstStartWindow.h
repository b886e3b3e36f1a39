#pragma once

#include <QDialog>

class QLineEdit;

namespace studio::ui {

// Asks for the first operator of a new studio on the first start of an installed
// copy and makes the data folder with that operator as its super user, so no
// installed studio starts with an account everyone knows.
class FirstStartWindow : public QDialog {
    Q_OBJECT
public:
    explicit FirstStartWindow(const QString& dataFolder, QWidget* parent = nullptr);

private:
    void create();

    QString folder_;
    QLineEdit* name_;
    QLineEdit* realName_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
};

}  // namespace studio::ui
