/*
 * Builds the view-only order window on top of OrderRecordWindow. The base's helpers supply the
 * card row, fields, goods, payments and flow panel. This class adds the command buttons, whose
 * clicks go to base slots, and a read-only review-opinion box. orderShown refills that box from
 * the shown order's shenhebeizhu column.
 */
#include "ui/orders/TFormChaKan.h"

#include "ui/widgets/FlowPanel.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/NamedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormChaKan::TFormChaKan(QWidget* parent)
    : OrderRecordWindow(QStringLiteral("TFormChaKan"), QStringLiteral("查看"), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(buildCardRow(QStringLiteral("查看入口：")));
    top->addStretch();
    // Each entry pairs a caption and object name with a base-class slot, so one loop creates and
    // wires all three buttons alike.
    const struct {
        const char16_t* text;
        const char* name;
        void (OrderRecordWindow::*slot)();
    } commands[] = {{u"开始选片", "startChoosingButton", &OrderRecordWindow::startChoosing},
                    {u"倒出图片", "exportPhotosButton", &OrderRecordWindow::exportPhotos},
                    {u"打印", "printButton", &OrderRecordWindow::printOrder}};
    for (const auto& c : commands) {
        QPushButton* b = namedButton(this, QString::fromUtf16(c.text), c.name);
        connect(b, &QPushButton::clicked, this, c.slot);
        top->addWidget(b);
    }
    QPushButton* exit = namedButton(this, QStringLiteral("退出"), "exitButton");
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(exit);
    layout->addLayout(top);
    layout->addWidget(
        noteLabel(QStringLiteral("说明：可以通过该功能查看以前客户的拍摄内容。先输入卡号，然后点确"
                                 "定，然后从查看入口选择编号，只拍摄过1次的只有一个编号。"),
                  this));
    layout->addWidget(buildFields());

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildGoods(), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buildPayments(), 1);
    FlowPanel* flow = buildFlow();
    flow->setToolTip(
        QStringLiteral("该功能可以查看客户在流程中的位置，打勾代表客户走完了该流程，备"
                       "注可以修改但流程不可以修改。"));
    // The flow panel hides itself whenever it signals closed.
    connect(flow, &FlowPanel::closed, flow, &QWidget::hide);
    side->addWidget(flow);
    auto* review = new QGroupBox(QStringLiteral("审核意见"), this);
    auto* reviewLayout = new QVBoxLayout(review);
    reviewLayout->setContentsMargins(4, 2, 4, 2);
    opinion_ = new QPlainTextEdit(review);
    opinion_->setObjectName(QStringLiteral("shenhebeizhu"));
    opinion_->setReadOnly(true);
    opinion_->setMaximumHeight(70);
    reviewLayout->addWidget(opinion_);
    side->addWidget(review);
    auto* sideBox = new QWidget(this);
    sideBox->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
    // The side column is held at 340 pixels, so only the goods area, with stretch 1, grows with
    // the window.
    sideBox->setFixedWidth(340);
    middle->addWidget(sideBox);
    layout->addLayout(middle, 1);
    // Runs after every part, the opinion box included, has been built.
    clearOrder();
    resize(1010, 700);
}

void TFormChaKan::orderShown() {
    // A kehuid of 0 means no order is shown, and the opinion box is emptied rather than read from
    // the sheet.
    opinion_->setPlainText(kehuid() ? sheet().order.value(QStringLiteral("shenhebeizhu")).toString()
                                    : QString());
}

}  // namespace studio::ui
