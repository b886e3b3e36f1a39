/*
 * A read-only dialog showing what one member card has spent. The constructor first reads the
 * couple's names, the payment and goods totals, and the rows of three models (payments, goods and
 * the card's orders) from the main database. It then lays out a head line, the payment and goods
 * groups side by side, each with its total, and the order list below. Nothing is reloaded after
 * construction.
 */
#include "ui/orders/TFormkehuxiaofei.h"

#include "core/orders/BookingCards.h"
#include "core/orders/CardHistory.h"
#include "core/orders/CustomerDetail.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/models/OrderColumns.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

// A read-only list under its group's caption.
ListView* listOf(QWidget* parent, const char* name, models::TableModel* rows,
                 QHeaderView::ResizeMode columns = QHeaderView::Stretch) {
    // All columns take the given resize mode, and the last one also stretches to fill the width.
    auto* view = new ListView(rows, QString::fromLatin1(name), parent);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(columns);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// A bold label whose object name is set so the label can be found by name.
QLabel* total(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

}  // namespace

TFormkehuxiaofei::TFormkehuxiaofei(const QString& card, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormkehuxiaofei"));
    setWindowTitle(QStringLiteral("客户消费明细"));
    using orders::CardGoods;
    using orders::CardPayment;
    using P = models::Columns<CardPayment>;
    using G = models::Columns<CardGoods>;
    auto* paymentRows =
        new models::RowModel<CardPayment>({P::text(QStringLiteral("收款项目"), &CardPayment::item),
                                           P::money(QStringLiteral("金额"), &CardPayment::amount),
                                           P::date(QStringLiteral("收款日期"), &CardPayment::date)},
                                          this);
    auto* goodsRows =
        new models::RowModel<CardGoods>({G::text(QStringLiteral("商品编号"), &CardGoods::spid),
                                         G::text(QStringLiteral("商品名称"), &CardGoods::name),
                                         G::money(QStringLiteral("单价"), &CardGoods::price),
                                         G::number(QStringLiteral("数量"), &CardGoods::quantity)},
                                        this);
    // Only the tel column is given its caption here. The other columns are passed by name alone.
    auto* cardOrders = new models::OrderModel(
        {models::orderColumn(QStringLiteral("kehuid")),
         models::orderColumn(QStringLiteral("member")), models::orderColumn(QStringLiteral("sgid")),
         models::orderColumn(QStringLiteral("name")), models::orderColumn(QStringLiteral("namev")),
         models::orderColumn(QStringLiteral("tel"), QStringLiteral("电话")),
         models::orderColumn(QStringLiteral("taoxiname")),
         models::orderColumn(QStringLiteral("yuyuedate")),
         models::orderColumn(QStringLiteral("qujiandate"))},
        this);
    // The reads run in this order inside one try. A DbError stops the rest, so later totals keep
    // their default-constructed Money and later models stay empty, while what was read earlier is
    // still shown.
    QString names;
    Money paid, goodsTotal;
    try {
        const QSqlDatabase db = store::mainDb();
        // When no couple is found for the card, names stays empty and the names label shows
        // nothing.
        if (const auto couple = orders::coupleOfCard(db, card))
            names = QStringLiteral("男宾姓名：%1　　女宾姓名：%2").arg(couple->name, couple->namev);
        paid = orders::cardPaymentsTotal(db, card);
        goodsTotal = orders::cardGoodsTotal(db, card);
        paymentRows->setRows(orders::cardPayments(db, card));
        goodsRows->setRows(orders::cardGoods(db, card));
        cardOrders->setRows(orders::cardOrders(db, card));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    // The card number comes from the argument, so it is shown even when every read failed.
    head->addWidget(total(this, "card", QStringLiteral("会员卡号：") + card));
    head->addSpacing(24);
    auto* couple = new QLabel(names, this);
    couple->setObjectName(QStringLiteral("names"));
    head->addWidget(couple);
    head->addStretch(1);
    layout->addLayout(head);

    auto* top = new QHBoxLayout;
    auto* paymentsBox = new QGroupBox(QStringLiteral("交款明细"), this);
    auto* p = new QVBoxLayout(paymentsBox);
    payments_ = listOf(paymentsBox, "payments", paymentRows);
    p->addWidget(payments_);
    p->addWidget(
        total(paymentsBox, "paymentsTotal", QStringLiteral("交款合计：") + paid.toString()));
    auto* goodsBox = new QGroupBox(QStringLiteral("商品消费明细"), this);
    auto* g = new QVBoxLayout(goodsBox);
    goods_ = listOf(goodsBox, "goods", goodsRows);
    g->addWidget(goods_);
    g->addWidget(
        total(goodsBox, "goodsTotal", QStringLiteral("商品消费合计：") + goodsTotal.toString()));
    top->addWidget(paymentsBox);
    top->addWidget(goodsBox);
    layout->addLayout(top, 1);

    auto* ordersBox = new QGroupBox(QStringLiteral("套系消费"), this);
    auto* o = new QVBoxLayout(ordersBox);
    // The order list sizes its columns to their contents instead of stretching them. Its last
    // column still stretches.
    orders_ = listOf(ordersBox, "orders", cardOrders, QHeaderView::ResizeToContents);
    o->addWidget(orders_);
    layout->addWidget(ordersBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* closeButton = new QPushButton(QStringLiteral("关 闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Closing accepts. The dialog changes no data either way.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(860, 560);
}

}  // namespace studio::ui
