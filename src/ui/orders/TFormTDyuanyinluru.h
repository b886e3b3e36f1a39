#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace studio::ui {

// "退单原因": an order withdrawn as a wrongly entered booking (deleted with all its
// rows after a copy into td) or cancelled for real with a refund and up to two
// reasons. The shooting window closes after either.
class TFormTDyuanyinluru : public QDialog {
    Q_OBJECT
public:
    TFormTDyuanyinluru(qint64 kehuid, const QString& name, const QString& namev, const QDate& today,
                       const QString& card, const QString& fuzeren, QWidget* parent = nullptr);

    // True once the order was withdrawn or cancelled; false when closed with "关 闭".
    bool cancelled() const { return cancelled_; }
    // The order's version as the opening window read it; refused when changed since.
    void setOrderVersion(qint64 version) { version_ = version; }

public Q_SLOTS:
    void save();

private:
    void showMode();

    qint64 kehuid_;
    std::optional<qint64> version_;
    QString card_;
    bool cancelled_ = false;
    QPushButton* saveButton_ = nullptr;
    QRadioButton* withdraw_;
    QRadioButton* cancel_;
    QWidget* cancelFields_;
    QComboBox* reason1_;
    QComboBox* reason2_;
    QLineEdit* date_;
    QLineEdit* amount_;
    QLineEdit* note_;
};

}  // namespace studio::ui
