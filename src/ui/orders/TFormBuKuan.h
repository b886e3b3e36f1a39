#pragma once

#include "ui/orders/PaymentWindow.h"

#include <QDate>

class QComboBox;
class QLineEdit;

namespace studio::ui {

// "商品补款": money for goods added to the order, and in refund mode ("商品退款")
// money given back for returned goods (stored negative).
class TFormBuKuan : public PaymentWindow {
    Q_OBJECT
public:
    enum class Mode { Supplement, Refund };
    explicit TFormBuKuan(qint64 kehuid, Mode mode = Mode::Supplement, const QDate& today = QDate(),
                         QWidget* parent = nullptr);

    Mode mode() const { return mode_; }

protected:
    // The texts a member of this family shows differently.
    struct Texts {
        QString objectName, caption, notes, amountCaption, dateCaption, printQuestion;
    };
    TFormBuKuan(qint64 kehuid, Mode mode, const QDate& today, const Texts& texts, QWidget* parent);

private:
    static Texts textsFor(Mode mode);
    void save();

    Mode mode_;
    QString printQuestion_;
    QLineEdit* amount_;
    QLineEdit* date_;
    QComboBox* employee_;
};

}  // namespace studio::ui
