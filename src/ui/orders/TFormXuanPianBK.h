#pragma once

#include "ui/orders/TFormBuKuan.h"

namespace studio::ui {

// "商品补款" of the selection stage: the goods supplement without a refund mode.
class TFormXuanPianBK : public TFormBuKuan {
    Q_OBJECT
public:
    explicit TFormXuanPianBK(qint64 kehuid, const QDate& today = QDate(),
                             QWidget* parent = nullptr);
};

}  // namespace studio::ui
