/*
 * Shows, for a chosen period, each referrer with the number and value of the orders they brought,
 * and on request the orders behind one referrer. The date boxes and "开始统计" drive count(), which
 * fills the left list from customers::referrerTotals on the main database. Double-clicking a left
 * row runs showOrders(), which fills the right list from customers::referredOrders. The two row
 * models are the only state the slots share. A database error becomes a warning and leaves both
 * lists as they were.
 */
#include "ui/customers/TFormtuijianrenguanli.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/Hint.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/NamedButton.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormtuijianrenguanli::TFormtuijianrenguanli(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormtuijianrenguanli"));
    setWindowTitle(QStringLiteral("推 荐 人 业 绩 统 计"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const QDate today = dates::today();
    // Builds one date box with the shared display format and a calendar popup; the given name
    // becomes its object name.
    auto date = [this](const QDate& d, const char* name) {
        auto* edit = new QDateEdit(d, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QString::fromLatin1(dates::kFormat));
        edit->setCalendarPopup(true);
        return edit;
    };
    // The default period is the year up to today: the start date is 365 days before the day the
    // dialog opens.
    from_ = date(today.addDays(-365), "fromDate");
    to_ = date(today, "toDate");
    auto* fromCaption = new QLabel(QStringLiteral("从："), this);
    fromCaption->setBuddy(from_);
    auto* toCaption = new QLabel(QStringLiteral("到："), this);
    toCaption->setBuddy(to_);
    QPushButton* run = namedButton(this, QStringLiteral("开始统计"), "countButton");
    connect(run, &QPushButton::clicked, this, &TFormtuijianrenguanli::count);
    for (QWidget* w : std::initializer_list<QWidget*>{fromCaption, from_, toCaption, to_, run})
        top->addWidget(w);
    top->addStretch(1);
    layout->addLayout(top);

    using T = models::Columns<customers::ReferrerTotal>;
    totals_ = new models::RowModel<customers::ReferrerTotal>(
        {T::text(QStringLiteral("推荐人"), &customers::ReferrerTotal::tuijianren),
         T::number(QStringLiteral("推荐个数"), &customers::ReferrerTotal::count),
         T::money(QStringLiteral("业绩"), &customers::ReferrerTotal::value)},
        this);
    using O = models::Columns<customers::ReferredOrder>;
    orders_ = new models::RowModel<customers::ReferredOrder>(
        {O::text(QStringLiteral("推荐人"), &customers::ReferredOrder::tuijianren),
         O::number(QStringLiteral("客户编号"), &customers::ReferredOrder::kehuid),
         O::text(QStringLiteral("会员卡号"), &customers::ReferredOrder::member),
         O::text(QStringLiteral("男宾姓名"), &customers::ReferredOrder::name),
         O::text(QStringLiteral("女宾姓名"), &customers::ReferredOrder::namev),
         O::text(QStringLiteral("套系名称"), &customers::ReferredOrder::taoxiname),
         O::money(QStringLiteral("套系价格"), &customers::ReferredOrder::jiage),
         O::money(QStringLiteral("打折金额"), &customers::ReferredOrder::dzjine),
         O::date(QStringLiteral("预约时间"), &customers::ReferredOrder::yuyuedate)},
        this);
    auto* lists = new QHBoxLayout;
    // Only the totals list is kept as a member, because its rowActivated signal drives showOrders;
    // the orders list belongs to the dialog as its parent.
    totalsList_ = new ListView(totals_, QStringLiteral("totalsList"), this);
    connect(totalsList_, &ListView::rowActivated, this, &TFormtuijianrenguanli::showOrders);
    lists->addWidget(totalsList_, 1);
    lists->addWidget(new ListView(orders_, QStringLiteral("ordersList"), this), 2);
    layout->addLayout(lists, 1);
    layout->addWidget(
        noteLabel(QStringLiteral("推荐人业绩等于套系金额减套系打折金额，双击左边的表，"
                                 "可以查看该推荐人的业绩明细。"),
                  this));
    // The command row holds only a close button, which rejects the dialog.
    addCommandRow(layout, this, {{}, QStringLiteral("关 闭"), CommandRowSpec::Close::Reject});
    fitToScreen(this, QSize(980, 560));
}

void TFormtuijianrenguanli::count() {
    try {
        // Both dates are read at the moment of the click and passed as they are, so a start later
        // than the end is not corrected here.
        totals_->setRows(customers::referrerTotals(store::mainDb(), from_->date(), to_->date()));
        // Reached only after a successful query, so the right list never keeps orders that belong
        // to a referrer from an earlier count.
        orders_->clear();
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormtuijianrenguanli::showOrders(int row) {
    // A negative row means no row was activated, so no query runs.
    if (row < 0) return;
    try {
        // The referrer's name is taken from the current totals row; only that name is passed, not
        // the period's dates.
        orders_->setRows(
            customers::referredOrders(store::mainDb(), totals_->rowAt(row).tuijianren));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

}  // namespace studio::ui
