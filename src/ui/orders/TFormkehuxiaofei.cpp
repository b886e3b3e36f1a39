#include "ui/orders/TFormkehuxiaofei.h"

#include "core/orders/BookingCards.h"
#include "core/orders/CustomerDetail.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

// A read-only list of a query's rows under the given headings.
QTableView* listOf(QWidget* parent, const char* name, QSqlQuery query, const QStringList& headings,
                   QHeaderView::ResizeMode columns = QHeaderView::Stretch) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    auto* model = new QSqlQueryModel(view);
    model->setQuery(std::move(query));
    for (int i = 0; i < headings.size(); ++i) model->setHeaderData(i, Qt::Horizontal, headings[i]);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22);
    view->horizontalHeader()->setSectionResizeMode(columns);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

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
    const QSqlDatabase db = store::mainDb();
    QString names;
    Money paid, goodsTotal;
    QSqlQuery payments(db), goods(db), orders(db);
    try {
        if (const auto couple = orders::coupleOfCard(db, card))
            names = QStringLiteral("男宾姓名：%1　　女宾姓名：%2").arg(couple->name, couple->namev);
        paid = orders::cardPaymentsTotal(db, card);
        goodsTotal = orders::cardGoodsTotal(db, card);
        // The lists scroll back and forth, so their queries are not forward-only.
        auto rows = [&db](QSqlQuery& q, const QString& statement, const QString& placeholder,
                          const QString& card) {
            q.prepare(statement);
            q.bindValue(placeholder, card);
            if (!q.exec()) throw DbError(statement, q.lastError().text());
        };
        rows(payments,
             QStringLiteral(
                 "select xiangmu, bukuan, bukuandate from sk where member=:aa order by id"),
             QStringLiteral(":aa"), card);
        rows(goods,
             QStringLiteral("select zspid3, kehuname, jiage, shuliang from txzengjia3 where "
                            "member=:bb order by id"),
             QStringLiteral(":bb"), card);
        rows(orders,
             QStringLiteral(
                 "select kehuid, member, sgid, name, namev, tel, taoxiname, yuyuedate, qujiandate "
                 "from dingdan where member=:ff order by kehuid"),
             QStringLiteral(":ff"), card);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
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
    payments_ =
        listOf(paymentsBox, "payments", std::move(payments),
               {QStringLiteral("收款项目"), QStringLiteral("金额"), QStringLiteral("收款日期")});
    p->addWidget(payments_);
    p->addWidget(
        total(paymentsBox, "paymentsTotal", QStringLiteral("交款合计：") + paid.toString()));
    auto* goodsBox = new QGroupBox(QStringLiteral("商品消费明细"), this);
    auto* g = new QVBoxLayout(goodsBox);
    goods_ = listOf(goodsBox, "goods", std::move(goods),
                    {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单价"),
                     QStringLiteral("数量")});
    g->addWidget(goods_);
    g->addWidget(
        total(goodsBox, "goodsTotal", QStringLiteral("商品消费合计：") + goodsTotal.toString()));
    top->addWidget(paymentsBox);
    top->addWidget(goodsBox);
    layout->addLayout(top, 1);

    auto* ordersBox = new QGroupBox(QStringLiteral("套系消费"), this);
    auto* o = new QVBoxLayout(ordersBox);
    orders_ =
        listOf(ordersBox, "orders", std::move(orders),
               {QStringLiteral("客户编号"), QStringLiteral("会员卡号"), QStringLiteral("手工编号"),
                QStringLiteral("男宾姓名"), QStringLiteral("女宾姓名"), QStringLiteral("电话"),
                QStringLiteral("套系名称"), QStringLiteral("预约时间"), QStringLiteral("取件时间")},
               QHeaderView::ResizeToContents);
    o->addWidget(orders_);
    layout->addWidget(ordersBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* closeButton = new QPushButton(QStringLiteral("关 闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(860, 560);
}

}  // namespace studio::ui
