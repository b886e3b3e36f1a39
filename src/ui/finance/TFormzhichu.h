#pragma once

#include <QDialog>

class QLineEdit;

namespace studio::ui {

// "现金支出": a small payment out of the till (lunch boxes, a courier), recorded
// for the day's report.
class TFormzhichu : public QDialog {
    Q_OBJECT
public:
    explicit TFormzhichu(QWidget* parent = nullptr);

public Q_SLOTS:
    void save();  // "保 存"

private:
    QLineEdit* reason_;
    QLineEdit* amount_;
    QLineEdit* date_;
    QLineEdit* drawnBy_;
    QLineEdit* manager_;
};

// Leaving an amount box: empty becomes "0.00" when asked, a number is written
// "0.00"; anything else is left for the save to refuse.
void formatAmountOnLeave(QLineEdit* box, bool emptyBecomesZero);

}  // namespace studio::ui
