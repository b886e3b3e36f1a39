#pragma once

#include "core/access/Login.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace studio::ui {

// The login at start: a name and a password, three attempts. Accepted once an
// operator is recognised (identity() tells who); rejected by "退出" and after the
// third wrong attempt.
class TFormlogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormlogin(QWidget* parent = nullptr);

    const access::OperatorIdentity& identity() const { return session_.identity(); }

private:
    void confirm();

    access::LoginSession session_;
    QLineEdit* name_;
    QLineEdit* password_;
    QPushButton* confirm_;
};

}  // namespace studio::ui
