#pragma once

#include "core/access/Login.h"

#include <QDialog>

class QLineEdit;

namespace studio::ui {

// Changes the login name and password of the account whose name and current
// password are typed. Closes after three wrong current passwords, like the login.
class TFormEditPassword : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditPassword(QWidget* parent = nullptr);

private:
    void save();

    access::AttemptLimit wrong_;
    QLineEdit* name_;
    QLineEdit* newName_;
    QLineEdit* oldPassword_;
    QLineEdit* newPassword_;
};

}  // namespace studio::ui
