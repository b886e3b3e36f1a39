/*
 * Sets up TFormBuKuan as the selection stage's goods supplement in Supplement mode, with its own
 * object name, title, a note on adding goods before collecting, and captions.
 */
#include "ui/orders/TFormXuanPianBK.h"

namespace studio::ui {

TFormXuanPianBK::TFormXuanPianBK(qint64 kehuid, const QDate& today, QWidget* parent)
    : TFormBuKuan(
          kehuid, Mode::Supplement, today,
          {QStringLiteral("TFormXuanPianBK"), QStringLiteral("商品补款"),
           QStringLiteral("该操作是为客户增加商品的补款，应该先在“增加商品”里添加商品，\n"
                          "然后在进来收款，否则欠款可能为负数。"),
           QStringLiteral("补款金额"), QStringLiteral("补款时间"), QStringLiteral("是否打印！")},
          parent) {}

}  // namespace studio::ui
