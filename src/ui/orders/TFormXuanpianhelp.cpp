/*
 * A modal help dialog for the selection window. It shows the page from helpHtml in a read-only
 * text browser, and its "关闭" button accepts the dialog. helpHtml turns each question and answer
 * pair into a bold question paragraph followed by its answer, indented by 16 pixels.
 */
#include "ui/orders/TFormXuanpianhelp.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace studio::ui {

TFormXuanpianhelp::TFormXuanpianhelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormXuanpianhelp"));
    setWindowTitle(QStringLiteral("选片帮助"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setHtml(helpHtml());
    layout->addWidget(text_, 1);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 560);
}

QString TFormXuanpianhelp::helpHtml() {
    const struct {
        const char16_t* question;
        const char16_t* answer;
    } items[] = {
        {u"１、商品保存按钮和选片补款按钮为什么是浅灰色的，不能点击？",
         u"“保存商品”只有在商品改变以后（增加、删除或修改了商品）才能点击，保存后又变成浅灰色。"
         u"“商品补款”要在收过选片收款以后才能点击：选片收款是选片时一次收的款，以后客户再增加商品，"
         u"在“商品补款”里收款，商品补款可以做任意多次。"},
        {u"２、做完选片收款后，为什么欠款为负值？",
         u"客户选片时要的放大、相册等商品，应该先添加到“增加商品”里并保存，然后再做选片收款。"
         u"否则应收款里没有这些商品，收款以后欠款就成了负数。"},
        {u"３、我想查看该客户消费了多少商品和已经交了多少钱？",
         u"点“消费累积”，可以看到客户的详细资料，点“消费记录”可以看到该卡号全部的消费和交款。"},
        {u"４、如何给‘增加商品’表增加商品？",
         u"在“增加商品”表上按鼠标右键，点“添加商品”，在出现的商品目录里双击要增加的商品；"
         u"然后填写数量，在“服务人员”里选择卖出或服务该商品的员工，单价用价格编辑框修改。"},
        {u"５、如何删除添加的商品？",
         u"选中该商品所在的行，按键盘上的 Delete 键。取件流程结束后就不能删除商品了。"},
        {u"６、应收款、已收款、欠款是怎么计算的？",
         u"应收款＝套系金额＋增加商品金额－预约打折-选片打折<br>"
         u"已收款＝预约收款＋拍照收款＋选片收款＋取件收款＋补款合计<br>"
         u"欠款＝应收款－已收款"},
        {u"７、怎样才能知道今天都收多少钱，支出了多少钱，签了几个定单？",
         u"看【数据统计】里的“日财务报表”，它列出当天的收入、支出和定单。"},
        {u"８、如何退款和退单？",
         u"退款就是交一笔负数的补款，例如在补款金额里输入 -200.00，就是退给客户200元。"
         u"退单（在［拍照］流程里）会删除该客户这个定单的数据，请慎用。"},
    };
    QString html = QStringLiteral("<html><body>");
    for (const auto& i : items) {
        // Both texts are substituted in a single arg call, so a "%" inside a question is never
        // read as a placeholder. The answers go in unescaped, so the <br> in item six stays a line
        // break.
        html += QStringLiteral("<p><b>%1</b></p><p style=\"margin-left:16px\">%2</p>")
                    .arg(QString::fromUtf16(i.question), QString::fromUtf16(i.answer));
    }
    return html + QStringLiteral("</body></html>");
}

}  // namespace studio::ui
