#pragma once

#include "core/orders/BookingPrint.h"

#include <QDialog>

class QRadioButton;

namespace studio::ui {

// "预约打印选项": which booking form to print for an order, then whether to print
// the deposit receipt as well. Previews need no printer; they print, or export
// to PDF and the other formats.
class TFormyuyuedayinxuanxiang : public QDialog {
    Q_OBJECT
public:
    explicit TFormyuyuedayinxuanxiang(qint64 kehuid, QWidget* parent = nullptr);

    orders::BookingSheet chosenSheet() const;

public Q_SLOTS:
    void print();  // "确定"

private:
    qint64 kehuid_;
    QRadioButton* withPackage_;
    QRadioButton* withoutPackage_;
    QRadioButton* oldLayout_;
};

}  // namespace studio::ui
