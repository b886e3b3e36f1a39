#pragma once

#include "ui/orders/OrderRecordWindow.h"

class QPlainTextEdit;

namespace studio::ui {

// "查看": everything about any order of a card, finished ones included — the
// couple, the package, the money figures, the three goods lists, the payment
// journal, the stage marks with the flow remark and the review opinion. The goods
// lists take edits that only change the figures on screen; the flow remark is the
// only thing stored. The flow panel hides after "保存备注" or "关闭" until the
// window is opened again.
class TFormChaKan : public OrderRecordWindow {
    Q_OBJECT
public:
    explicit TFormChaKan(QWidget* parent = nullptr);
    QPlainTextEdit* reviewOpinion() const { return opinion_; }

protected:
    void orderShown() override;

private:
    QPlainTextEdit* opinion_;
};

}  // namespace studio::ui
