#pragma once

#include <QDialog>

class QRadioButton;
class QTableWidget;

namespace studio::ui {

// "补打": prints again what a jammed printer missed: the order's booking form, or
// the receipt of one of its payments.
class TFormbuda : public QDialog {
    Q_OBJECT
public:
    TFormbuda(qint64 kehuid, const QString& card, QWidget* parent = nullptr);

    QTableWidget* payments() const { return payments_; }

public Q_SLOTS:
    void printBookingForm();
    void printReceipt();

private:
    qint64 kehuid_;
    QString card_;
    QRadioButton* withoutPackage_;
    QRadioButton* withPackage_;
    QTableWidget* payments_;
};

}  // namespace studio::ui
