#pragma once

#include "ui/models/OrderColumns.h"

#include <QDialog>

class QRadioButton;

namespace studio::ui {

class ListView;

// "补打": prints again what a jammed printer missed: the order's booking form, or
// the receipt of one of its payments.
class TFormbuda : public QDialog {
    Q_OBJECT
public:
    TFormbuda(qint64 kehuid, const QString& card, QWidget* parent = nullptr);

    ListView* payments() const { return list_; }

public Q_SLOTS:
    void printBookingForm();
    void printReceipt();

private:
    qint64 kehuid_;
    QString card_;
    QRadioButton* withoutPackage_;
    QRadioButton* withPackage_;
    models::PaymentModel* payments_;
    ListView* list_;
};

}  // namespace studio::ui
