#pragma once

#include "ui/customers/CelebrationWindow.h"

class QDateEdit;
class QLineEdit;

namespace studio::ui {

// "客户婚庆": the couples whose wedding anniversary falls today, tomorrow, this
// month or next month (solar or lunar, as set), and searches by name and by
// wedding date.
class TFormJieHunZN : public CelebrationWindow {
    Q_OBJECT
public:
    explicit TFormJieHunZN(Opener calendar = {}, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return name_; }
    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }

public Q_SLOTS:
    void searchBride();  // "按女宾姓名模糊查询"
    void searchGroom();  // "按男宾姓名模糊查询"
    void searchDates();  // "开始查询"

private:
    QWidget* buildNamePage();
    QWidget* buildDatePage();

    QLineEdit* name_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
};

}  // namespace studio::ui
