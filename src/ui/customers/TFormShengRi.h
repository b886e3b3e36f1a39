#pragma once

#include "ui/customers/CelebrationWindow.h"

namespace studio::ui {

// "客户生日查询": the brides whose birthday falls today, tomorrow, this month or
// next month, in the solar or the lunar calendar as the studio set it.
class TFormShengRi : public CelebrationWindow {
    Q_OBJECT
public:
    explicit TFormShengRi(Opener calendar = {}, QWidget* parent = nullptr);
};

}  // namespace studio::ui
